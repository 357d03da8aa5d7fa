#include "DodiZavudiUI/Dashboard/Summary/TrainingChipGrid.h"

#include "BramwickUI/KeptPixels.h"
#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/FlowLayout.h"
#include "DodiZavudiUI/Dashboard/Summary/SummaryText.h"

#include <QPainter>
#include <QVBoxLayout>

namespace DodiZavudiUI {

namespace {

// One chip: label over value on a faint rounded fill; its tooltip is the hover help and the hint.
class TrainingChip : public QWidget {
public:
    explicit TrainingChip(const DodiZavudiKit::TrainingSection::Chip& chip)
    {
        auto* column = new QVBoxLayout(this);
        using Style = TrainingChipGridStyle;
        column->setContentsMargins(BramwickUI::wholePoints(Style::chipPadding));
        column->setSpacing(BramwickUI::wholePoints(Style::chipSpacing));
        column->addWidget(selectableText(chip.label, Style::labelSize, QFont::Normal, &DashboardPalette::muted));
        column->addWidget(figureText(chip.value, Style::valueSize));
        column->addStretch(1);
        setToolTip(chip.tooltip);
        setAccessibleName(chip.label + u' ' + chip.value);
        setAccessibleDescription(chip.tooltip);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QColor ink = withOpacity(paletteOf(this).inkBase, TrainingChipGridStyle::chipInk);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // A see-through fill costs more to draw than its pixels to copy.
        m_pixels.draw(painter, QRectF(rect()), BramwickUI::KeptPixels::look({ink}, size()), [&](QPainter& drawn) {
            drawn.setBrush(ink);
            drawn.drawRoundedRect(QRectF(rect()), TrainingChipGridStyle::chipRadius, TrainingChipGridStyle::chipRadius);
        });
    }

private:
    BramwickUI::KeptPixels m_pixels;
};

} // namespace

TrainingChipGrid::TrainingChipGrid(const QList<DodiZavudiKit::TrainingSection::Chip>& chips, QWidget* parent)
    : QWidget(parent)
{
    auto* grid =
        new EqualColumnsGrid(TrainingChipGridStyle::minimumColumn, TrainingChipGridStyle::spacing, std::nullopt, this);
    for (const DodiZavudiKit::TrainingSection::Chip& chip : chips)
        grid->addWidget(new TrainingChip(chip));
}

} // namespace DodiZavudiUI

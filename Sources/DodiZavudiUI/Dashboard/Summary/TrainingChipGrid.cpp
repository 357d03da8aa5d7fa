/*
 * Shows a list of label and value pairs as painted chips in a grid of equal columns. setChips
 * first matches the number of chip widgets to the list, then writes each entry into the widget at
 * the same index, so a widget is not tied to one entry. A chip starts with empty texts and gets
 * its content through present.
 */
#include "DodiZavudiUI/Dashboard/Summary/TrainingChipGrid.h"

#include "BramwickUI/KeptPixels.h"
#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/FlowLayout.h"
#include "DodiZavudiUI/Dashboard/Summary/SummaryText.h"

#include <QPainter>
#include <QVBoxLayout>

namespace DodiZavudiUI {

// One chip: label over value on a faint rounded fill; its tooltip is the hover help and the hint.
class TrainingChip : public QWidget {
public:
    TrainingChip()
    {
        auto* column = new QVBoxLayout(this);
        using Style = TrainingChipGridStyle;
        column->setContentsMargins(BramwickUI::wholePoints(Style::chipPadding));
        column->setSpacing(BramwickUI::wholePoints(Style::chipSpacing));
        column->addWidget(m_label);
        column->addWidget(m_value);
        // The stretch takes the spare height, so the texts stay at the top when the chip is made
        // taller than they need.
        column->addStretch(1);
    }

    void present(const DodiZavudiKit::TrainingSection::Chip& chip)
    {
        m_label->setText(chip.label);
        m_value->setText(chip.value);
        setToolTip(chip.tooltip);
        setAccessibleName(chip.label + u' ' + chip.value);
        setAccessibleDescription(chip.tooltip);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The colour is looked up at paint time and handed to the pixel cache with the size, so a
        // changed palette counts at the next paint.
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
    DashboardText* m_label =
        selectableText(QString(), TrainingChipGridStyle::labelSize, QFont::Normal, &DashboardPalette::muted);
    DashboardText* m_value = figureText(QString(), TrainingChipGridStyle::valueSize);
    BramwickUI::KeptPixels m_pixels;
};

TrainingChipGrid::TrainingChipGrid(const QList<DodiZavudiKit::TrainingSection::Chip>& chips, QWidget* parent)
    : QWidget(parent), m_grid(new EqualColumnsGrid(TrainingChipGridStyle::minimumColumn, TrainingChipGridStyle::spacing,
                                                   std::nullopt, this))
{
    setChips(chips);
}

void TrainingChipGrid::setChips(const QList<DodiZavudiKit::TrainingSection::Chip>& chips)
{
    // With 5 chips shown and 3 wanted, the last two go; with 3 shown and 5 wanted, two empty ones
    // are appended. takeLast drops the pointer from the list before the widget is deleted, so no
    // dangling entry remains.
    while (m_chips.size() > chips.size())
        delete m_chips.takeLast();
    while (m_chips.size() < chips.size()) {
        m_chips.append(new TrainingChip);
        m_grid->addWidget(m_chips.last());
    }
    // Both lists have the same length by now, so one index serves both.
    for (qsizetype i = 0; i < chips.size(); ++i)
        m_chips[i]->present(chips[i]);
}

} // namespace DodiZavudiUI

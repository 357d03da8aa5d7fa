#include "DodiZavudiUI/Dashboard/Summary/TrainingChipGrid.h"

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
        column->setContentsMargins(13, 11, 13, 10);
        column->setSpacing(3);
        column->addWidget(selectableText(chip.label, 11.5, QFont::Normal, &DashboardPalette::muted));
        column->addWidget(figureText(chip.value, 16.8));
        column->addStretch(1);
        setToolTip(chip.tooltip);
        setAccessibleName(chip.label + u' ' + chip.value);
        setAccessibleDescription(chip.tooltip);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(paletteOf(this).inkBase, 0.03));
        painter.drawRoundedRect(QRectF(rect()), 10, 10);
    }
};

} // namespace

TrainingChipGrid::TrainingChipGrid(const QList<DodiZavudiKit::TrainingSection::Chip>& chips, QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new EqualColumnsGrid(minimumColumn, spacing, std::nullopt, this);
    for (const DodiZavudiKit::TrainingSection::Chip& chip : chips)
        grid->addWidget(new TrainingChip(chip));
}

} // namespace DodiZavudiUI

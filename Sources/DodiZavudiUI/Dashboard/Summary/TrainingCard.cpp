#include "DodiZavudiUI/Dashboard/Summary/TrainingCard.h"

#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Summary/SummaryText.h"
#include "DodiZavudiUI/Dashboard/Summary/TrainingChipGrid.h"

#include <QVBoxLayout>

namespace DodiZavudiUI {

TrainingCard::TrainingCard(const DodiZavudiKit::TrainingSection& training, QWidget* parent) : QWidget(parent)
{
    auto* stack = new QWidget;
    auto* column = new QVBoxLayout(stack);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* title = new CardTitle(training.title, 14.7);
    title->setSelectable(true);
    column->addWidget(title);
    DashboardText* spoken = selectableText(training.spoken, 13.8, QFont::Normal, &DashboardPalette::muted);
    spoken->setContentsMargins(0, 6, 0, 12);
    column->addWidget(spoken);
    column->addWidget(new TrainingChipGrid(training.chips));
    setAccessibleName(training.title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dashboardCard(stack, 14.4, 16.8, 16, std::nullopt, parent));
}

} // namespace DodiZavudiUI

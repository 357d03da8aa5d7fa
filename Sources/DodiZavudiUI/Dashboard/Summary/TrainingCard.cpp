#include "DodiZavudiUI/Dashboard/Summary/TrainingCard.h"

#include "BramwickUI/Layout/WholePoints.h"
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
    using Style = TrainingCardStyle;
    auto* title = new CardTitle(training.title, Style::titleSize);
    title->setSelectable(true);
    column->addWidget(title);
    DashboardText* spoken = selectableText(training.spoken, Style::textSize, QFont::Normal, &DashboardPalette::muted);
    spoken->setContentsMargins(0, BramwickUI::wholePoints(Style::textTop), 0,
                               BramwickUI::wholePoints(Style::textBottom));
    column->addWidget(spoken);
    column->addWidget(new TrainingChipGrid(training.chips));
    setAccessibleName(training.title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dashboardCard(stack, Style::cardTop, Style::cardSide, Style::cardBottom, std::nullopt, parent));
}

} // namespace DodiZavudiUI

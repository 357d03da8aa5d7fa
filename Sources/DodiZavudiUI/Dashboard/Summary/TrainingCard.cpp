/*
 * Shows the training section as a card with title, summary sentence and chip grid stacked in one
 * column. The constructor builds these widgets and fills them from the section; later sections go
 * through setTraining, which writes into the same widgets, so the layout and card frame stay as
 * built.
 */
#include "DodiZavudiUI/Dashboard/Summary/TrainingCard.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Summary/SummaryText.h"
#include "DodiZavudiUI/Dashboard/Summary/TrainingChipGrid.h"

#include <QVBoxLayout>

namespace DodiZavudiUI {

TrainingCard::TrainingCard(const DodiZavudiKit::TrainingSection& training, QWidget* parent)
    : QWidget(parent), m_title(new CardTitle(training.title, TrainingCardStyle::titleSize)),
      m_spoken(selectableText(training.spoken, TrainingCardStyle::textSize, QFont::Normal, &DashboardPalette::muted)),
      m_chips(new TrainingChipGrid(training.chips))
{
    auto* stack = new QWidget;
    auto* column = new QVBoxLayout(stack);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    using Style = TrainingCardStyle;
    m_title->setSelectable(true);
    column->addWidget(m_title);
    // The room around the sentence is margin on the label, because the column itself has no
    // spacing.
    m_spoken->setContentsMargins(0, BramwickUI::wholePoints(Style::textTop), 0,
                                 BramwickUI::wholePoints(Style::textBottom));
    column->addWidget(m_spoken);
    column->addWidget(m_chips);
    setAccessibleName(training.title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dashboardCard(stack, Style::cardTop, Style::cardSide, Style::cardBottom, std::nullopt, parent));
}

void TrainingCard::setTraining(const DodiZavudiKit::TrainingSection& training)
{
    m_title->setText(training.title);
    m_spoken->setText(training.spoken);
    m_chips->setChips(training.chips);
    // The accessible name is stored apart from the title label, so it has to be renewed with it.
    setAccessibleName(training.title);
}

} // namespace DodiZavudiUI

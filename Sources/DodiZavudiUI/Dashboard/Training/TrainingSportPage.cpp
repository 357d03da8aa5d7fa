/*
 * Shows one sport as a column of sport tabs, blocks, a calendar card and the workout list.
 * setPage() and selectHeatmapTab() both end in build(), which clears the column and makes its
 * widgets anew from m_page. What has to outlast that, the picked measure and the choices in the
 * blocks, is therefore kept in members of the page.
 */
#include "DodiZavudiUI/Dashboard/Training/TrainingSportPage.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/StartTask.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Components/ClearLayout.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Training/SportCalendarSection.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingHome.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingWorkoutList.h"

#include <QTimer>
#include <QVBoxLayout>

namespace DodiZavudiUI {

using DodiZavudiKit::TrainingPageLayout;

TrainingSportPage::TrainingSportPage(DodiZavudiKit::DashboardStore& store, DodiZavudiKit::SportCalendarView page,
                                     QWidget* parent)
    : QWidget(parent), m_store(store), m_page(std::move(page)), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(BramwickUI::wholePoints(TrainingSportPageStyle::spacing));
    build();
}

void TrainingSportPage::setPage(DodiZavudiKit::SportCalendarView page)
{
    // An equal answer leaves the widgets, and whatever state they hold, untouched.
    if (page == m_page)
        return;
    // Has to come before m_page is replaced, or the new sport would be compared with itself and
    // the old sport's choices would stay. The picked measure is kept across sports.
    if (page.sport != m_page.sport)
        m_choices.clear();
    m_page = std::move(page);
    build();
}

QString TrainingSportPage::heatmapTab() const { return TrainingPageLayout::heatmapTabID(m_heatTab, m_page.heatmap); }

void TrainingSportPage::selectHeatmapTab(const QString& id)
{
    m_heatTab = id;
    // The pick comes from a tab inside the column that build() clears, so the rebuild waits until
    // that handler has returned. heatmapTab() already works from the new pick. With this page as
    // the timer's context, nothing runs if the page is gone by then.
    QTimer::singleShot(0, this, &TrainingSportPage::build);
}

void TrainingSportPage::build()
{
    clearLayout(m_column);
    // Reset before the early return below, which would otherwise leave a pointer to the list just
    // cleared.
    m_list = nullptr;
    DodiZavudiKit::TrainingStore* training = &m_store.training();
    const auto text = [this](const QString& key) { return m_store.text(key); };
    m_column->addWidget(new TrainingSportTabs(m_store));
    if (!m_page.blocks.isEmpty()) {
        m_column->addWidget(new SportBlocksView(m_page.blocks, 0, m_choices.pick(), m_choices.select()));
    }
    // Without workouts both the calendar card and the list are left out, even if the heat map has
    // data; the tabs and any blocks stay.
    if (m_page.list.isEmpty())
        return;
    QList<ChartTabBar::Item> tabs;
    for (const auto& tab : TrainingPageLayout::heatmapTabs(m_page.heatmap, text))
        tabs.append({tab.id, tab.label});
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    using Style = TrainingSportPageStyle;
    column->setSpacing(BramwickUI::wholePoints(Style::calendarSpacing));
    const QString title = text(QStringLiteral("health.workouts.title"));
    column->addWidget(new CardTitle(title, Style::titleSize));
    column->addWidget(new SportCalendarSection(
        m_page, false, tabs, heatmapTab(), [this](const QString& id) { selectHeatmapTab(id); }, std::nullopt, title,
        text, [training](const QString& day) { BramwickUI::startTask(training->openSportDay(day)); },
        [training] { BramwickUI::startTask(training->retry()); }));
    m_column->addWidget(dashboardCard(content, Style::cardTop, Style::cardSide, Style::cardBottom, std::nullopt, this));
    // Copied so that the callback depends neither on this page nor on the answer it holds by then.
    const QString sport = m_page.sport;
    m_list = new TrainingWorkoutList(text(QStringLiteral("macos.training.list")), m_page.list, m_page.listNote, false,
                                          [training, sport](const DodiZavudiKit::WorkoutListEntry& entry) {
                                              BramwickUI::startTask(training->openWorkout(entry.start, sport));
                                          });
    m_column->addWidget(m_list);
}

} // namespace DodiZavudiUI

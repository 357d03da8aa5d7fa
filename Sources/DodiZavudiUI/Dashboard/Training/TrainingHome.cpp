/*
 * Turns the home's data into a column of cards and rebuilds that column when different data
 * arrives. TrainingPageLayout decides which parts appear and in what order, partView() makes the
 * widget for each, and m_parts remembers which widget stands for which part. Clicks on tabs,
 * workouts and days start tasks on the training store. The time-by-sport card is reused across
 * rebuilds, and a heat map tab pick replaces the calendar card alone.
 */
#include "DodiZavudiUI/Dashboard/Training/TrainingHome.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/StartTask.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Components/ChartCardParts.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Training/SportCalendarSection.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingFormStrip.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingLatestCard.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingTimeBySport.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingWorkoutList.h"
#include "DodiZavudiUI/Dashboard/Training/WorkoutHeatmap.h"

#include <QTimer>
#include <QVBoxLayout>

namespace DodiZavudiUI {

using DodiZavudiKit::TrainingHomePart;
using DodiZavudiKit::TrainingPageLayout;

namespace {

QList<ChartTabBar::Item> itemsOf(const QList<DodiZavudiKit::TrainingSportTab>& tabs)
{
    QList<ChartTabBar::Item> items;
    for (const auto& tab : tabs)
        items.append({tab.id, tab.label});
    return items;
}

} // namespace

// The tabs and the selected one are read once, during construction, so a later change in the store
// shows up only in a newly built widget. Before the store has a home, the ID list passed on is
// empty.
TrainingSportTabs::TrainingSportTabs(DodiZavudiKit::DashboardStore& store, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    DodiZavudiKit::TrainingStore& training = store.training();
    const QList<QString> ids = training.home() ? training.home()->tabs : QList<QString>();
    const auto text = [&store](const QString& key) { return store.text(key); };
    const QList<DodiZavudiKit::TrainingSportTab> tabs =
        TrainingPageLayout::sportTabs(ids, text(QStringLiteral("health.sport.tabAll")), text);
    if (tabs.isEmpty())
        return;
    column->addWidget(
        new SportTabBar(itemsOf(tabs), TrainingPageLayout::selectedTab(training.level()),
                        text(QStringLiteral("health.sport.tabs")), [training = &training](const QString& id) {
                            BramwickUI::startTask(training->go(TrainingPageLayout::target(id)));
                        }));
}

TrainingHome::TrainingHome(DodiZavudiKit::DashboardStore& store, DodiZavudiKit::TrainingHomeView home, QWidget* parent)
    : QWidget(parent), m_store(store), m_home(std::move(home)), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(BramwickUI::wholePoints(TrainingHomeStyle::spacing));
    build();
}

QString TrainingHome::text(const QString& key) const { return m_store.text(key); }

// Equal data returns early and keeps the existing widgets, along with state such as an opened form
// strip. Otherwise m_home has to be replaced before build(), which reads everything from it.
void TrainingHome::setHome(DodiZavudiKit::TrainingHomeView home)
{
    if (home == m_home)
        return;
    m_home = std::move(home);
    build();
}

// The picked ID is resolved against the current heat map on each call, and m_heatTab itself is
// left alone, so a pick is tried again when new data arrives.
QString TrainingHome::heatmapTab() const { return TrainingPageLayout::heatmapTabID(m_heatTab, m_home.heatmap); }

void TrainingHome::selectHeatmapTab(const QString& id)
{
    m_heatTab = id;
    // The pick came from a tab of the card being replaced: replaced after the click.
    QTimer::singleShot(0, this, [this] {
        QWidget* old = m_parts.value(TrainingHomePart::calendar);
        if (!old)
            return;
        QWidget* card = calendarCard();
        m_column->replaceWidget(old, card);
        // The map must name the new card, since the next build() deletes the widgets it finds
        // there.
        m_parts.insert(TrainingHomePart::calendar, card);
        old->deleteLater();
    });
}

// Rebuilds the column from m_home in three steps: take out the reusable card, delete the other
// parts, then add the views in the order of kinds. The reusable card leaves the layout first so
// that it can be added again at its new position.
void TrainingHome::build()
{
    const QList<TrainingHomePart> kinds = TrainingPageLayout::homeParts(m_home);
    // The time-by-sport card keeps its state across answers while the home shows one.
    if (m_timeBySport)
        m_column->removeWidget(m_timeBySport);
    for (auto it = m_parts.begin(); it != m_parts.end(); ++it)
        if (it.value() != m_timeBySport.data())
            delete it.value();
    m_parts.clear();
    if (m_timeBySport && !kinds.contains(TrainingHomePart::timeBySport))
        delete m_timeBySport;
    // A part whose view is null gets neither a place nor a map entry. With form strip, list and
    // calendar wanted but no training data, the column holds the list and the calendar.
    for (const TrainingHomePart kind : kinds)
        if (QWidget* view = partView(kind)) {
            m_column->addWidget(view);
            m_parts.insert(kind, view);
        }
}

QWidget* TrainingHome::partView(TrainingHomePart kind)
{
    DodiZavudiKit::TrainingStore* training = &m_store.training();
    // Captures the store pointer rather than this, so the handler doesn't depend on the home
    // widget.
    const auto openEntry = [training](const DodiZavudiKit::WorkoutListEntry& entry) {
        BramwickUI::startTask(training->openWorkout(entry.start, entry.sport));
    };
    switch (kind) {
    case TrainingHomePart::formStrip:
        return m_home.training
            ? new TrainingFormStrip(*m_home.training, text(QStringLiteral("macos.training.details")), this) : nullptr;
    case TrainingHomePart::latest:
        if (!m_home.latest)
            return nullptr;
        // The click handler carries its own copy of the entry, because setHome() overwrites
        // m_home.
        return new TrainingLatestCard(
            text(QStringLiteral("macos.training.latest")), *m_home.latest, m_home.latestHead,
                 [openEntry, entry = *m_home.latest] { openEntry(entry); }, this);
    case TrainingHomePart::sportTabs:
        return new TrainingSportTabs(m_store);
    case TrainingHomePart::list:
        return new TrainingWorkoutList(text(QStringLiteral("macos.training.list")), m_home.list, m_home.listNote, true,
                                            openEntry, this);
    case TrainingHomePart::timeBySport:
        if (!m_home.all)
            return nullptr;
        // An existing card receives the new figures in place, which keeps its own state; it is
        // created just the first time or after build() has deleted it.
        if (m_timeBySport)
            m_timeBySport->setAll(*m_home.all);
        else
            m_timeBySport =
                new TrainingTimeBySport(text(QStringLiteral("macos.training.timeBySport")), *m_home.all, this);
        return m_timeBySport;
    case TrainingHomePart::calendar:
        return calendarCard();
    case TrainingHomePart::empty: {
        using Style = TrainingHomeStyle;
        // The home's own note takes precedence, and the general text stands in when there is none.
        auto* note =
            new EmptyNote(m_home.empty.value_or(text(QStringLiteral("health.training.empty"))), Style::emptyNoteSize);
        return dashboardCard(note, Style::cardTop, Style::cardSide, Style::cardBottom, std::nullopt, this);
    }
    }
    return nullptr;
}

// Builds a new card from m_home and the current tab pick on each call, for both build() and
// selectHeatmapTab(). The result is null when the resolved tab is not in the heat map.
QWidget* TrainingHome::calendarCard()
{
    const QString shown = heatmapTab();
    const auto tab = m_home.heatmap.tabs.constFind(shown);
    if (tab == m_home.heatmap.tabs.constEnd())
        return nullptr;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    using Style = TrainingHomeStyle;
    column->setSpacing(BramwickUI::wholePoints(Style::calendarSpacing));
    const QString title = text(QStringLiteral("macos.training.calendar"));
    column->addWidget(new CardTitle(title, Style::titleSize));
    const auto lookup = [this](const QString& key) { return text(key); };
    const QList<DodiZavudiKit::TrainingSportTab> measures = TrainingPageLayout::heatmapTabs(m_home.heatmap, lookup);
    // The bar marks the resolved tab, not the raw pick, so it agrees with the weeks drawn below
    // it.
    if (!measures.isEmpty())
        column->addWidget(
            new ChartTabBar(itemsOf(measures), shown, [this](const QString& id) { selectHeatmapTab(id); }));
    DodiZavudiKit::TrainingStore* training = &m_store.training();
    // No day is marked as selected here; a click on one opens it through the store.
    auto* heatmap = new WorkoutHeatmap(m_home.heatmap, tab->weeks, std::nullopt, [training](const QString& day) {
        BramwickUI::startTask(training->openDay(day));
    });
    heatmap->setAccessibleName(title);
    column->addWidget(heatmap);
    return dashboardCard(content, Style::cardTop, Style::cardSide, Style::cardBottom, std::nullopt, this);
}

} // namespace DodiZavudiUI

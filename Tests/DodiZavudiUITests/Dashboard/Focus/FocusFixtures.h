/*
 * Writes the JSON answers for chart.focus as text and gives the focus tests a dashboard to open
 * them on. An answer is put together from smaller pieces: focus() wraps one tab, the tools and the
 * statistics, and workoutFocus() adds the workouts and sports to it. FocusFixture has to load the
 * dashboard first; then open() sends the request and the test answers or fails it. Views catch up
 * once settle() has run.
 */
#pragma once

#include "DodiZavudiUITests/PageTestSupport.h"

// Focus answers for the focus views' tests, and the page fixture with a chart on the dashboard.
namespace FocusFixtures {

// Makes one day per point in March 2025, so more than 31 points would give days that do not exist.
// Without a series the points stay and the series list is empty. `extra` follows the last member
// directly and must start with a comma.
inline QString tab(const QString& id, int points, bool withSeries = true, const QString& extra = QString())
{
    QStringList shown;
    QStringList values;
    for (int i = 0; i < points; ++i) {
        shown.append(
            QStringLiteral(R"({"day":"2025-03-%1","date":"%1. März","rows":[]})").arg(i + 1, 2, 10, QLatin1Char('0')));
        // Spreads the values without chance: 400, 437, 474, then 421. They stay below 490 and so
        // inside the yDomain of 0 to 500.
        values.append(QString::number(400 + (i * 37) % 90));
    }
    const QString series = withSeries ? QStringLiteral(R"({"key":"v","name":"Schlaf","color":"#6f6cd9","kind":"bar",)"
                                                       R"("strokeWidth":0,"dots":false,"hidden":false,"values":[%1]})")
                                                           .arg(values.join(QLatin1Char(',')))
                                      : QString();
    // The arguments go in together in one call, so a percent sign inside an inserted piece is not
    // taken for a placeholder.
    return QStringLiteral(R"({"id":"%1","label":"%1","footer":[{"text":"Fuß %1"}],"legend":[{"name":"Schlaf","color":"#6f6cd9","kind":"bar"}],)"
                          R"("xTicks":[],"zeroLine":false,"series":[%2],"yDomain":[0,500],"points":[%3]%4})")
            .arg(id, series, shown.join(QLatin1Char(',')), extra);
}

// `range` is the text the brush later carries as its accessible name.
inline QString stats(const QString& range)
{
    return QStringLiteral(R"({"range":"%1","table":{"head":{"avg":"Mittel","median":"Median","min":"Tief","max":"Hoch"},)"
                          R"("rows":[{"name":"Schlaf","color":"#6f6cd9","cells":{"avg":"7:10","median":"7:05","min":"6:01",)"
                          R"("minDate":"3. März","max":"8:12","maxDate":"5. März","coverage":"7/7"}}]},)"
                          R"("copy":{"label":"Kopieren","copied":"Kopiert","failed":"Fehlgeschlagen","text":"t"}})")
            .arg(range);
}

inline const QString tools = QStringLiteral(
    R"({"views":[{"id":"trend","label":"Verlauf","selected":true},{"id":"cumulative","label":"Summe","selected":false}],)"
    R"("baseline":{"label":"Basis","on":true}})");

// `extra` adds members, each starting with a comma.
inline QString focus(const QString& section, int choices = 2, bool zoomable = true, const QString& extra = QString(),
                     int points = 10, bool withSeries = true)
{
    // Ids count up from "a", so three choices give a, b and c. The answer's own tab is "a" in
    // every case, even when the test has asked for another.
    QStringList tabs;
    for (int i = 0; i < choices; ++i)
        tabs.append(QStringLiteral(R"({"id":"%1","label":"Tab %1"})").arg(QChar('a' + i)));
    return QStringLiteral(R"({"section":"%1","title":"Fokus %1","tabs":[%2],"tab":%3,"tools":%4,"zoomable":%5,)"
                          R"("keysHint":"Pfeile wechseln","stats":%6%7})")
                              .arg(section, tabs.join(QLatin1Char(',')),
                                   tab(QStringLiteral("a"), points, withSeries), tools,
                                       zoomable ? QStringLiteral("true")
                                                : QStringLiteral("false"), stats(QStringLiteral("alle Tage")), extra);
}

// One workout on one day: 2025-03-01 leads to w1 by way of firstByDay, and other days find
// nothing. The tests for picking a heat-map day depend on that gap.
inline QString workouts()
{
    return QStringLiteral(R"({"meta":"3 Trainings","kpis":[],"foot":[],"list":[],"dayOf":{"w1":"2025-03-01"},)"
                          R"("firstByDay":{"2025-03-01":"w1"},"first":"w1","selected":"w1",)"
                          R"("detail":{"start":"w1","title":"Lauf","line":"5 km"}})");
}

inline const QString sport = QStringLiteral(
    R"({"tabsLabel":"Sport","tabs":[{"id":"all","label":"Alle"},{"id":"run","label":"Laufen"}],"all":[],"sports":{}})");

// A single choice, so the focus brings no tab bar of its own and the sport tabs can be told apart
// from it.
inline QString workoutFocus()
{
    return focus(QStringLiteral("workoutChart"), 1, true,
                                QStringLiteral(R"(,"workouts":%1,"sport":%2)").arg(workouts(), sport));
}

} // namespace FocusFixtures

namespace UITest {

// A dashboard with a sleep chart and a workout chart, whose chart focus the test opens and answers.
class FocusFixture : public PageFixture {
protected:
    using Section = DodiZavudiKit::ChartSectionID;

    // The workout chart's tab is called "minutes" and has its own meta text, unlike the "a" of the
    // focus answers, so a test can see which source a label came from.
    void loadDashboard()
    {
        using namespace DashboardFixtures;
        welcomeHidden();
        const QString workout = QStringLiteral(
            R"({"id":"workoutChart","title":"T workoutChart","halfWidth":false,"chart":{"icon":"flame","tone":"t",)"
            R"("defaultTab":"minutes","topic":"workout","tabs":[%1]}})")
                .arg(FocusFixtures::tab(QStringLiteral("minutes"), 7, true,
                                                       QStringLiteral(R"(,"meta":"Meta Dashboard")")));
        loadWith(answer(chartSection(QStringLiteral("sleep")) + QLatin1Char(',') + workout));
    }
    // Opens a section; the answer follows when the test gives one.
    void open(Section section, const std::optional<QString>& answer = std::nullopt)
    {
        // The request is already out when this call returns, which is why last() finds it on the
        // next line. Nothing is settled here; the caller does that.
        auto task = store->focus().open(section, QStringLiteral("a"));
        if (answer)
            Fake::answerJSON(last(QStringLiteral("chart.focus")), *answer);
    }
    // Handling one event can post others, such as a layout after a change, so one pass may not be
    // enough. The fixed four passes also end when events keep coming, and they do not wait for
    // timers that are not yet due.
    static void settle()
    {
        for (int turn = 0; turn < 4; ++turn)
            QCoreApplication::processEvents();
    }
};

} // namespace UITest

// What a chart is described by to assistive technology: its series, period, last values and figures.
#include "DodiZavudiKit/Chart/ChartDescription.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

namespace {

ChartSeries series(const QString& name, bool hidden = false)
{
    ChartSeries made;
    made.key = name;
    made.name = name;
    made.hidden = hidden;
    return made;
}

// An empty value gives a point without rows, which is a day on the axis with nothing measured.
ChartPoint point(const QString& date, const QString& value)
{
    return {date, date,
            value.isEmpty() ? QList<ChartPoint::Row>{} : QList<ChartPoint::Row>{{u"Sleep"_s, u"#fff"_s, value}}};
}

} // namespace

TEST(ChartDescriptionTest, SaysSeriesPeriodLastValuesAndFigures)
{
    ChartTab tab;
    tab.series = {series(u"Sleep"_s), series(u"Deep sleep"_s), series(u"Goal"_s, true)};
    // The last day has no value yet: the day before is the last value.
    tab.points = {point(u"Mon"_s, u"7 h"_s), point(u"Tue"_s, u"6 h"_s), point(u"Wed"_s, QString())};
    // The hidden Goal series is left out. The period still runs to Wed, although the last values
    // come from Tue. A stat's optional third part follows its value, as in "6 h Tue", and plain
    // footer text is taken as it is.
    tab.footer = {{ChartFooterItem::Stat{u"Average"_s, u"6 h 30 min"_s, std::nullopt}},
                  {ChartFooterItem::Stat{u"Lowest"_s, u"6 h"_s, u"Tue"_s}},
                  {u"2 of 3 points"_s}};
    EXPECT_EQ(ChartDescription::of(tab),
              u"Sleep, Deep sleep. Mon – Wed. Tue, Sleep 6 h. Average: 6 h 30 min. Lowest: 6 h Tue. 2 of 3 points"_s);

    struct Case {
        QList<ChartPoint> points;
        QString said;
    };
    tab.footer.clear();
    tab.series = {series(u"Sleep"_s)};
    // With no points only the series is said. A single point gives one date instead of a range,
    // and points without values give the period but no last values, so no empty sentence appears.
    const QList<Case> cases{
        {{}, u"Sleep"_s},
        {{point(u"Mon"_s, u"7 h"_s)}, u"Sleep. Mon. Mon, Sleep 7 h"_s},
        {{point(u"Mon"_s, QString()), point(u"Tue"_s, QString())}, u"Sleep. Mon – Tue"_s},
    };
    for (const Case& c : cases) {
        tab.points = c.points;
        EXPECT_EQ(ChartDescription::of(tab), c.said) << c.said.toStdString();
    }
}

TEST(ChartDescriptionTest, AWorkoutChartSaysItsLinesAndLastValues)
{
    WorkoutSeriesView view;
    view.lines = {{u"hr"_s, u"Heart rate"_s, u"#f00"_s, {}, false}, {u"pace"_s, u"Pace"_s, u"#00f"_s, {}, false}};
    // Pace is named as a line but has no row in the last point, so the last values mention only
    // the heart rate.
    view.points = {{0, u"0:00"_s, {{u"Heart rate"_s, u"#f00"_s, u"98 bpm"_s}}},
                   {1, u"1:12"_s, {{u"Heart rate"_s, u"#f00"_s, u"114 bpm"_s}}}};
    EXPECT_EQ(ChartDescription::of(view), u"Heart rate, Pace. 0:00 – 1:12. 1:12, Heart rate 114 bpm"_s);
}

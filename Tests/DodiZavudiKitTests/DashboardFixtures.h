/*
 * Builds dashboard answers as JSON text from nested pieces: tabs go into chart sections, and
 * sections go into a whole answer that can be decoded directly or handed to a fake backend. The
 * pieces are pasted in as text without escaping, so arguments must already be valid inside JSON.
 */
#pragma once

#include "DodiZavudiKit/Models/Dashboard/DashboardView.h"

#include <QString>
#include <QStringList>

// Small JSON snippets of dashboard answers, shared by the decoder and store tests.
namespace DashboardFixtures {

// A tab with the members every chart tab carries and one point per day.
inline QString chartTab(const QString& id, const QStringList& days)
{
    QStringList points;
    for (const QString& day : days)
        points.append(QStringLiteral(R"({"day":"%1","date":"%1","rows":[]})").arg(day));
    // The two-string arg() fills both places in one pass, so a percent sign with a digit inside
    // the points is not taken for a place marker.
    return QStringLiteral(R"({"id":"%1","label":"%1","footer":[],"legend":[],"xTicks":[],"zeroLine":false,)"
                          R"("series":[],"yDomain":[0,1],"points":[%2]})")
                              .arg(id, points.join(QLatin1Char(',')));
}

// Tab a has two points and tab b has one, so a test can tell from the number of points which tab
// it got.
inline QString chartSection(const QString& id, bool halfWidth = false, const QString& topic = QStringLiteral("sleep"))
{
    return QStringLiteral(R"({"id":"%1","title":"T %1","halfWidth":%2,"chart":{"icon":"i","tone":"t","defaultTab":"a",)"
                          R"("topic":"%3","tabs":[%4,%5]}})")
            .arg(id, halfWidth ? QStringLiteral("true")
                               : QStringLiteral("false"), topic,
                                                chartTab(QStringLiteral("a"), {QStringLiteral("2025-03-01"), QStringLiteral("2025-03-02")}),
                                                    chartTab(QStringLiteral("b"), {QStringLiteral("2025-03-03")}));
}

// The rows are the comma-separated row objects without brackets; an empty string gives an empty
// table.
inline QString dayTableSection(const QString& rows)
{
    return QStringLiteral(R"({"id":"dayTable","title":"Tage","subtitle":"s","columns":[{"key":"day","label":"Tag",)"
                          R"("sortable":true},{"key":"steps","label":"Schritte","sortable":true},)"
                          R"({"key":"workouts","label":"Training","sortable":false}],"rows":[%1]})")
                              .arg(rows);
}

// A whole answer; `extra` adds members (each starting with a comma).
inline QString answer(const QString& sections = QString(), const QString& extra = QString(), qint64 days = 14)
{
    // The first arg() fills the lowest marker with the days, the second the remaining two. Only
    // the days member follows the argument: answer({}, {}, 7) says 7 days, yet the 14-day range
    // stays the selected one.
    return QStringLiteral(R"({"title":"Übersicht","subtitle":"Woche","days":%1,"ranges":[{"days":7,"label":"7 T",)"
                          R"("selected":false},{"days":14,"label":"14 T","selected":true},{"days":30,"label":"30 T",)"
                          R"("selected":false}],"demo":false,"canSync":true,"hasData":true,"kpis":[],"sections":[%2]%3})")
            .arg(days)
            .arg(sections, extra);
}

inline DodiZavudiKit::DashboardView decodeView(const QString& json)
{
    return DodiZavudiKit::DashboardView::decode(DodiZavudiKit::JSONValue::parse(json.toUtf8()));
}

} // namespace DashboardFixtures

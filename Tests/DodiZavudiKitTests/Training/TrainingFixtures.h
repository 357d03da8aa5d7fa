#pragma once

#include "DodiZavudiKit/Foundation/JSONValue.h"

#include <QString>

// Training answers as the core sends them, small enough to read in a test.
namespace TrainingFixtures {

inline QString entry(const QString& start, const QString& sport = QStringLiteral("running"))
{
    return QStringLiteral(R"({"start":"%1","date":"Date %1","type":"Run","amount":"5 km","sport":"%2"})").arg(start,
                                                                                                              sport);
}

// A heat map with the given tabs, each with one week holding one day.
inline QString heatmap(const QStringList& tabs = {QStringLiteral("minutes"), QStringLiteral("count")})
{
    QStringList grids;
    for (const QString& tab : tabs)
        grids.append(QStringLiteral(R"("%1":{"weeks":[[{"day":"2026-01-05","level":2,"inRange":true,"tipDate":"Mon",
            "tip":["30 min"],"aria":"Mon"},null]]})")
                                        .arg(tab));
    return QStringLiteral(R"({"tone":"green","weekdayLabels":["M"],"months":[],"tabs":{%1}})").arg(grids.join(u','));
}

// A home answer listing the given starts (the first is the latest); `extra` adds members.
inline QString home(const QStringList& starts, const QString& extra = QString(), const QStringList& tabs = {})
{
    QStringList list;
    QStringList dayOf;
    QStringList firstByDay;
    for (const QString& start : starts) {
        list.append(entry(start));
        dayOf.append(QStringLiteral(R"("%1":"day-%1")").arg(start));
        firstByDay.append(QStringLiteral(R"("day-%1":"%1")").arg(start));
    }
    QStringList quotedTabs;
    for (const QString& tab : tabs)
        quotedTabs.append(u'"' + tab + u'"');
    return QStringLiteral(R"({%1"tabs":[%2],"list":[%3],"heatmap":%4,"dayOf":{%5},"firstByDay":{%6}%7})") .arg(
        starts.isEmpty() ? QString()
                         : QStringLiteral(R"("latest":%1,)").arg(entry(starts.first())), quotedTabs.join(u','),
                                          list.join(u','), heatmap(), dayOf.join(u','), firstByDay.join(u','), extra);
}

inline DodiZavudiKit::JSONValue parsed(const QString& text) { return DodiZavudiKit::JSONValue::parse(text.toUtf8()); }

} // namespace TrainingFixtures

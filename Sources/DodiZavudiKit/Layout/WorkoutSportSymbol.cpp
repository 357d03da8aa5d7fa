/*
 * Maps a workout's sport to the name of its symbol, with one general symbol for everything else.
 * The lookup and the list of all names read the same table, so a sport added there shows up in
 * both.
 */
#include "DodiZavudiKit/Layout/WorkoutSportSymbol.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// Built on the first call and then shared. Keys are matched exactly, including upper and lower
// case.
const QHash<QString, QString>& symbols()
{
    static const QHash<QString, QString> table{
        {u"running"_s, u"figure.run"_s},
        {u"trailRunning"_s, u"figure.run"_s},
        {u"cycling"_s, u"figure.outdoor.cycle"_s},
        {u"swimming"_s, u"figure.pool.swim"_s},
        {u"walking"_s, u"figure.walk"_s},
        {u"hiking"_s, u"figure.hiking"_s},
        {u"strength"_s, u"dumbbell.fill"_s},
        {u"rowing"_s, u"figure.rower"_s},
        {u"paddling"_s, u"figure.rower"_s},
        {u"elliptical"_s, u"figure.elliptical"_s},
        {u"crossCountrySkiing"_s, u"figure.skiing.crosscountry"_s},
        {u"downhillSkiing"_s, u"figure.skiing.downhill"_s},
        {u"skating"_s, u"figure.skating"_s},
        {u"stairs"_s, u"figure.stairs"_s},
        {u"hiit"_s, u"figure.highintensity.intervaltraining"_s},
        {u"functional"_s, u"figure.strengthtraining.functional"_s},
        {u"jumpRope"_s, u"figure.jumprope"_s},
        {u"combat"_s, u"figure.boxing"_s},
        {u"yoga"_s, u"figure.yoga"_s},
        {u"pilates"_s, u"figure.pilates"_s},
        {u"flexibility"_s, u"figure.flexibility"_s},
        {u"dance"_s, u"figure.dance"_s},
        {u"mindBody"_s, u"figure.taichi"_s},
        {u"soccer"_s, u"figure.soccer"_s},
        {u"racket"_s, u"figure.tennis"_s},
        {u"teamBall"_s, u"figure.basketball"_s},
        {u"golf"_s, u"figure.golf"_s},
        {u"climbing"_s, u"figure.climbing"_s},
        {u"waterSports"_s, u"figure.surfing"_s},
        {u"equestrian"_s, u"figure.equestrian.sports"_s},
    };
    return table;
}

} // namespace

const QString WorkoutSportSymbol::fallback = u"figure.mixed.cardio"_s;

// A missing sport and one the table does not know both give `fallback`, so the result is never
// empty.
QString WorkoutSportSymbol::name(const std::optional<QString>& sport)
{
    return sport ? symbols().value(*sport, fallback) : fallback;
}

QStringList WorkoutSportSymbol::allNames()
{
    // Some sports share a symbol, such as running and trail running, so duplicates are removed.
    // Sorting gives a stable result, as QHash returns its values in no fixed order.
    QStringList names = symbols().values();
    names.append(fallback);
    names.removeDuplicates();
    names.sort();
    return names;
}

} // namespace DodiZavudiKit

/*
 * Holds the path data of the tile icons and picks the icon for a key figure. Each drawing is one
 * path, except the body, which also needs the bodyHead circle.
 */
#include "DodiZavudiKit/Layout/KPIIconPaths.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

const QString KPIIconPaths::moon = u"M11.2 10.4A5.2 5.2 0 0 1 6 3.1 5.3 5.3 0 1 0 11.2 10.4Z"_s;
const QString KPIIconPaths::steps =
    u"M4 12.5c1.2-2 2-4.4 1.3-6.4C4.6 4.4 5.4 2.8 7 2.5M9 13c1.3-2 2.2-4.3 1.5-6.3C9.8 4.8 10.6 3.2 12.2 3"_s;
// The space that ends the first half keeps 5.2 and 9.2 separate numbers once the literals are
// joined.
const QString KPIIconPaths::flame =
    u"M8 2.5s1.8 2.2 1.8 4.2A1.8 1.8 0 0 1 8 8.5 1.8 1.8 0 0 1 6.2 6.7C6.2 4.7 8 2.5 8 2.5ZM5.2 "
    "9.2A3.4 3.4 0 0 0 8 13.4a3.4 3.4 0 0 0 2.8-4.2"_s;
const QString KPIIconPaths::bodyPath = u"M4.8 13.2 6.4 7.4h3.2l1.6 5.8M6.4 9.6h3.2"_s;
const KPIIconPaths::Circle KPIIconPaths::bodyHead{QPointF(8, 4), 1.6};
const QString KPIIconPaths::pulse = u"M1.5 8h2.4l1.3-3.2 2.2 6.4L9.2 6.6 10.6 8H14.5"_s;

// Matching is exact and case-sensitive; any other id, an empty one included, gets the pulse.
KPIIconPaths::Kind KPIIconPaths::kind(const QString& kpi)
{
    if (kpi == u"sleep"_s)
        return Kind::moon;
    if (kpi == u"steps"_s)
        return Kind::steps;
    if (kpi == u"workouts"_s)
        return Kind::flame;
    if (kpi == u"weight"_s || kpi == u"fat"_s)
        return Kind::body;
    return Kind::pulse;
}

} // namespace DodiZavudiKit

/*
 * Answers two navigation questions about a training level: where one step up leads, and whether
 * two levels show the same page.
 */
#include "DodiZavudiKit/Models/Training/TrainingLevel.h"

namespace DodiZavudiKit {

std::optional<TrainingLevel> TrainingLevel::parent() const
{
    switch (kind) {
    case Kind::home:
        return std::nullopt;
    case Kind::sport:
        return home();
    case Kind::workout:
        // A workout carrying sport "run" goes up to that sport page; one without a sport goes
        // straight home.
        return sport ? sportPage(*sport) : home();
    }
    return std::nullopt;
}

bool TrainingLevel::isSamePage(const TrainingLevel& other) const { return kind == other.kind && id == other.id; }

} // namespace DodiZavudiKit

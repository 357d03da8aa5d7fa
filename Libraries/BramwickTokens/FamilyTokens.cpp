/*
 * Supplies the token values that are reached through functions: an app's signature colour from a
 * table, and the four daylight phases. Each phase is built on the first call and then shared by
 * reference, and all() gathers copies of them into one list.
 */
#include "BramwickTokens/FamilyTokens.h"

#include <array>

namespace BramwickTokens::FamilyTokens {

TokenColor signature(FamilyApp app)
{
    // Indexed by the app's case, like the other platforms' generated token files.
    static constexpr std::array<TokenColor, 11> table = {
        Signature::lumoChat, Signature::dodiZavudi, Signature::backTrail, Signature::fennow,
        Signature::ledra,    Signature::horalind,   Signature::fragmo,    Signature::glimra,
        Signature::ranke,    Signature::steerhold,  Signature::parlow,
    };
    return table[size_t(app)];
}

namespace Daylight {
const DaylightPhase& morning()
{
    static const DaylightPhase phase{QStringLiteral("morning"), 5, 0xFDBA74FF, 0xF9A8D4FF};
    return phase;
}
const DaylightPhase& midday()
{
    static const DaylightPhase phase{QStringLiteral("midday"), 11, 0x7DD3FCFF, 0xA7F3D0FF};
    return phase;
}
const DaylightPhase& evening()
{
    static const DaylightPhase phase{QStringLiteral("evening"), 17, 0xC4B5FDFF, 0xF472B6FF};
    return phase;
}
const DaylightPhase& night()
{
    // No phase starts at hour 0, so an hour such as 3 lies below every fromHour.
    static const DaylightPhase phase{QStringLiteral("night"), 21, 0x1E3A8AFF, 0x312E81FF};
    return phase;
}
const QList<DaylightPhase>& all()
{
    // The starts 5, 11, 17 and 21 give the ascending order the header promises.
    static const QList<DaylightPhase> phases{morning(), midday(), evening(), night()};
    return phases;
}
} // namespace Daylight

} // namespace BramwickTokens::FamilyTokens

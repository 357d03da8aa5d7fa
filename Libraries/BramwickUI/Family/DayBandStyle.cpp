/*
 * Maps an entry's app and kind to colour tokens and formats times for the band.
 */
#include "BramwickUI/Family/DayBandStyle.h"

#include "BramwickTokens/FamilyTokens.h"

namespace BramwickUI::DayBandStyle {

namespace Tokens = BramwickTokens::FamilyTokens;

BramwickTokens::TokenColor color(BramwickTokens::FamilyApp app) { return Tokens::signature(app); }

BramwickTokens::TokenColor dotBorder(BramwickUICore::DayBandKind kind)
{
    return kind == BramwickUICore::DayBandKind::marker ? Tokens::card : Tokens::sidebar;
}

QString clock(const QDateTime& time, const QTimeZone& zone)
{
    // Converting first makes the result independent of the zone the time carries: 07:05 UTC reads
    // 09:05 at UTC+2.
    const QTime local = time.toTimeZone(zone).time();
    return QString::asprintf("%02d:%02d", local.hour(), local.minute());
}

} // namespace BramwickUI::DayBandStyle

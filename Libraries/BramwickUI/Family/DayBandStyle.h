#pragma once

#include "BramwickTokens/FamilyApp.h"
#include "BramwickTokens/TokenColor.h"
#include "BramwickUICore/Family/DayBandKind.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

// The day band's colour and text rules.
namespace BramwickUI::DayBandStyle {

// Entries take their app's colour, whatever their kind.
BramwickTokens::TokenColor color(BramwickTokens::FamilyApp app);
BramwickTokens::TokenColor dotBorder(BramwickUICore::DayBandKind kind);
// "09:05" in the zone.
QString clock(const QDateTime& time, const QTimeZone& zone);

} // namespace BramwickUI::DayBandStyle

#pragma once

#include <QString>

#include <array>
#include <optional>

namespace BramwickUICore {

// What a day band entry is; decides its lane and whether it is a bar or a dot.
enum class DayBandKind { span, meeting, recording, sleep, payment, marker };

inline constexpr std::array<DayBandKind, 6> allDayBandKinds{DayBandKind::span,      DayBandKind::meeting,
                                                            DayBandKind::recording, DayBandKind::sleep,
                                                            DayBandKind::payment,   DayBandKind::marker};

QString rawValue(DayBandKind kind);
std::optional<DayBandKind> dayBandKind(const QString& raw);

// Payments and markers are moments, drawn as dots at their start.
constexpr bool isPoint(DayBandKind kind) { return kind == DayBandKind::payment || kind == DayBandKind::marker; }

} // namespace BramwickUICore

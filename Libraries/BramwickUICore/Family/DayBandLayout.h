#pragma once

#include <QDateTime>

namespace BramwickUICore::DayBandLayout {

// The start of the next whole minute after `time`, in its own zone.
QDateTime nextMinute(const QDateTime& time);

} // namespace BramwickUICore::DayBandLayout

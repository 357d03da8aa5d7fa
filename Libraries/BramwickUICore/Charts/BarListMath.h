#pragma once

#include <QList>
#include <QtGlobal>

#include <optional>

namespace BramwickUICore {

// The meter fractions of a bar list: value over the ceiling, else over the largest value (at least
// 1e-9). A fraction that is not finite reads as an empty meter.
QList<qreal> barListFractions(const QList<qreal>& values, std::optional<qreal> ceiling);

} // namespace BramwickUICore

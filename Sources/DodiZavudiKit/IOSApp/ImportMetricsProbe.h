#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace DodiZavudiKit {

// What the process can tell about itself for the import metrics.
namespace ImportMetricsProbe {

// The memory that is the process's own: anonymous resident pages plus swapped-out ones, in MiB, from
// /proc/self/status; nothing when it cannot be read.
std::optional<double> physFootprintMB();
// RssAnon plus VmSwap of a status text; nothing when RssAnon is missing or unreadable.
std::optional<double> footprintMBFromStatus(const QByteArray& status);

// The simulator's model when it is set, else the machine's product name, else "unknown".
QString hardwareModel();
// The same from the simulator variable's value and the product name file's content (nothing when
// either is unset or unreadable).
QString hardwareModelFrom(const std::optional<QByteArray>& simulatorModel,
                          const std::optional<QByteArray>& productName);

} // namespace ImportMetricsProbe

} // namespace DodiZavudiKit

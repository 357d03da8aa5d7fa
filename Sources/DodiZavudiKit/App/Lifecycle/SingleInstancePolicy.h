#pragma once

#include <QString>
#include <QStringList>

namespace DodiZavudiKit {

// The single-instance rule: whether to check. Which instance runs already is told by the lock that the
// platform's single instance holds, not by a list of running processes (Linux has none by bundle id).
struct SingleInstance {
    static inline const QString relaunchArgument = QStringLiteral("--relaunch");

    // A relaunched instance never gives way to the old one that is still shutting down.
    static bool shouldCheck(const QStringList& arguments) { return !arguments.contains(relaunchArgument); }
};

} // namespace DodiZavudiKit

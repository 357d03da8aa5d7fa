#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace Platform {

// Whether another app of the family is installed and running, the Linux way: installed means a
// desktop entry "<bundleID>.desktop" in the XDG application folders; running means the session
// bus name <bundleID> has an owner, which each app claims for itself while it serves its link.
struct SiblingApps {
    static bool isInstalled(const QString& bundleID);
    // Asks the bus once per name, without waiting on it; from then on the bus's notices of owner
    // changes keep the answer current, so asking again costs no call.
    static QCoro::Task<bool> isRunning(QString bundleID);
    // False when there is no session bus or the name is taken.
    static bool claimRunningName(const QString& bundleID);
};

} // namespace Platform

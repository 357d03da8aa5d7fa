#pragma once

#include <QString>

namespace Platform {

// Whether another app of the family is installed and running, the Linux way: installed means a
// desktop entry "<bundleID>.desktop" in the XDG application folders; running means the session
// bus name <bundleID> has an owner, which each app claims for itself while it serves its link.
struct SiblingApps {
    static bool isInstalled(const QString& bundleID);
    static bool isRunning(const QString& bundleID);
    // False when there is no session bus or the name is taken.
    static bool claimRunningName(const QString& bundleID);
};

} // namespace Platform

#pragma once

#include <QString>
#include <QStringList>

namespace DodiZavudiKit {

struct LaunchMode {
    static inline const QString linkBackgroundArgument = QStringLiteral("--bramwick-link-background");
    // Opens the settings window, also in the instance that already runs (the desktop entry's action).
    static inline const QString settingsArgument = QStringLiteral("--settings");

    static bool isLinkBackground(const QStringList& arguments) { return arguments.contains(linkBackgroundArgument); }
};

// A launch started in the background for the inter-app link stays without Dock icon, automatic windows
// and updater until the first user-facing action releases it.
struct BackgroundLaunchHold {
    bool active = false;

    bool operator==(const BackgroundLaunchHold&) const = default;

    explicit BackgroundLaunchHold(const QStringList& arguments) : active(LaunchMode::isLinkBackground(arguments)) {}

    bool closesAppearingDashboard() const { return active; }
    bool showsInDock() const { return !active; }
    bool allowsAutomaticWindows() const { return !active; }
    bool allowsUpdateStart() const { return !active; }

    void release() { active = false; }
};

} // namespace DodiZavudiKit

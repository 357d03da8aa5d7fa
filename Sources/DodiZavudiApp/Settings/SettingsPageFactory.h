#pragma once

#include "DodiZavudiUI/Dashboard/Brand/SettingsSection.h"

#include <QMap>

#include <functional>

class QWidget;

namespace DodiZavudiKit {
class SettingsStore;
}

namespace Platform {
class Defaults;
class LaunchAtLogin;
} // namespace Platform

namespace DodiZavudiApp {

class CoreModel;
class UpdateController;

// What a settings page may be built from.
struct SettingsPageContext {
    CoreModel& model;
    DodiZavudiKit::SettingsStore& store;
    // None where updates are not run (tests).
    UpdateController* updates = nullptr;
    std::function<void()> showSetup;
    // Opens a window by its id ("onboarding"); none where there are no such windows (tests).
    std::function<void(const QString&)> openWindow;
    // The application's own defaults; none: the standard ones.
    Platform::Defaults* defaults = nullptr;
    // The launch-at-login entry; none: the running application's.
    std::function<Platform::LaunchAtLogin()> launchAtLogin;

    Platform::Defaults& appDefaults() const;
};

// Makes a fresh page of one section; the detail owns what it returns.
using SettingsPageMaker = std::function<QWidget*(const SettingsPageContext&)>;
using SettingsPageMakers = QMap<DodiZavudiUI::SettingsSection, SettingsPageMaker>;

// The application's own pages: general, status, dashboard, profile, privacy and about.
SettingsPageMakers ownSettingsPages();
// Every page the settings window shows: the own pages and the source pages.
SettingsPageMakers allSettingsPages();

} // namespace DodiZavudiApp

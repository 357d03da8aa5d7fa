#pragma once

#include "DodiZavudiUI/Dashboard/Brand/SettingsSection.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace DodiZavudiApp {

class AppDelegate;
class CoreModel;

// The settings window as the shell needs it: made on first use, then brought forward.
class SettingsWindows {
public:
    virtual ~SettingsWindows() = default;
    // None before the first show.
    virtual QWidget* window() const = 0;
    // Selects the section when one is given (else the one shown last), makes the window if needed and
    // brings it forward.
    virtual void show(std::optional<DodiZavudiUI::SettingsSection> section) = 0;
};

// The software updater as the shell drives it.
class AppUpdates : public QObject {
    Q_OBJECT

public:
    using TermsAccepted = std::function<bool()>;

    virtual bool isConfigured() const = 0;
    virtual bool isRunning() const = 0;
    virtual bool canCheck() const = 0;
    virtual void start(const QString& dataFolder, bool termsAccepted) = 0;
    virtual void startAfterBackgroundHold(const QString& dataFolder, TermsAccepted termsAccepted) = 0;
    virtual void backgroundHoldReleased() = 0;
    virtual void checkForUpdates() = 0;

Q_SIGNALS:
    void stateChanged();
};

// Builds the windows and services that other parts of the application own; the delegate opens,
// finds and closes them but never looks inside.
class AppWindowFactory {
public:
    virtual ~AppWindowFactory() = default;
    // The "main" window, a top-level widget whose layout takes the menu bar: the dashboard, or the start
    // view while there is none. Closing it only hides it.
    virtual QWidget* makeMainWindow(CoreModel& model, AppDelegate& delegate) = 0;
    // A top-level window.
    virtual QWidget* makeOnboarding(CoreModel& model, AppDelegate& delegate) = 0;
    virtual std::unique_ptr<SettingsWindows> makeSettings(CoreModel& model, AppDelegate& delegate) = 0;
    virtual std::unique_ptr<AppUpdates> makeUpdates(CoreModel& model) = 0;
    // Files handed to the application: the incoming-file window shows them while they are imported.
    // Answers that window, none when there is no window to show.
    virtual QWidget* openIncoming(CoreModel& model, const QList<QUrl>& files) = 0;
    enum class Backup { create, restore };
    // The whole flow of making or restoring a backup, from the first question to the result.
    virtual void backupDialog(CoreModel& model, Backup kind) = 0;
};

} // namespace DodiZavudiApp

#pragma once

#include "DodiZavudiApp/Shell/AppWindows.h"

#include <QElapsedTimer>

#include <memory>

namespace DodiZavudiApp {

class IncomingFileWindowController;

// The running application's windows over the model: main, onboarding and settings windows, the
// backup dialogs and the incoming-file window, and the update controller they share.
class ShellWindows final : public AppWindowFactory {
public:
    // `started`: when the process began, for the UI probe of the end-to-end tests.
    explicit ShellWindows(QElapsedTimer started = {});
    ~ShellWindows() override;

    QWidget* makeMainWindow(CoreModel& model, AppDelegate& delegate) override;
    QWidget* makeOnboarding(CoreModel& model, AppDelegate& delegate) override;
    std::unique_ptr<SettingsWindows> makeSettings(CoreModel& model, AppDelegate& delegate) override;
    std::unique_ptr<AppUpdates> makeUpdates(CoreModel& model) override;
    QWidget* openIncoming(CoreModel& model, const QList<QUrl>& files) override;
    void backupDialog(CoreModel& model, Backup kind) override;

private:
    QElapsedTimer m_started;
    std::unique_ptr<IncomingFileWindowController> m_incoming;
};

} // namespace DodiZavudiApp

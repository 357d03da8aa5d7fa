#include "DodiZavudiApp/Shell/ShellWindows.h"

#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Shell/AppDelegate.h"
#include "DodiZavudiApp/Shell/FeedbackButton.h"
#include "DodiZavudiApp/Window/MainWindow.h"

#include "BramwickUI/StartTask.h"

namespace DodiZavudiApp {

QWidget* ShellWindows::makeMainContent(CoreModel& model, AppDelegate& delegate, QWidget* parent)
{
    MainWindow::Options options;
    options.dashboard.defaults = &Platform::Defaults::standard();
    options.dashboard.workspace = &delegate.workspace();
    options.dashboard.clock = &Platform::Clock::system();
    QPointer<AppDelegate> guard(&delegate);
    options.dashboard.openWindow = [guard, &model](const QString& id) {
        if (!guard || id != u"onboarding")
            return;
        guard->openOnboardingWindow();
        // Until the onboarding window exists, its opening starts the demo, as its last page can.
        if (!guard->onboardingWindow() && model.dashboard())
            BramwickUI::startTask(model.dashboard()->startDemoFromWelcome());
    };
    options.feedbackButton = [guard](const QString& label, QWidget* buttonParent) -> QWidget* {
        if (!guard)
            return nullptr;
        return new FeedbackButton(guard->feedback(), label, DodiZavudiUI::OutlineButtonStyle::Kind::normal, buttonParent);
    };
    return new MainWindow(model, std::move(options), parent);
}

QWidget* ShellWindows::makeOnboarding(CoreModel&, AppDelegate&) { return nullptr; }

std::unique_ptr<SettingsWindows> ShellWindows::makeSettings(CoreModel&, AppDelegate&) { return nullptr; }

std::unique_ptr<AppUpdates> ShellWindows::makeUpdates(CoreModel&) { return std::make_unique<UnconfiguredUpdates>(); }

void ShellWindows::openIncoming(CoreModel&, const QList<QUrl>&) {}

void ShellWindows::backupDialog(CoreModel&, Backup) {}

} // namespace DodiZavudiApp

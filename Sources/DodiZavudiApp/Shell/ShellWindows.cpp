/*
 * Creates the shell's windows and dialogs and wires them to the model and the delegate. Main
 * window and settings get callbacks that lead back to the delegate, for onboarding and the
 * feedback button, and these hold it through a guarded pointer because a window may call them
 * late. The update controller made here is handed out as AppUpdates and later recovered from the
 * delegate for settings and onboarding. The incoming-file controller is the one window object kept
 * here, made on first use.
 */
#include "DodiZavudiApp/Shell/ShellWindows.h"

#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Incoming/IncomingFileSource.h"
#include "DodiZavudiApp/Incoming/IncomingFileWindowController.h"
#include "DodiZavudiApp/Onboarding/OnboardingWindow.h"
#include "DodiZavudiApp/Settings/BackupDialogs.h"
#include "DodiZavudiApp/Settings/SettingsWindowController.h"
#include "DodiZavudiApp/Shell/AppDelegate.h"
#include "DodiZavudiApp/Shell/FeedbackButton.h"
#include "DodiZavudiApp/UpdateController.h"
#include "DodiZavudiApp/Window/MainWindow.h"
#include "DodiZavudiApp/Window/SurfaceChoiceRoot.h"
#if DZ_WITH_UI_PROBE
#include "DodiZavudiApp/Window/UIProbe.h"
#endif

#include "DodiZavudiKit/Texts/FallbackTexts.h"

#include <QCoreApplication>

#include "BramwickUI/StartTask.h"

namespace DodiZavudiApp {

// A default-constructed timer is invalid, which keeps the UI probe from starting even in a build
// that has it.
ShellWindows::ShellWindows(QElapsedTimer started) : m_started(started) {}

// Defined here, where IncomingFileWindowController is a complete type; the header only declares
// it, and unique_ptr needs the full type to delete it.
ShellWindows::~ShellWindows() = default;

QWidget* ShellWindows::makeMainWindow(CoreModel& model, AppDelegate& delegate)
{
    MainWindow::Options options;
    options.dashboard.defaults = &Platform::Defaults::standard();
    options.dashboard.workspace = &delegate.workspace();
    options.dashboard.clock = &Platform::Clock::system();
    QPointer<AppDelegate> guard(&delegate);
    // Onboarding is the one window opened by this route; any other id is ignored.
    options.dashboard.openWindow = [guard, &model](const QString& id) {
        if (!guard || id != u"onboarding")
            return;
        guard->openOnboardingWindow();
    };
    // Gives null once the delegate is gone, as the button needs the delegate's feedback
    // controller.
    options.feedbackButton = [guard](const QString& label, QWidget* buttonParent) -> QWidget* {
        if (!guard)
            return nullptr;
        return new FeedbackButton(guard->feedback(), label, DodiZavudiUI::OutlineButtonStyle::Kind::normal,
                                  buttonParent);
    };
    auto* window = new MainWindow(model, std::move(options));
    window->restorePlacement(Platform::Defaults::standard());
    // The window is the connection's context, so the connection ends with it and a destroyed
    // window is not asked for its placement at quit.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, window,
                     [window] { window->savePlacement(Platform::Defaults::standard()); });
#if DZ_WITH_UI_PROBE
    // Only in the test build, and only when the end-to-end tests ask for it.
    if (m_started.isValid())
        UIProbe::startIfAsked(model, *window, m_started);
#endif
    return window;
}

namespace {

// The delegate's updates are the update controller this factory made.
UpdateController* controllerOf(AppDelegate& delegate) { return qobject_cast<UpdateController*>(&delegate.updates()); }

// The settings window controller as the shell asks for it.
class ControllerSettingsWindows final : public SettingsWindows {
public:
    // Wraps the settings controller in the interface the shell expects. The hooks are set after
    // the controller is built, so its constructor cannot rely on them.
    ControllerSettingsWindows(CoreModel& model, AppDelegate& delegate)
        : m_controller(
              model, controllerOf(delegate),
              [guard = QPointer<AppDelegate>(&delegate)] {
                  if (guard)
                      guard->showWelcomeFromMenu();
              },
              [&model](QWidget* content) -> QWidget* { return new SurfaceChoiceRoot(model, content); })
    {
        const QPointer<AppDelegate> guard(&delegate);
        m_controller.hooks.openWindow = [guard](const QString& id) {
            if (guard && id == u"onboarding")
                guard->openOnboardingWindow();
        };
        m_controller.hooks.makeFeedbackButton = [guard](const QString& label) -> QWidget* {
            if (!guard)
                return nullptr;
            // Made without a parent, unlike the main window's button, so the caller has to take it
            // over.
            return new FeedbackButton(guard->feedback(), label, DodiZavudiUI::OutlineButtonStyle::Kind::normal);
        };
    }

    QWidget* window() const override { return m_controller.window(); }
    void show(std::optional<DodiZavudiUI::SettingsSection> section) override { m_controller.show(section); }

private:
    SettingsWindowController m_controller;
};

} // namespace

std::unique_ptr<SettingsWindows> ShellWindows::makeSettings(CoreModel& model, AppDelegate& delegate)
{
    return std::make_unique<ControllerSettingsWindows>(model, delegate);
}

QWidget* ShellWindows::makeOnboarding(CoreModel& model, AppDelegate& delegate)
{
    // controllerOf gives null when the delegate's updates are of another type, and that null is
    // passed on.
    return makeOnboardingWindow(model, controllerOf(delegate));
}

std::unique_ptr<AppUpdates> ShellWindows::makeUpdates(CoreModel& model)
{
    QPointer<CoreModel> guard(&model);
    // The notice texts are put together on each call, not once here, so they follow the language
    // and the messages the model has at that moment. Without a model they are empty.
    return std::make_unique<UpdateController>(UpdateController::Setup::forApplication([guard] {
        if (!guard)
            return DodiZavudiKit::UpdateNoticeTexts{};
        const QString language =
            DodiZavudiKit::FallbackTexts::language(guard->launchCache().appLocale(), guard->preferredLanguages());
        return DodiZavudiKit::UpdateNoticeTexts::make(guard->messages(), language, guard->appName());
    }));
}

// Shows the incoming-file window and hands the files to the model. The controller is made for the
// model of the first call and reused by later ones, so further files arrive in the same window.
QWidget* ShellWindows::openIncoming(CoreModel& model, const QList<QUrl>& files)
{
    if (!m_incoming) {
        QPointer<CoreModel> guard(&model);
        m_incoming = std::make_unique<IncomingFileWindowController>(
            IncomingFileSource::of(model),
            [guard] {
                // The Apple Health page, where the inbox folder is chosen; opening settings ends the hold.
                if (guard && guard->openSettings)
                    guard->openSettings(DodiZavudiUI::SettingsSection::apple);
            },
            [&model](QWidget* content) -> QWidget* { return new SurfaceChoiceRoot(model, content); });
    }
    QPointer<IncomingFileWindowController> incoming(m_incoming.get());
    // Set again on each call. The guarded pointer turns the callback into a no-op once the
    // controller is gone, since the model may keep it longer than this factory lives.
    model.setOnIncomingAbandoned([incoming] {
        if (incoming)
            incoming->close();
    });
    // The status begins and the window is shown before the files are added, so the window is
    // already there when the task starts to report.
    model.incomingStatus().begin();
    incoming->show();
    BramwickUI::startTask(model.addIncoming(files));
    // Checked again because starting the task may have run code that ended the controller; the
    // caller must be ready for null.
    return incoming ? incoming->window() : nullptr;
}

void ShellWindows::backupDialog(CoreModel& model, Backup kind)
{
    // Every kind other than create leads to restore.
    BramwickUI::startTask(kind == Backup::create ? BackupDialogs::create(model) : BackupDialogs::restore(model));
}

} // namespace DodiZavudiApp

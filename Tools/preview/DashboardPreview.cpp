// The interim window of the dashboard until the application's own window shows it: starts the bundled
// stand-in core, builds the dashboard store over the core's backend and shows the dashboard content,
// with the window pages beside it. Run from the build's bundle folder.
//
//   dashboard-preview [--dark] [--surface neutral|graphite|clear] [--page sleep] [--size 1200x900]
//                     [--grab file.png] [--data folder]
#include "DodiZavudiKit/Core/Client/CoreClient.h"
#include "DodiZavudiKit/Core/Client/CoreDashboardBackend.h"
#include "DodiZavudiKit/Core/CoreProcess.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardContent.h"
#include "DodiZavudiUI/Dashboard/Page/InterimPageBar.h"
#include "BramwickUI/StartTask.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/KeyboardInputTracker.h"
#include "Platform/Appearance.h"
#include "Platform/Defaults.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

using namespace DodiZavudiKit;
using namespace DodiZavudiUI;
using namespace std::chrono_literals;

namespace {

// Members are destroyed from the last to the first: the window and its widgets go before the store
// they show, the store before the backend and defaults it was given, and the scratch folder after
// the process.
struct Preview {
    QCommandLineParser arguments;
    QTemporaryDir scratch;
    QString folder;
    std::unique_ptr<CoreProcess> process;
    std::unique_ptr<CoreDashboardBackend> backend;
    std::unique_ptr<Platform::Defaults> defaults;
    std::unique_ptr<DashboardStore> store;
    QWidget window;
    // Borrowed: the window owns the widget once it is in the layout.
    DashboardContent* content = nullptr;
};

// Finds the core relative to the executable, not the working directory, and keeps its user and app
// data in separate subfolders.
CoreLaunch launch(const QString& folder)
{
    const QString core = QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/core");
    CoreLaunch result;
    result.nodeURL = core + QStringLiteral("/node");
    result.scriptURL = core + QStringLiteral("/lumo-health-core.mjs");
    result.userData = folder + QStringLiteral("/user");
    result.appData = folder + QStringLiteral("/app");
    result.systemLocale = QStringLiteral("en-US");
    result.appVersion = QStringLiteral("1.0.0");
    return result;
}

// The reference must hold across each co_await; main keeps preview alive until the event loop has
// ended.
QCoro::Task<> run(Preview& preview)
{
    std::shared_ptr<RPCConnection> connection = co_await preview.process->start();
    // The store takes its messages in the constructor, so they are fetched before it is built.
    const Messages messages = co_await CoreClient(connection).messages(QStringLiteral("en"));
    preview.store = std::make_unique<DashboardStore>(*preview.backend, true, messages, QStringLiteral("Lumo Health"),
                                                     *preview.defaults);
    // A fresh folder starts without data: the demo fills it.
    co_await preview.store->load();
    // The second load is needed because the first one ran before the demo data existed. A --data
    // folder that already has data skips both steps.
    if (!preview.store->view() || !preview.store->view()->hasData) {
        co_await preview.backend->startDemo(std::chrono::milliseconds(120s));
        co_await preview.store->load();
    }

    // Stays empty without --page or when the value names no page; the overview is then shown.
    std::optional<DashboardPageID> page;
    if (preview.arguments.isSet(QStringLiteral("page")))
        page = fromRaw<DashboardPageID>(preview.arguments.value(QStringLiteral("page")));
    DashboardContentOptions options;
    // The preview has no settings window, so a request for one does nothing.
    options.showSettings = [](std::optional<SettingsSection>) {};
    options.page = page.value_or(DashboardPageID::overview);
    // Reads preview.content when a page is picked, not now: the pointer is set one line further
    // down.
    options.onSelectPage = [&preview](DashboardPageID target) { preview.content->setPage(target); };
    preview.content = new DashboardContent(*preview.store, std::move(options));
    // The cast holds because main gives the window a QHBoxLayout before it starts this task.
    auto* layout = static_cast<QHBoxLayout*>(preview.window.layout());
    layout->addWidget(interimPageBar([&preview](DashboardPageID target) { preview.content->setPage(target); }));
    // Stretch 1 gives the content the width the page bar leaves over.
    layout->addWidget(preview.content, 1);

    if (preview.arguments.isSet(QStringLiteral("grab"))) {
        const QString file = preview.arguments.value(QStringLiteral("grab"));
        // The 1.5 seconds count from here, after loading, and give the content time to lay out and
        // draw. With the window as context, the timer does not fire once the window is gone.
        QTimer::singleShot(1500, &preview.window, [&preview, file] {
            preview.window.grab().save(file);
            QCoreApplication::quit();
        });
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Built after the application, since it holds a QWidget, and so destroyed before it.
    Preview preview;
    QCommandLineParser& arguments = preview.arguments;
    arguments.addOptions({{QStringLiteral("dark"), QStringLiteral("Draws the dark appearance.")},
                          {QStringLiteral("surface"), QStringLiteral("The dark window surface."), QStringLiteral("surface")},
                          {QStringLiteral("page"), QStringLiteral("The window page to start on."), QStringLiteral("page")},
                          {QStringLiteral("size"), QStringLiteral("The window size, WxH."), QStringLiteral("size")},
                          {QStringLiteral("grab"), QStringLiteral("Saves the window as a PNG and quits."), QStringLiteral("file")},
                          {QStringLiteral("data"), QStringLiteral("The core's data folder (else a new one)."), QStringLiteral("folder")}});
    arguments.addHelpOption();
    // Ends the program here on --help or an unknown option, before folders are made or the core is
    // started.
    arguments.process(app);

    preview.folder = arguments.isSet(QStringLiteral("data")) ? arguments.value(QStringLiteral("data")) : preview.scratch.path();
    QDir().mkpath(preview.folder + QStringLiteral("/user"));
    QDir().mkpath(preview.folder + QStringLiteral("/app"));
    preview.defaults = std::make_unique<Platform::Defaults>(preview.folder + QStringLiteral("/defaults.json"));
    preview.process = std::make_unique<CoreProcess>(launch(preview.folder), 3, 60, QStringLiteral("preview"));
    preview.backend = std::make_unique<CoreDashboardBackend>(CoreDashboardBackend::forProcess(*preview.process));

    Platform::AppearanceState appearance = Platform::Appearance::shared().state();
    // Set either way, so without --dark the preview asks for the light appearance whatever the
    // current state says; the other fields keep their values.
    appearance.dark = arguments.isSet(QStringLiteral("dark"));
    Platform::Appearance::shared().setOverride(appearance);
    KeyboardInputTracker::start();

    installDashboardPaletteRoot(&preview.window);
    // A value that names no surface leaves the environment as it is.
    if (const auto surface = fromRaw<SurfaceChoice>(arguments.value(QStringLiteral("surface"))))
        Environment::install(&preview.window).set(DashboardKeys::surfaceChoice, *surface);
    auto* layout = new QHBoxLayout(&preview.window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // 1200x900 splits into two parts and is used; 1200 alone gives one part, so the window gets
    // 1300 by 900.
    const QStringList size = arguments.value(QStringLiteral("size")).split(QLatin1Char('x'));
    preview.window.resize(size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt()) : QSize(1300, 900));
    preview.window.setWindowTitle(QStringLiteral("Lumo Health — dashboard preview"));
    preview.window.show();

    // The window is already showing with an empty layout; the task adds the page bar and content
    // once the core has answered, which needs the loop below.
    BramwickUI::startTask(run(preview));
    const int status = app.exec();
    // Clears just the borrowed pointer; the widget is deleted with the window when preview goes
    // out of scope.
    preview.content = nullptr;
    return status;
}

// From the application delegate's creation to the "main" window's first paint (launch through the
// delegate: single instance, link host, core start, window), beside a bare widget's show to first paint.
// Both in one running QApplication, offscreen, in a fresh home.
#include "BenchmarkMain.h"
#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Shell/AppDelegate.h"
#include "DodiZavudiApp/Shell/MainScene.h"
#include "DodiZavudiApp/Shell/ShellWindows.h"

#include "Platform/DayChange.h"
#include "Platform/SleepWake.h"
#include "TestSupport/ManualSleepWake.h"
#include "TestSupport/ManualTimeZoneSource.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/TestPaths.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

using namespace std::chrono_literals;

namespace {

// Notes, application-wide, the first paint of a widget that `matches`.
class FirstPaint : public QObject {
public:
    // The filter sits on qApp, so a QApplication must exist, and it sees events for objects that
    // are created later, such as a window the launch has yet to make.
    explicit FirstPaint(std::function<bool(QObject*)> matches) : m_matches(std::move(matches))
    {
        qApp->installEventFilter(this);
    }
    // Never reset: a watcher serves one measurement, and each iteration creates its own.
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The type is tested first, so `matches` runs for paint events only. The filter runs
        // before the widget handles the event, so the flag is set just ahead of the actual
        // drawing.
        if (event->type() == QEvent::Paint && m_matches(watched))
            painted = true;
        // The base class returns false, which lets the event go on to the widget; returning true
        // here would swallow the paint.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QObject*)> m_matches;
};

void BM_BareWidgetFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        // Started before the widget is constructed, so construction, sizing and show all count
        // towards the time.
        QElapsedTimer timer;
        timer.start();
        QWidget window;
        // Declared after the window it refers to, so it is destroyed first and never compares
        // against a dead widget.
        FirstPaint watcher([&](QObject* watched) { return watched == &window; });
        window.resize(1200, 680);
        window.show();
        TestSupport::waitUntil([&] { return watcher.painted; }, 10s);
        // Manual time is given in seconds: 25,000,000 ns becomes 0.025, which the report shows as
        // 25 ms.
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_BareWidgetFirstPaint)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_DelegateLaunchToFirstMainPaint(benchmark::State& state)
{
    for (auto _ : state) {
        // A new folder for each launch keeps saved defaults and data of one iteration out of the
        // next. It is declared first, so it is removed last, after the objects that use its paths.
        QTemporaryDir home;
        Platform::Defaults defaults(home.filePath(QStringLiteral("defaults.json")));
        Platform::ManualTimeZoneSource zones;
        Platform::ManualSleepWake wake;
        Platform::DayChange dayChange{Platform::Clock::system(), zones, wake};
        Platform::Appearance appearance{defaults};
        DodiZavudiApp::CoreModel::Setup setup;
        setup.identity = DodiZavudiKit::AppIdentity{QStringLiteral("Lumo Health"), QStringLiteral("ch.bench.health")};
        setup.environment = QProcessEnvironment();
        setup.standardRoot = home.filePath(QStringLiteral("support"));
        setup.resourceFolder = TestSupport::bundleDir() + QStringLiteral("/Resources");
        setup.preferredLanguages = {QStringLiteral("en-US")};
        // Setup takes plain pointers to the locals above, which therefore have to outlive the
        // delegate that owns the model; declaring them earlier in the loop body ensures that.
        setup.defaults = &defaults;
        setup.timeZones = &zones;
        setup.wake = &wake;
        setup.dayChange = &dayChange;
        setup.appearance = &appearance;
        setup.adjustLaunch = [](DodiZavudiKit::CoreLaunch& launch) {
            launch.dataKey = [] {
                return DodiZavudiKit::KeyLaunchPlan::Decision::start(
                    Platform::SecretBytes::copyOf(QByteArray(32, 'k')));
            };
        };
        // Declared before the delegate, which gets its address through the services, so it is
        // destroyed after it.
        DodiZavudiApp::ShellWindows windows;
        DodiZavudiApp::AppDelegate::Services services;
        services.windows = &windows;
        services.home = home.filePath(QStringLiteral("home"));
        services.instanceFolder = home.filePath(QStringLiteral("run"));
        services.defaults = &defaults;
        // Does nothing when called, so the loop carries on in this process.
        services.endRun = [] {};

        // The delegate creates the window, so there is no pointer to compare with beforehand; the
        // scene lookup recognises it instead. Watched objects that are not widgets cast to null
        // and are passed over.
        FirstPaint watcher([](QObject* watched) {
            auto* widget = qobject_cast<QWidget*>(watched);
            return widget && DodiZavudiApp::MainScene::of(widget) != nullptr;
        });
        // All the setup above stays outside the measurement; building the core model and the
        // delegate is inside it.
        QElapsedTimer timer;
        timer.start();
        DodiZavudiApp::AppDelegate delegate(std::make_unique<DodiZavudiApp::CoreModel>(std::move(setup)),
                                            std::move(services));
        delegate.willFinishLaunching();
        delegate.didFinishLaunching();
        TestSupport::waitUntil([&] { return watcher.painted; }, 10s);
        state.SetIterationTime(timer.nsecsElapsed() / 1e9);
        // Stops the core after the time is recorded, so shutdown is not counted, and before the
        // delegate and the temporary home go away at the end of the loop body.
        TestSupport::runTask(delegate.model().process().stop(), 10s);
    }
}
BENCHMARK(BM_DelegateLaunchToFirstMainPaint)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Floors::runBenchmarks(argc, argv);
    return 0;
}

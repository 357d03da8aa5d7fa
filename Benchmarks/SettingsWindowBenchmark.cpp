// The settings window over the stand-in core: showing it until the General page is painted, the first
// time and again, and each page switch, beside a bare window's show to first paint; the profile page
// until the core's profile is in, beside the core's own "profile.get".
#include "BenchmarkMain.h"
#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Settings/SettingsDetail.h"
#include "DodiZavudiApp/Settings/SettingsWindow.h"
#include "TestSupport/CoreModelHome.h"
#include "TestSupport/RunTask.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace DodiZavudiKit;
using namespace DodiZavudiApp;
using namespace std::chrono_literals;
using DodiZavudiUI::SettingsSection;

namespace {

struct Home : TestSupport::CoreModelHome {
    std::unique_ptr<CoreModel> model;

    // Starts the model and returns only when the settings store, its snapshot and the profile are
    // there. The benchmarks rely on this when they use settings() without a check.
    Home() : CoreModelHome(Platform::Clock::system())
    {
        model = std::make_unique<CoreModel>(standInSetup());
        TestSupport::runTask(model->start(), 60s);
        // The order matters: settings() can still be null while the model starts, so it is tested
        // before anything is read through it.
        if (!TestSupport::waitUntil(
                [&] { return model->settings() && model->settings()->snapshot() && model->settings()->profile(); },
                60s))
            qFatal("no settings store within 60 s");
    }
    // Runs before the model member is destroyed, so the process is stopped while its model still
    // exists.
    ~Home() { TestSupport::runTask(model->process().stop(), 10s); }

    // Each call makes a new window. It refers to this Home's model and defaults, so it must not
    // outlive the Home.
    std::unique_ptr<SettingsWindow> window()
    {
        SettingsWindow::Options options;
        options.defaults = &defaults;
        return std::make_unique<SettingsWindow>(
            *model, [] {}, std::move(options));
    }
};

// Made on first use and then shared by the benchmarks. They call it before their loops, so
// starting the core is not in the timings.
Home& home()
{
    static Home shared;
    return shared;
}

double msSince(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6; }

// Shows the window and paints it once, as its first frame.
void showAndPaint(QWidget& window)
{
    // The same size for all windows, so their times can be compared. Processing events handles
    // what show() has queued, and grab() paints at once instead of waiting for a later paint
    // event.
    window.resize(720, 560);
    window.show();
    QCoreApplication::processEvents();
    window.grab();
}

// Sorts the caller's list in place and needs at least one time. Ten times give index 5, the upper
// of the two middle ones.
void report(benchmark::State& state, std::vector<double>& ms)
{
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
}

void BM_ShowGeneralPageFirstTime(benchmark::State& state)
{
    // Chosen before a window exists, so each one opens on this page and no switch is timed.
    home().model->setSettingsSection(SettingsSection::allgemein);
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer elapsed;
        elapsed.start();
        // Building the window counts too. Its destruction at the end of the iteration comes after
        // the time is taken.
        auto window = home().window();
        showAndPaint(*window);
        ms.push_back(msSince(elapsed));
    }
    report(state, ms);
}

void BM_ShowGeneralPageAgain(benchmark::State& state)
{
    home().model->setSettingsSection(SettingsSection::allgemein);
    auto window = home().window();
    showAndPaint(*window);
    std::vector<double> ms;
    for (auto _ : state) {
        // Hiding, and the events that follow from it, are done before the timer starts, so only
        // the new show and paint count.
        window->hide();
        QCoreApplication::processEvents();
        QElapsedTimer elapsed;
        elapsed.start();
        showAndPaint(*window);
        ms.push_back(msSince(elapsed));
    }
    report(state, ms);
}

void BM_SwitchPage(benchmark::State& state)
{
    // The benchmark's argument is used as the section's number, so the range in the registration
    // below must fit the enum.
    const auto section = SettingsSection(state.range(0));
    auto window = home().window();
    showAndPaint(*window);
    std::vector<double> ms;
    for (auto _ : state) {
        // Goes back to the same page before each timing, so each switch has the same starting
        // point. If the argument is that page itself, nothing changes and the time is that of a
        // plain repaint.
        home().model->setSettingsSection(SettingsSection::allgemein);
        QCoreApplication::processEvents();
        QElapsedTimer elapsed;
        elapsed.start();
        home().model->setSettingsSection(section);
        QCoreApplication::processEvents();
        window->grab();
        ms.push_back(msSince(elapsed));
    }
    state.SetLabel(DodiZavudiUI::SettingsSections::rawValue(section).toStdString());
    report(state, ms);
}

// The baseline for the show times: an empty widget goes through the same showAndPaint, with its
// construction timed as well.
void BM_BareWindowShow(benchmark::State& state)
{
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer elapsed;
        elapsed.start();
        QWidget window;
        showAndPaint(window);
        ms.push_back(msSince(elapsed));
    }
    report(state, ms);
}

void BM_ProfilePageUntilProfile(benchmark::State& state)
{
    auto window = home().window();
    showAndPaint(*window);
    SettingsStore& store = *home().model->settings();
    std::vector<double> ms;
    for (auto _ : state) {
        // Leaves the profile page outside the timing, so that the timed part shows it anew each
        // time.
        home().model->setSettingsSection(SettingsSection::allgemein);
        QCoreApplication::processEvents();
        QElapsedTimer elapsed;
        elapsed.start();
        // The page asks for the profile as it shows; the time runs until that answer is in and painted.
        home().model->setSettingsSection(SettingsSection::profil);
        TestSupport::runTask(store.reloadProfile(), 10s);
        window->grab();
        ms.push_back(msSince(elapsed));
    }
    report(state, ms);
}

// Makes the same reload without a window; the profile page's time above this one is what showing
// and painting add.
void BM_CoreProfileGet(benchmark::State& state)
{
    SettingsStore& store = *home().model->settings();
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer elapsed;
        elapsed.start();
        TestSupport::runTask(store.reloadProfile(), 10s);
        ms.push_back(msSince(elapsed));
    }
    report(state, ms);
}

BENCHMARK(BM_ShowGeneralPageFirstTime)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ShowGeneralPageAgain)->Unit(benchmark::kMillisecond)->Iterations(20);
// Sixteen runs, one per section number from 0 to 15, each with ten switches.
BENCHMARK(BM_SwitchPage)->Unit(benchmark::kMillisecond)->Iterations(10)->DenseRange(0, 15);
BENCHMARK(BM_BareWindowShow)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ProfilePageUntilProfile)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CoreProfileGet)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    // Must exist before the first widget. The shared Home is made later still, inside the first
    // benchmark that asks for it.
    QApplication app(argc, argv);
    Floors::runBenchmarks(argc, argv);
    return 0;
}

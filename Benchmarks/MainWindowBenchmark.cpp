// The real app driven through its UI probe, over the stand-in core's ten years of demo data: start to
// the first painted dashboard beside the stand-in core alone (its ready plus its first dashboard answer),
// and a sidebar click to the painted page beside painting that page again unchanged.
#include "../Tests/EndToEnd/AppUnderProbe.h"

#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double mark(AppUnderProbe& app, const char* name)
{
    const auto marks = app.ask({{QStringLiteral("cmd"), QStringLiteral("marks")}});
    return marks ? marks->value(QStringLiteral("marks")).toObject().value(QLatin1String(name)).toDouble(-1) : -1;
}

bool waitForDashboard(AppUnderProbe& app)
{
    return app.waitFor([](const QJsonObject& state, const QJsonObject& marks) {
        return marks.contains(QStringLiteral("firstDashboardPainted")) && state.value(QStringLiteral("shown")) == QLatin1String("page");
    }, 90s);
}

void BM_StartToFirstDashboardPainted(benchmark::State& state)
{
    std::vector<double> painted, answered;
    for (auto _ : state) {
        AppUnderProbe app(AppUnderProbe::Look::light);
        if (!app.start() || !waitForDashboard(app)) {
            state.SkipWithError("the app showed no dashboard");
            return;
        }
        painted.push_back(mark(app, "firstDashboardPainted"));
        answered.push_back(mark(app, "firstAnswer"));
        app.quit();
    }
    state.counters["painted_ms"] = median(painted);
    state.counters["first_answer_ms"] = median(answered);
}
BENCHMARK(BM_StartToFirstDashboardPainted)->Iterations(3)->Unit(benchmark::kMillisecond);

// The floor: the stand-in core under the supervisor, to its ready event and one dashboard answer.
void BM_StandInReadyAndFirstView(benchmark::State& state)
{
    std::vector<double> ready, viewed;
    for (auto _ : state) {
        QElapsedTimer elapsed;
        elapsed.start();
        TestSupport::StandInCore core;
        core.start();
        ready.push_back(double(elapsed.nsecsElapsed()) / 1e6);
        TestSupport::runTask(core.backend->startDemo(std::chrono::seconds(60)), 60s);
        QElapsedTimer view;
        view.start();
        TestSupport::runTask(core.backend->dashboardWithWidgets(14, std::nullopt, false, true, std::chrono::seconds(60)), 60s);
        viewed.push_back(double(view.nsecsElapsed()) / 1e6);
    }
    state.counters["ready_ms"] = median(ready);
    state.counters["first_view_ms"] = median(viewed);
    state.counters["ready_plus_view_ms"] = median(ready) + median(viewed);
}
BENCHMARK(BM_StandInReadyAndFirstView)->Iterations(3)->Unit(benchmark::kMillisecond);

struct PageRow {
    const char* page;
    const char* nameKey;
};
constexpr PageRow rows[] = {
    {"overview", "macos.family.page.overview"}, {"sleep", "health.layout.section.sleep"},
    {"body", "health.layout.section.body"},     {"activity", "health.layout.section.activity"},
    {"vitals", "health.layout.section.vitals"}, {"workout", "macos.family.page.workout"},
};

bool showPage(AppUnderProbe& app, const PageRow& row)
{
    const QString name = AppUnderProbe::pageName(QLatin1String(row.nameKey));
    const auto clicked = app.ask({{QStringLiteral("cmd"), QStringLiteral("click")}, {QStringLiteral("name"), name},
                                  {QStringLiteral("role"), QStringLiteral("listItem")}});
    return clicked && clicked->value(QStringLiteral("ok")).toBool() &&
           app.waitFor([&](const QJsonObject& state, const QJsonObject&) {
               return state.value(QStringLiteral("paintedPage")) == QLatin1String(row.page);
           }, 20s);
}

// Click on a sidebar row to that page painted, from the row before it; beside a repaint of it unchanged.
void BM_ClickToPagePainted(benchmark::State& state)
{
    AppUnderProbe app(AppUnderProbe::Look::light);
    if (!app.start() || !waitForDashboard(app)) {
        state.SkipWithError("the app showed no dashboard");
        return;
    }
    const PageRow& target = rows[state.range(0)];
    const PageRow& before = rows[(state.range(0) + 1) % std::size(rows)];
    std::vector<double> clicks, repaints;
    for (auto _ : state) {
        if (!showPage(app, before) || !showPage(app, target)) {
            state.SkipWithError("a page did not show");
            break;
        }
        clicks.push_back(mark(app, "lastPagePaint") - mark(app, "lastClick"));
        const auto repaint = app.ask({{QStringLiteral("cmd"), QStringLiteral("repaint")}});
        repaints.push_back(repaint ? repaint->value(QStringLiteral("ms")).toDouble() : -1);
    }
    state.SetLabel(target.page);
    state.counters["click_to_painted_ms"] = median(clicks);
    state.counters["repaint_ms"] = median(repaints);
    app.quit();
}
BENCHMARK(BM_ClickToPagePainted)->DenseRange(0, 5)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // A private home, as the tests have; each app run makes its own inside it.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("TMPDIR", QFile::encodeName(home.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

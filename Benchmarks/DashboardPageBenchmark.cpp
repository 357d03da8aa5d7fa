// The dashboard page as the user waits for it: a new answer applied to a shown page (its cards kept)
// and the page painted at 1200 x 3000, and one scroll step painted; beside them QPainter drawing 12
// bare polylines of a year each on the same area, as the floor of what a frame costs here.
#include "BenchmarkMain.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardContent.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "BramwickUI/Layout/PinnedScrollArea.h"

#include "TestSupport/FakeDashboardBackend.h"
#include "Platform/Defaults.h"
#include "TestSupport/TestPaths.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace DodiZavudiKit;
using namespace DodiZavudiUI;

namespace {

QString recorded(const QString& name)
{
    QFile file(TestSupport::fixturesDir() + QStringLiteral("/dashboard/") + name);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// A shown overview page over a store whose answers the benchmark gives.
struct ShownPage {
    QTemporaryDir folder;
    Platform::Defaults defaults{folder.filePath(QStringLiteral("defaults.json"))};
    TestSupport::FakeDashboardBackend backend;
    std::unique_ptr<DashboardStore> store;
    QWidget window;
    DashboardContent* content = nullptr;
    QImage canvas{1200, 3000, QImage::Format_ARGB32_Premultiplied};

    ShownPage()
    {
        backend.always(QStringLiteral("units.get"), UnitsState());
        store = std::make_unique<DashboardStore>(backend, true, Messages(), QStringLiteral("Lumo Health"), defaults,
                                                 [] { return MacUnitDefaults(); });
        installDashboardPaletteRoot(&window);
        window.resize(1200, 3000);
        DashboardContentOptions options;
        options.showSettings = [](auto) {};
        options.page = DashboardPageID::overview;
        content = new DashboardContent(*store, std::move(options), &window);
        content->resize(window.size());
        TestSupport::FakeDashboardBackend::answerJSON(
            backend.call(QStringLiteral("settings.get")),
            QStringLiteral(R"({"resolvedAppLocale":"en","appearance":"system","localePreference":"system",)"
                           R"("sharedStoreState":"ok","welcomed":true,"hasMeasurements":true})"));
        answer(recorded(QStringLiteral("overview-14.json")));
        window.show();
        settle();
    }

    void answer(const QString& json)
    {
        auto task = store->load();
        TestSupport::FakeDashboardBackend::answerJSON(backend.last(QStringLiteral("dashboard.view")), json);
    }
    static void settle()
    {
        for (int turn = 0; turn < 8; ++turn)
            QCoreApplication::processEvents();
    }
    void paint()
    {
        canvas.fill(Qt::transparent);
        window.render(&canvas);
    }
};

void NewAnswerAppliedAndPainted(benchmark::State& state)
{
    ShownPage page;
    const QString answers[] = {recorded(QStringLiteral("overview-14-compared.json")),
                               recorded(QStringLiteral("overview-14.json"))};
    int next = 0;
    for (auto _ : state) {
        page.answer(answers[next++ % 2]);
        ShownPage::settle();
        page.paint();
    }
}
BENCHMARK(NewAnswerAppliedAndPainted)->Unit(benchmark::kMillisecond);

void ScrollStepPainted(benchmark::State& state)
{
    ShownPage page;
    QScrollBar* bar = page.content->page()->scrollArea()->verticalScrollBar();
    page.window.resize(1200, 1000);
    page.content->resize(1200, 1000);
    ShownPage::settle();
    int step = 0;
    for (auto _ : state) {
        bar->setValue((step++ % 20) * 40);
        page.paint();
    }
}
BENCHMARK(ScrollStepPainted)->Unit(benchmark::kMillisecond);

void TwelveBarePolylines(benchmark::State& state)
{
    QImage canvas(1200, 3000, QImage::Format_ARGB32_Premultiplied);
    QList<QPolygonF> lines;
    for (int line = 0; line < 12; ++line) {
        QPolygonF points;
        for (int day = 0; day < 365; ++day)
            points << QPointF(day * 1200.0 / 365, 250 * line + 100 + 80 * std::sin(day * 0.1 + line));
        lines << points;
    }
    for (auto _ : state) {
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::darkCyan, 1.5));
        for (const QPolygonF& points : std::as_const(lines))
            painter.drawPolyline(points);
    }
}
BENCHMARK(TwelveBarePolylines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Floors::runBenchmarks(argc, argv);
    return 0;
}

// The day table over ten years (3,653 rows) as the user waits for it: an answer applied and the card
// painted, and one scroll step of its rows painted; beside them the same for a table of 8 rows, the
// floor of what the card costs.
#include "BenchmarkMain.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Dashboard/Cards/DayTableCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include "Platform/Defaults.h"
#include "TestSupport/FakeDashboardBackend.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace DodiZavudiKit;
using namespace DodiZavudiUI;

namespace {

// A dashboard answer holding only a day table of that many days; the variant changes every step count.
QString answer(int days, int variant)
{
    QStringList rows;
    const QDate last(2026, 12, 17);
    for (int i = 0; i < days; ++i) {
        // Rows run backwards from the fixed last day, so row 0 is 2026-12-17 and row 1 is
        // 2026-12-16, and every run builds the same text.
        const QString day = last.addDays(-i).toString(Qt::ISODate);
        // Step counts stay within 4000 to 12999. Row 0 has 4000 in variant 0 and 4001 in variant
        // 1; row 244 wraps, as 244 * 37 = 9028 leaves 28, giving 4028 and 4029.
        const int steps = 4000 + (i * 37 + variant) % 9000;
        // Each arg() call fills every place of the lowest marker left, so the chain must keep the
        // order day, minutes, steps, pulse. The hours are the same in every row, so the minutes
        // alone serve as the sort value for sleep.
        rows.append(
            QStringLiteral(R"({"day":"%1","label":"%1","cells":[{"key":"day","text":"%1","sort":"%1"},)"
                                   R"({"key":"sleep","text":"7 h %2 min","sort":%2},{"key":"steps","text":"%3","sort":%3},)"
                                   R"({"key":"restingHr","text":"%4 bpm","sort":%4}],"workoutsShort":"Run"})")
                               .arg(day)
                               .arg(i % 60)
                               .arg(steps)
                               .arg(50 + i % 15));
    }
    return QStringLiteral(R"({"title":"T","subtitle":"S","days":%1,"ranges":[],"demo":false,"canSync":true,"hasData":true,)"
                          R"("kpis":[],"sections":[{"id":"dayTable","title":"Day table","subtitle":"newest first",)"
                          R"("columns":[{"key":"day","label":"Day","sortable":true},{"key":"sleep","label":"Sleep","sortable":true},)"
                          R"({"key":"steps","label":"Steps","sortable":true},{"key":"restingHr","label":"Resting","sortable":true},)"
                          R"({"key":"workouts","label":"Workouts","sortable":false}],"rows":[%2]}]})")
            .arg(days)
            .arg(rows.join(QLatin1Char(',')));
}

// Members are destroyed from the last to the first: the window goes first and deletes the card,
// its child, while the store and backend the card was built on still exist.
struct ShownTable {
    QTemporaryDir folder;
    Platform::Defaults defaults{folder.filePath(QStringLiteral("defaults.json"))};
    TestSupport::FakeDashboardBackend backend;
    std::unique_ptr<DashboardStore> store;
    QWidget window;
    DayTableCard* card = nullptr;
    QImage canvas{900, 420, QImage::Format_ARGB32_Premultiplied};
    QString answers[2];

    explicit ShownTable(int days)
    {
        backend.always(QStringLiteral("units.get"), UnitsState());
        store = std::make_unique<DashboardStore>(
            backend, true, Messages(), QStringLiteral("Lumo Health"), defaults, [] { return MacUnitDefaults(); });
        installDashboardPaletteRoot(&window);
        window.resize(900, 420);
        // Both answers are built here, so that composing thousands of rows stays out of the timed
        // loops.
        answers[0] = answer(days, 0);
        answers[1] = answer(days, 1);
        // The card's constructor takes the first section of the store's view, so an answer must be
        // in the store before the card is made.
        apply(0);
        card = new DayTableCard(*store, *store->view()->sections.front().as<DayTableSection>(), &window);
        card->setGeometry(0, 0, 900, 420);
        window.show();
        settle();
    }

    // Until the store holds the answer: a long answer is decoded away from the main thread.
    void apply(int variant)
    {
        // The load has to come first: it sends the request that last() then picks out to be
        // answered.
        auto task = store->load();
        TestSupport::FakeDashboardBackend::answerJSON(backend.last(QStringLiteral("dashboard.view")), answers[variant]);
        while (store->loading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    static void settle()
    {
        // Handling an event can post further ones, such as layout or repaint requests, so one turn
        // could leave work queued.
        for (int turn = 0; turn < 4; ++turn)
            QCoreApplication::processEvents();
    }
    void paint()
    {
        // The image is reused, so the previous frame is cleared; otherwise partly transparent
        // pixels would blend with it.
        canvas.fill(Qt::transparent);
        window.render(&canvas);
    }
};

void AnswerToFirstPaint(benchmark::State& state)
{
    ShownTable table(int(state.range(0)));
    int next = 0;
    for (auto _ : state) {
        // The constructor applied variant 0, so the count starts with 1 and goes 1, 0, 1, 0: each
        // iteration brings step counts that differ from those shown.
        table.apply(++next % 2);
        table.card->setTable(*table.store->view()->sections.front().as<DayTableSection>());
        ShownTable::settle();
        table.paint();
    }
}
BENCHMARK(AnswerToFirstPaint)->Arg(8)->Arg(3653)->Unit(benchmark::kMillisecond);

void ScrollStepPainted(benchmark::State& state)
{
    ShownTable table(int(state.range(0)));
    QScrollBar* bar = table.card->grid()->rows()->verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        // Positions run 0, 29, 58 up to 49 * 29 = 1421, then jump back to 0. The bar clamps values
        // beyond its maximum, so a short table may stay put and merely be repainted.
        bar->setValue((step++ % 50) * 29);
        table.paint();
    }
}
BENCHMARK(ScrollStepPainted)->Arg(8)->Arg(3653)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while the application object is constructed, so this must be
    // set before; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Floors::runBenchmarks(argc, argv);
    return 0;
}

// Frames of the kit's tile board and sortable table: a drag step, an unchanged repaint and all tiles
// arriving at once on a 24-tile board at 1200 points (a frame at 60 Hz is 16.7 ms), and a header click on ten years of
// daily rows to the first painted frame, a scroll step, beside the bare stable sort of the keys.
#include "BenchmarkMain.h"
#include "BramwickUI/AnimationClock.h"
#include "BramwickUI/Board/EditTile.h"
#include "BramwickUI/Board/SortTable.h"
#include "BramwickUI/Board/SortTableHeader.h"
#include "BramwickUI/Board/SortTableView.h"
#include "BramwickUI/Board/TileBoard.h"
#include "BramwickUI/Cards/Card.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUICore/Colour/BW.h"

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QScrollBar>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>

using namespace BramwickUI;
using BramwickUICore::TileLayout;

namespace {

// Takes three passes over the event loop, because delivering one layout request can post further
// events to child widgets. processEvents returns once nothing is pending, so a pass without work
// costs little.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// QWidget::render draws the widget and its children before it returns, so the frame is complete
// when the timing ends. The static image is allocated once and keeps its old pixels. It is as
// large as Board's ground, and Table's 1100 by 800 fits inside it.
void paint(QWidget* widget)
{
    static QImage image(QSize(1200, 2000), QImage::Format_ARGB32_Premultiplied);
    widget->render(&image);
}

// The board is a child of `ground`, which deletes it, so `board` is a plain pointer that nobody
// else may delete. `tiles` is kept so that a benchmark can empty the board and fill it again with
// the same specs.
struct Board {
    QWidget ground;
    TileBoard* board;
    QStringList ids;
    QList<TileSpec> tiles;

    Board()
    {
        for (int i = 0; i < 24; ++i) {
            ids.append(QStringLiteral("tile%1").arg(i));
            // The last argument is true for tiles 6, 13 and 20 and false for the other 21.
            tiles.append(TileSpec::make(ids.back(), QStringLiteral("Tile %1").arg(i), i % 7 == 6));
        }
        TileLabels labels{"Hidden", "Hide", "Show", "Drag", "Nothing", "Resize", [](int n, int total) {
                              return QStringLiteral("%1 of %2").arg(n).arg(total);
                          }};
        board = new TileBoard(
            tiles, TileLayout::standard(ids, {}), true, 330, 16, labels, true, true,
            [](const QString& id) {
                auto* card = new Card(true, QMargins(16, 14, 16, 14));
                card->contentLayout()->addWidget(
                    new CSSText(id, {15, QFont::DemiBold, 1.5, 0}, ColorSource(BramwickUICore::BW::bone())));
                card->setMinimumHeight(120);
                return static_cast<QWidget*>(card);
            },
            &ground);
        auto* column = new QVBoxLayout(&ground);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(board);
        // The stretch takes the height left over below the board, so the tiles are not pulled out
        // to fill all 2000 points.
        column->addStretch();
        ground.resize(1200, 2000);
        ground.show();
        // The first layout happens here, before any benchmark loop starts, so it is not part of
        // the figures.
        settle();
    }
};

// The drag starts once and stays open through all iterations, so each one measures a step within a
// running drag and not its start.
void BM_BoardDragStep(benchmark::State& state)
{
    Board b;
    b.board->startDrag(b.ids[0]);
    int target = 1;
    for (auto _ : state) {
        // What entering another tile does: the move onto it, the relayout, the frame.
        TileLayout next = b.board->tileLayout();
        next.move(b.ids[0], b.ids[target]);
        b.board->setTileLayout(next);
        settle();
        paint(&b.ground);
        // Runs through 1 to 23 and back: 1 gives 2, 22 gives 23, and 23 gives 1. It never reaches
        // 0, the dragged tile itself.
        target = target % 23 + 1;
    }
}
BENCHMARK(BM_BoardDragStep)->Unit(benchmark::kMillisecond);

void BM_BoardRepaintUnchanged(benchmark::State& state)
{
    Board b;
    for (auto _ : state)
        paint(&b.ground);
}
BENCHMARK(BM_BoardRepaintUnchanged)->Unit(benchmark::kMillisecond);

// What the app's first answer does to its shown, still empty board: all tiles arrive at once, to the
// board laid out and painted.
void BM_BoardTilesArriveAtOnce(benchmark::State& state)
{
    // One board serves all iterations. It is emptied and settled while the timer is paused, so
    // removing the old tiles is not counted.
    Board b;
    for (auto _ : state) {
        state.PauseTiming();
        b.board->setTiles({});
        settle();
        state.ResumeTiming();
        b.board->setTiles(b.tiles);
        settle();
        paint(&b.ground);
    }
}
BENCHMARK(BM_BoardTilesArriveAtOnce)->Unit(benchmark::kMillisecond);

// The value columns read `values` through the captured `this`, so a Table must stay where it was
// built and must not be copied or moved.
struct Table {
    // Ten years from 2016-01-01 with the leap days of 2016, 2020 and 2024: 3650 + 3. The last row,
    // 3652, is 2025-12-31.
    static constexpr int days = 3653;
    QWidget ground;
    SortTable* table;
    QList<double> values;

    Table()
    {
        // Scatters the values without randomness, so each run sorts the same data: rows 0 to 3 get
        // 0, 7919, 15838 and 757. 7919 shares no factor with 23000, so no value repeats within the
        // 3653 rows.
        for (int i = 0; i < days; ++i)
            values.append(double((i * 7919) % 23000));
        const QDate first(2016, 1, 1);
        QList<BWColumn> columns;
        columns.append(BWColumn::sorted<QDateTime>(
            "day", "Day", 110, Qt::AlignLeft, [first](int row) { return first.addDays(row).startOfDay(Qt::UTC); },
            [first](int row) { return first.addDays(row).toString(Qt::ISODate); }));
        // The six columns share one list, each shifted by 31 rows more than the one before, so
        // each sorts into another order. The remainder wraps the end: row 3652 of v5 reads index
        // 3807 % 3653 = 154.
        for (int c = 0; c < 6; ++c)
            columns.append(BWColumn::sorted<double>(
                QStringLiteral("v%1").arg(c),
                               QStringLiteral("Value %1").arg(c), 90, Qt::AlignRight,
                                              [this, c](int row) { return values[(row + c * 31) % days]; },
                                              [this, c](int row) {
                                                  return QString::number(values[(row + c * 31) % days]);
                                              }));
        // Only two different texts, "Run" in rows 0, 3, 6 and so on, so this column has long runs
        // of equal sort keys.
        columns.append(BWColumn::sorted<QString>(
            "note", "Note", std::nullopt, Qt::AlignLeft,
            [](int row) { return row % 3 ? QStringLiteral("Walk") : QStringLiteral("Run"); },
            [](int row) { return row % 3 ? QStringLiteral("Walk") : QStringLiteral("Run"); }));
        table = new SortTable(
            columns, days, [first](int row) { return first.addDays(row).toString(Qt::ISODate); }, "", std::nullopt,
            BWTableLabels{}, QString(), {}, {}, {}, &ground);
        auto* column = new QVBoxLayout(&ground);
        column->addWidget(table);
        ground.resize(1100, 800);
        ground.show();
        settle();
    }
};

// The clicks go v1 to v5, then v0, then v1 again, so no column is clicked twice in a row.
void BM_TableHeaderClickToFrame(benchmark::State& state)
{
    Table t;
    int column = 1;
    for (auto _ : state) {
        t.table->headerCell(QStringLiteral("v%1").arg(column % 6))->click();
        settle();
        paint(&t.ground);
        ++column;
    }
}
BENCHMARK(BM_TableHeaderClickToFrame)->Unit(benchmark::kMillisecond);

void BM_TableScrollStep(benchmark::State& state)
{
    Table t;
    QScrollBar* bar = t.table->view()->verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        // Moves on by 40 and wraps at the end of the range: with a maximum of 100 the positions
        // are 0, 40, 80, 20. The lower bound of 1 avoids a remainder by zero when there is nothing
        // to scroll.
        bar->setValue((step++ * 40) % std::max(bar->maximum(), 1));
        paint(&t.ground);
    }
}
BENCHMARK(BM_TableScrollStep)->Unit(benchmark::kMillisecond);

// Sorts row numbers and leaves the keys in place, largest key first. The rows are numbered afresh
// in each iteration, since a second sort of the same list would find it already ordered; that
// numbering is part of the time.
void BM_BareStableSortOfKeys(benchmark::State& state)
{
    QList<double> keys;
    for (int i = 0; i < Table::days; ++i)
        keys.append(double((i * 7919) % 23000));
    for (auto _ : state) {
        QList<int> rows(keys.size());
        std::iota(rows.begin(), rows.end(), 0);
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return keys[a] > keys[b]; });
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_BareStableSortOfKeys)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform name while the application object is constructed, so it has to be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // One step as the user sees it land; the glide would spread it over the next frames.
    AnimationClock::shared().setInstant(true);
    Floors::runBenchmarks(argc, argv);
    return 0;
}

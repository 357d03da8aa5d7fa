/*
 * Shared data and fixture for the widget board tests. The free functions build widgets and page
 * layouts with fixed content, so a test changes just the field it is about. BoardFixture joins a
 * board store, a recording saver and a manual clock to the dashboard store of its base. A test
 * feeds an answer in through apply, edits the board, then calls settle so that the delayed save
 * arrives in the saver's list.
 */
#pragma once

#include "DodiZavudiUITests/PageTestSupport.h"

#include "DodiZavudiKit/Widgets/WidgetBoardStore.h"
#include "TestSupport/ManualClock.h"

namespace BoardTest {

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

// Stores what the board saves and answers with it at once, as the core does.
class RecordingSaver final : public WidgetLayoutSaving {
public:
    QCoro::Task<WidgetLayout> setWidgetLayout(WidgetLayout layout, QString) override
    {
        saves.append(layout);
        co_return layout;
    }
    QList<WidgetLayout> saves;
};

// Gives every point a tip, gaps included, so the two lists stay equally long. Two points read "Day
// 1" with "7 h" and "Day 2" with "8 h".
inline WidgetSpark lineSpark(QList<std::optional<double>> points)
{
    WidgetSpark spark;
    spark.points = std::move(points);
    spark.color = u"#6f6cd9"_s;
    for (qsizetype i = 0; i < spark.points.size(); ++i)
        spark.tips.append(WidgetSpark::Tip{u"Day %1"_s.arg(i + 1), u"%1 h"_s.arg(7 + i % 2)});
    return spark;
}

// Passing std::nullopt as the focus leaves the widget without one, which is how tests get a small
// card that opens nothing.
inline WidgetView small(const QString& id, const QString& page,
                        std::optional<ChartSectionID> focus = ChartSectionID::sleep)
{
    WidgetView widget;
    widget.id = id;
    widget.page = page;
    widget.group = page;
    widget.title = id;
    widget.hasData = true;
    widget.value = u"7 h 50 min"_s;
    widget.trendText = u"↑ +4 % vs previous period"_s;
    widget.trendTone = WidgetTone::good;
    widget.spark = lineSpark({0.2, std::nullopt, 0.5, 0.6, 0.9});
    if (focus)
        widget.focus = WidgetFocus{*focus, u"duration"_s};
    return widget;
}

inline WidgetView empty(const QString& id, const QString& page)
{
    WidgetView widget;
    widget.id = id;
    widget.page = page;
    widget.group = page;
    widget.title = id;
    return widget;
}

inline WidgetView large(const QString& id, const QString& page)
{
    WidgetView widget = empty(id, page);
    widget.size = WidgetSize::large;
    widget.hasData = true;
    return widget;
}

inline WidgetPageLayout pageLayout(QList<QString> order, QList<QString> hidden = {})
{
    return {std::move(order), std::move(hidden), std::nullopt, std::nullopt};
}

// A widget-board store with its saves recorded, beside a dashboard store over the fake backend that
// speaks the recorded English texts (the board's own keys show as themselves).
class BoardFixture : public UITest::PageFixture {
protected:
    // The base set-up goes first, because store belongs to the base and has to exist before the
    // board is hung on it.
    void SetUp() override
    {
        PageFixture::SetUp();
        store->setWidgetBoard(&board);
    }

    void apply(QList<WidgetView> widgets, QHash<QString, WidgetPageLayout> pages)
    {
        board.apply(std::move(widgets), WidgetLayout{1, std::move(pages)});
    }

    // The save the debounce lets through.
    void settle()
    {
        clock.advance(WidgetBoardStore::defaultDebounce);
        QCoreApplication::processEvents();
    }

    // The clock and the saver stand before the board, since its constructor takes both and members
    // are built in this order and destroyed in reverse.
    Platform::ManualClock clock;
    RecordingSaver saver;
    WidgetBoardStore board{saver, u"test-origin"_s, WidgetBoardStore::defaultDebounce, clock};
};

} // namespace BoardTest

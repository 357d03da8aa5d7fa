// Renders every chart kind, from answers recorded from the stand-in core and from tabs that use every
// mark, in light and dark at ratio 1 and 2 to PNGs under the build folder, to look at them.
#include "DodiZavudiUITests/Dashboard/Charts/ChartTestTabs.h"
#include "DodiZavudiUITests/UITestSupport.h"

#include "DodiZavudiUI/Dashboard/Charts/SeriesChart.h"
#include "DodiZavudiUI/Dashboard/Charts/TypeBars.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using namespace ChartTest;

namespace {

// Tests hand render() a factory and not a finished widget, since a fresh one is built for each
// look.
class ChartRenderTest : public UITest::DashboardFixture {
protected:
    // Draws the widget made by `make` into a PNG per look and ratio; `hover` points the pointer first.
    void render(const QString& name, const std::function<QWidget*(QWidget*)>& make, std::optional<QPointF> hover = {})
    {
        for (const bool dark : {false, true}) {
            // The look is pinned before the host and the widget exist, so both are built with its
            // palette.
            pin({.dark = dark});
            UITest::Host host(QSize(460, 360));
            auto* layout = new QVBoxLayout(&host.window);
            QWidget* made = make(&host.window);
            layout->addWidget(made);
            host.show();
            if (hover) {
                // Sent after the host is shown, when the layout has given the widget its place and
                // mapToGlobal has a window to work from. No button is held, so it reads as plain
                // hovering.
                QMouseEvent move(QEvent::MouseMove, *hover, made->mapToGlobal(*hover), Qt::NoButton, Qt::NoButton,
                                 Qt::NoModifier);
                QCoreApplication::sendEvent(made, &move);
            }
            // Several rounds, because handling one posted event, such as a layout request, can
            // post another. The capture should come after they have settled.
            for (int turn = 0; turn < 4; ++turn)
                QCoreApplication::processEvents();
            for (const int ratio : {1, 2}) {
                // The pixel size grows with the ratio while drawing coordinates stay logical: 460
                // by 360 becomes 920 by 720 at ratio 2.
                QImage image(host.window.size() * ratio, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(ratio);
                // DrawChildren alone leaves out the window's own background, so the card colour is
                // laid down first. It also serves as the blank that the check below compares
                // against.
                image.fill(paletteOf(made).card);
                host.window.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
                const QString file = QStringLiteral("%1/chart-%2-%3@%4x.png") .arg(UITest::renderFolder(), name, dark ? "dark" : "light").arg(ratio);
                EXPECT_TRUE(image.save(file)) << file.toStdString();
                bool drawn = false;
                // Looks at every third pixel each way and stops at the first that differs from the
                // card colour. This shows that something was painted, not that it is right; that
                // is left to the eye.
                for (int y = 0; y < image.height() && !drawn; y += 3)
                    for (int x = 0; x < image.width() && !drawn; x += 3)
                        drawn = image.pixelColor(x, y) != paletteOf(made).card;
                EXPECT_TRUE(drawn) << file.toStdString();
            }
        }
    }

    static std::function<QWidget*(QWidget*)> chartOf(ChartTab tab, SeriesChartOptions options = {.height = 220})
    {
        // Captures copies, so the factory can run once per look and outlive temporaries such as
        // chartOf(linesTab()).
        return [tab, options](QWidget* parent) { return new SeriesChart(tab, options, parent); };
    }
};

} // namespace

TEST_F(ChartRenderTest, RecordedTabs)
{
    const QList<ChartTab> tabs = recordedTabs(QStringLiteral("overview-14.json"));
    ASSERT_FALSE(tabs.isEmpty());
    for (const ChartTab& tab : tabs) {
        // Selects the fourth day from the end, index 10 of 14 points. With four points or fewer
        // the day stays empty.
        const QString day = tab.points.size() > 4 ? tab.points[tab.points.size() - 4].day : QString();
        render(QStringLiteral("recorded-%1").arg(tab.id), chartOf(tab, {.selectedDay = day, .height = 220}),
                              QPointF(220, 80));
    }
}

TEST_F(ChartRenderTest, RecordedFocusTabs)
{
    const auto tabs = recordedFocusTabs();
    ASSERT_FALSE(tabs.isEmpty());
    for (const auto& [name, tab] : tabs) {
        // Longer tabs are zoomed to their last 20 points: 30 points give a range from 10 to 29.
        // With 20 or fewer no window is set.
        const auto window =
            tab.pointCount() > 20
                ? std::optional(FocusRange(tab.pointCount() - 20, tab.pointCount() - 1, tab.pointCount()))
                : std::nullopt;
        render(name, [tab, window](QWidget* parent) {
            auto* column = new QWidget(parent);
            auto* layout = new QVBoxLayout(column);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(new SeriesChart(tab, {.height = 220, .window = window}, column));
            if (tab.typeBars)
                layout->addWidget(new TypeBars(*tab.typeBars, column));
            // Takes up the spare height, so the chart and bars aren't spread apart to fill the
            // window.
            layout->addStretch();
            return column;
        });
    }
}

TEST_F(ChartRenderTest, EveryMark)
{
    render(QStringLiteral("lines-bands-references"), chartOf(linesTab()), QPointF(300, 60));
    render(QStringLiteral("stacked-translucent-hidden"), chartOf(stackedTab()), QPointF(180, 120));
    render(QStringLiteral("zero-line-negative"), chartOf(balanceTab(), {.selectedDay = "d6", .height = 220}));
    const ChartTab lines = linesTab();
    // Shows the same tab as the first picture, narrowed to points 5 to 17 of its 30.
    render(QStringLiteral("zoomed"), chartOf(lines, {.height = 220, .window = FocusRange(5, 17, lines.pointCount())}));
}

TEST_F(ChartRenderTest, TypeBars)
{
    render(QStringLiteral("type-bars"), [](QWidget* parent) {
        // The third value is the bar's share of the longest: 2 h 5 min of 4 h 10 min is 0.5. The
        // rows also try a long name, a bar close to nothing and a colour that can't be parsed.
        return new TypeBars({{"Running", "4 h 10 min", 1, "#f97316"},
                             {"Cycling", "2 h 5 min", 0.5, "#14b8a6"},
                             {"Strength training and mobility work", "32 min", 0.125, "#8b5cf6"},
                             {"Swimming", "3 min", 0.01, "not a colour"}},
                            parent);
    });
}

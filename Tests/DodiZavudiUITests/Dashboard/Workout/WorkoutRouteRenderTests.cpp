// Renders the workout series chart and the route map over a fake map picture, in light and dark and
// at two widths, to PNGs under the build folder, to look at them.
#include "DodiZavudiUITests/Dashboard/Workout/RouteMapFakes.h"
#include "DodiZavudiUITests/Dashboard/Workout/WorkoutFixtures.h"
#include "DodiZavudiUITests/UITestSupport.h"

#include "DodiZavudiKit/App/Consent/OnlineConsent.h"
#include "DodiZavudiUI/Dashboard/Workout/RouteSlider.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutRouteMap.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutSeriesChart.h"
#include "Platform/Defaults.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using namespace std::chrono_literals;

namespace {

// Draws a widget inside a padded host window for each appearance. Tests supply one function that
// builds the widget and one that brings it into the state to be pictured.
class WorkoutRouteRenderTest : public UITest::DashboardFixture {
protected:
    void TearDown() override
    {
        // The consent key is in the standard defaults, so it is removed here even when a test
        // stops before its own clean-up.
        Platform::Defaults::standard().remove(DodiZavudiKit::OnlineConsent::key);
        DashboardFixture::TearDown();
    }

    // Lays out what `make` builds in a card-coloured host, lets `prepare` act on it, then saves it.
    void render(const QString& name, int width, const std::function<QWidget*(QWidget*)>& make,
                const std::function<void(QWidget*)>& prepare)
    {
        for (const bool dark : {false, true}) {
            pin({.dark = dark});
            // The fakes are declared before the host and so are destroyed after it, which keeps
            // them alive for as long as widgets may use them.
            RouteMapTest::Services fakes;
            fakes.network.report(true);
            UITest::Host host(QSize(width, 200));
            // The services go into the environment before make() runs, so a map finds the fakes
            // from the start.
            host.environment().set(RouteMapKeys::routeMapServices, fakes.services());
            auto* layout = new QVBoxLayout(&host.window);
            layout->setContentsMargins(16, 16, 16, 16);
            QWidget* made = make(&host.window);
            layout->addWidget(made);
            // The window takes the height its content needs at this width; the 200 given to the
            // host is only a starting value.
            host.window.resize(width, layout->totalHeightForWidth(width));
            host.show();
            // The widget is prepared after it is shown, because pointer positions such as the one
            // in the series test are computed from the laid-out plot width.
            prepare(made);
            // The fake clock moves on by a second, so anything waiting on it comes due without
            // real waiting. The events this leaves behind are handled before the picture is taken.
            fakes.clock.advance(1s);
            QCoreApplication::processEvents();
            // The image has twice the pixels in each direction and a matching device pixel ratio,
            // so a window 800 wide gives a sharp picture of 1600 pixels.
            QImage image(host.window.size() * 2, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(2);
            // Only the children are rendered below, without the window's own background, so the
            // card colour has to be filled in first.
            image.fill(paletteOf(made).card);
            host.window.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            const QString file = QStringLiteral("%1/workout-%2-%3-%4.png").arg(UITest::renderFolder(), name, dark ? "dark" : "light").arg(width);
            EXPECT_TRUE(image.save(file)) << file.toStdString();
        }
    }
};

} // namespace

TEST_F(WorkoutRouteRenderTest, SeriesChart)
{
    for (const int width : {1200, 800}) {
        render(
            QStringLiteral("series"), width,
                           [](QWidget* parent) { return new WorkoutSeriesChart(WorkoutFixture::series(), parent); },
                           [](QWidget* made) {
                               auto* chart = static_cast<WorkoutSeriesChart*>(made);
                               // Points at 62 percent of the plot, which starts 8 points inside
                               // the chart area. At width 1200 the plot is 1200 - 32 - 16 = 1152
                               // wide, so x is 722.24.
                               UITest::move(chart->chartArea(), {chart->plotWidth() * 0.62 + 8, 70});
                               EXPECT_TRUE(chart->tooltipRect());
                           });
        // The linked variant sets a position without a pointer, so it shows the cursor without a
        // tooltip.
        render(
            QStringLiteral("series-linked"), width,
                           [](QWidget* parent) { return new WorkoutSeriesChart(WorkoutFixture::series(), parent); },
                           [](QWidget* made) { static_cast<WorkoutSeriesChart*>(made)->setLinkedX(0.3); });
    }
}

TEST_F(WorkoutRouteRenderTest, RouteMapOverAMapPicture)
{
    // Consent is stored before the maps are built, as they have no plan without it.
    Platform::Defaults::standard().setBoolean(DodiZavudiKit::OnlineConsent::key, true);
    for (const int width : {1200, 800}) {
        const auto make = [](QWidget* parent) {
            auto* map = new WorkoutRouteMap(WorkoutFixture::route(), parent);
            map->setWorkout(QStringLiteral("run"));
            return map;
        };
        render(QStringLiteral("route"), width, make, [](QWidget* made) {
            auto* map = static_cast<WorkoutRouteMap*>(made);
            // 700 steps put the marker at 0.7 of the route, past the point where the tip changes
            // sides.
            TestSupport::widgetNamed<RouteSlider>(map, map->view().position)->step(700);
            EXPECT_TRUE(map->mapPlan());
        });
        // Nothing is prepared here, so the marker stays at the start of the route.
        render(QStringLiteral("route-start"), width, make, [](QWidget*) {});
    }
    // Taking the consent back makes the last picture show the route without a map behind it, with
    // the marker at 0.3.
    Platform::Defaults::standard().remove(DodiZavudiKit::OnlineConsent::key);
    render(
        QStringLiteral("route-nomap"), 800,
                       [](QWidget* parent) {
                           auto* map = new WorkoutRouteMap(WorkoutFixture::route(), parent);
                           map->setWorkout(QStringLiteral("run"));
                           return map;
                       },
                       [](QWidget* made) {
                           auto* map = static_cast<WorkoutRouteMap*>(made);
                           TestSupport::widgetNamed<RouteSlider>(map, map->view().position)->step(300);
                       });
}

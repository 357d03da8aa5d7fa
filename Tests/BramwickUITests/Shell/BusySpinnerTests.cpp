#include "KitTestSupport.h"

#include "BramwickUI/Shell/BusySpinner.h"
#include "BramwickUI/Shell/BusySpinnerView.h"
#include "BramwickUI/Shell/SideItem.h"
#include "TestSupport/ManualClock.h"

#include <QPainter>

using namespace BramwickUI;
using namespace std::chrono_literals;

namespace {

class BusySpinnerTest : public KitTest::KitFixture {
protected:
    void SetUp() override { pin({}, false); }

    Platform::ManualClock time;
    AnimationClock clock{time};
    QWidget owner;
};

TEST_F(BusySpinnerTest, TurnsOnceASecondWhileRunningAndRestsWhenStopped)
{
    BusySpinner spinner(&owner, clock);
    EXPECT_FALSE(spinner.isTurning());
    spinner.setRunning(true);
    EXPECT_TRUE(spinner.isTurning());
    time.advance(256ms);
    EXPECT_NEAR(spinner.angle(), 0.256 * 360, 0.5);
    time.advance(2000ms);
    EXPECT_NEAR(spinner.angle(), 0.256 * 360, 0.5) << "two whole turns later it is where it was";
    spinner.setRunning(false);
    EXPECT_FALSE(spinner.isTurning());
    EXPECT_EQ(spinner.angle(), 0);
    EXPECT_EQ(time.pendingTimers(), 0) << "a stopped spinner leaves the clock idle";
}

// Reduce Motion makes the clock instant: the ring stands still, and turns again once it is off.
TEST_F(BusySpinnerTest, StandsStillWhileTheClockIsInstant)
{
    BusySpinner spinner(&owner, clock);
    spinner.setRunning(true);
    time.advance(300ms);
    clock.setInstant(true);
    EXPECT_FALSE(spinner.isTurning());
    EXPECT_EQ(spinner.angle(), 0);
    time.advance(300ms);
    EXPECT_EQ(spinner.angle(), 0);
    clock.setInstant(false);
    EXPECT_TRUE(spinner.isTurning());

    BusySpinner startedStill(&owner, clock);
    clock.setInstant(true);
    startedStill.setRunning(true);
    EXPECT_FALSE(startedStill.isTurning());
}

TEST_F(BusySpinnerTest, PaintsARingThatMovesWithTheTurn)
{
    BusySpinner spinner(&owner, clock);
    auto drawnAt = [&] {
        QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        spinner.paint(painter, QRectF(0, 0, 24, 24), Qt::black);
        return image;
    };
    spinner.setRunning(true);
    const QImage start = drawnAt();
    time.advance(250ms);
    const QImage quarter = drawnAt();
    EXPECT_NE(start, quarter);
    // The bright quarter arc starts at twelve o'clock and moves on clockwise.
    EXPECT_GT(qAlpha(start.pixel(16, 2)), qAlpha(start.pixel(7, 2)) + 60);
    EXPECT_GT(qAlpha(quarter.pixel(21, 16)), qAlpha(quarter.pixel(21, 7)) + 60);
}

// The ring as a widget turns while shown, in the colours it reads when it paints.
TEST_F(BusySpinnerTest, TheViewTurnsWhileShownInItsColours)
{
    QColor arc = Qt::red;
    BusySpinnerView view(16, {}, [&arc](const QWidget*) -> BusySpinnerView::Colours {
        return {arc, QColor(Qt::blue)};
    });
    EXPECT_EQ(view.size(), QSize(16, 16));
    EXPECT_FALSE(view.spinner().isTurning());
    view.show();
    EXPECT_TRUE(view.spinner().isTurning());
    const auto shows = [&view](const QColor& colour) {
        const QImage image = view.grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    EXPECT_TRUE(shows(Qt::red));
    EXPECT_TRUE(shows(Qt::blue));
    arc = Qt::green;
    EXPECT_TRUE(shows(Qt::green));
    EXPECT_FALSE(shows(Qt::red));
    view.hide();
    EXPECT_FALSE(view.spinner().isTurning());
}

// A busy sidebar row turns its ring while shown, on the shared clock, and stops when hidden.
TEST_F(BusySpinnerTest, BusySideRowsTurnWhileShown)
{
    SideSelection selection{QStringLiteral("a")};
    SideItem busy("Syncing", "waveform.path.ecg", "sync", &selection, 3, std::nullopt, true);
    SideItem idle("Sleep", "moon", "sleep", &selection, 3);
    // The ring is painted by the row, so it is found as the row's object rather than as a widget.
    EXPECT_EQ(idle.findChild<BusySpinner*>(), nullptr);
    auto* ring = busy.findChild<BusySpinner*>();
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->isTurning());
    busy.show();
    EXPECT_TRUE(ring->isTurning());
    pin({}, true);
    EXPECT_FALSE(ring->isTurning()) << "Reduce Motion stills it";
    pin({}, false);
    EXPECT_TRUE(ring->isTurning());
    busy.hide();
    EXPECT_FALSE(ring->isTurning());
}

} // namespace

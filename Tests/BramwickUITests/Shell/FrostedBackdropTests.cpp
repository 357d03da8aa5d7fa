/*
 * Checks a backdrop that captures a widget's picture, blurs it on a worker thread and delivers it
 * through the event loop. The host has one hard edge between black and white, so the blur can be
 * read from a few pixels along a row. Since delivery needs the event loop, a test can look at the
 * state before the blur arrives simply by not running it.
 */
#include "KitTestSupport.h"

#include "BramwickUI/Shell/FrostedBackdrop.h"

#include <QPainter>
#include <QSignalSpy>
#include <QThreadPool>

using namespace BramwickUI;

namespace {

// Black on the left half, white on the right: the blur shows as a soft middle.
class HalfAndHalf : public QWidget {
public:
    QColor right = Qt::white;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width() / 2, height()), Qt::black);
        painter.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), right);
    }
};

class FrostedBackdropTest : public KitTest::KitFixture {
protected:
    void SetUp() override
    {
        KitTest::KitFixture::SetUp();
        host.resize(240, 80);
    }
    // Lets every blur on its way finish and deliver.
    static void drain()
    {
        // The order matters: the workers must be done before the events are processed, or a late
        // result would stay undelivered.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

    HalfAndHalf host;
    QWidget surface;
    FrostedBackdrop backdrop{&surface};
};

TEST_F(FrostedBackdropTest, BlursTheHostOffTheGuiThreadAndShowsItWhenReady)
{
    QSignalSpy ready(&backdrop, &FrostedBackdrop::ready);
    backdrop.capture(&host);
    EXPECT_FALSE(backdrop.isReady()) << "the blur arrives through the event loop, never at once";
    ASSERT_TRUE(ready.wait(5000));
    const QImage& blurred = backdrop.blurred();
    ASSERT_EQ(blurred.size(), QSize(240, 80));
    // The hard edge lies at 240 / 2 = 120. Blurred, it turns into a mid grey there, while pixels 2
    // and 237 are far enough away to stay nearly black and white.
    const int edge = qRed(blurred.pixel(120, 40));
    EXPECT_GT(edge, 60);
    EXPECT_LT(edge, 195);
    EXPECT_LT(qRed(blurred.pixel(120 - 10, 40)), edge) << "dark side darker near the edge";
    EXPECT_GT(qRed(blurred.pixel(120 + 10, 40)), edge);
    EXPECT_LT(qRed(blurred.pixel(2, 40)), 10);
    EXPECT_GT(qRed(blurred.pixel(237, 40)), 245);
}

// Until the blur arrives only the tint shows; with it the host's picture shows through the tint.
TEST_F(FrostedBackdropTest, PaintsTheTintAloneUntilTheBlurArrives)
{
    auto painted = [&] {
        QImage image(240, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        backdrop.paint(painter, QRectF(0, 0, 240, 80));
        return image;
    };
    backdrop.capture(&host);
    // No events have run since the capture, so the blur cannot have been delivered yet, even if
    // the worker has finished.
    const QImage tintOnly = painted();
    EXPECT_EQ(tintOnly.pixel(10, 40), tintOnly.pixel(230, 40));
    drain();
    ASSERT_TRUE(backdrop.isReady());
    const QImage frosted = painted();
    EXPECT_NE(frosted.pixel(10, 40), frosted.pixel(230, 40));
    EXPECT_EQ(qAlpha(frosted.pixel(10, 40)), 255) << "the picture under the tint is opaque";
}

TEST_F(FrostedBackdropTest, DropsABlurOvertakenByAClearOrANewerCapture)
{
    QSignalSpy ready(&backdrop, &FrostedBackdrop::ready);
    backdrop.capture(&host);
    backdrop.clear();
    drain();
    EXPECT_FALSE(backdrop.isReady());
    EXPECT_EQ(ready.size(), 0);

    backdrop.capture(&host);
    host.right = Qt::black;
    // Both captures are under way before either can deliver, so the single signal must belong to
    // the second.
    backdrop.capture(&host);
    drain();
    ASSERT_EQ(ready.size(), 1);
    EXPECT_LT(qRed(backdrop.blurred().pixel(237, 40)), 10) << "the newer, all-black picture";
}

} // namespace

/*
 * Takes one fade through its cases: the first symbol and a change under a hidden owner appear at
 * once, while a change under a shown owner runs on a clock advanced by hand. The drawing is judged
 * by its count of inked pixels, so the heart at the end can be compared with the one at the start.
 */
#include "BramwickUI/Motion/SymbolCrossFade.h"
#include "KitTestSupport.h"
#include "TestSupport/ManualClock.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

using namespace BramwickUI;
using namespace std::chrono_literals;

namespace {

class SymbolCrossFadeTest : public KitTest::KitFixture {
protected:
    void SetUp() override { pin({}, false); }

    // How much of the square is covered by ink.
    static int inked(const SymbolCrossFade& fade)
    {
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        fade.paint(painter, QRectF(0, 0, 40, 40), QFont::Bold, Qt::black);
        painter.end();
        // The faintest ink counts as a whole pixel, so the result is an area between 0 and 1600,
        // not a darkness.
        int count = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                count += qAlpha(image.pixel(x, y)) > 0;
        return count;
    }

    Platform::ManualClock time;
    AnimationClock clock{time};
};

} // namespace

TEST_F(SymbolCrossFadeTest, HandsOverWhileShownAndJumpsWhileHidden)
{
    QWidget owner;
    SymbolCrossFade fade(&owner, clock);
    fade.setSymbol(QStringLiteral("heart"));
    EXPECT_FALSE(fade.isRunning()) << "the first symbol just appears";
    const int heart = inked(fade);
    EXPECT_GT(heart, 0);

    fade.setSymbol(QStringLiteral("checkmark"));
    EXPECT_FALSE(fade.isRunning()) << "a hidden owner shows the new symbol at once";

    owner.show();
    fade.setSymbol(QStringLiteral("heart"));
    ASSERT_TRUE(fade.isRunning());
    time.advance(128ms);
    // Half way both are drawn, each shrunk or growing.
    EXPECT_GT(inked(fade), 0);
    fade.setSymbol(QStringLiteral("heart"));
    // A full duration follows the first 128 ms, so the fade is over even if setting the heart
    // again had restarted it.
    time.advance(SymbolCrossFade::duration);
    EXPECT_FALSE(fade.isRunning());
    EXPECT_EQ(fade.symbol(), QStringLiteral("heart"));
    EXPECT_EQ(inked(fade), heart);
}

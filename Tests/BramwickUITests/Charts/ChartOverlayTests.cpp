/*
 * Drives a ChartOverlay as a user would, through clicks, Escape and window sizes, and saves
 * pictures of it in three looks. OverlayHost builds a ground window with a chart on it, lays the
 * overlay over that and presents it, so a test starts with the overlay already up. The fixture
 * owns one such host and counts close requests through the callback it passes in. Asking to close
 * and going away are separate steps: the callback only counts, and dismiss() hides.
 */
#include "KitTestSupport.h"

#include "BramwickUI/Cards/Card.h"
#include "BramwickUI/Charts/ChartOverlay.h"
#include "BramwickUI/Charts/SmallCharts.h"
#include "BramwickUI/Controls/IconButton.h"
#include "BramwickUI/Environment.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Shell/FrostedBackdrop.h"
#include "TestSupport/AccessibleLookup.h"
#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QTest>

#include <functional>
#include <memory>

using namespace BramwickUI;
using namespace BramwickUICore;

namespace {

// A host with an overlay over it, built in the current look (the named colours are taken as built).
struct OverlayHost {
    explicit OverlayHost(std::function<void()> onClose)
    {
        Environment::install(&ground).setBramwickTheme({BW::teal(), BW::tealHover(), BW::blue(), BW::amber()});
        ground.resize(1000, 700);
        // Something under the overlay for its frosted backdrop to show.
        auto* behind = new MiniLine({{9, 4, 6, 2, 8, 3, 7, 5}, BW::orange(), std::nullopt, 6, 4.0, BW::dim()}, &ground);
        behind->setGeometry(0, 0, 1000, 700);
        chart = new MiniLine({{3, 5, 4, 8, 6, 9, 7}, BW::teal(), std::nullopt, 2, 6.0, BW::dim()});
        overlay = new ChartOverlay(
            &ground, QStringLiteral("Herzfrequenz"), {{7, QStringLiteral("7 T")},
                                                       {30, QStringLiteral("30 T")}, {365, QStringLiteral("1 J")}}, 30,
                                                       QStringLiteral("Schließen"), std::move(onClose), chart,
                                                                      new QLabel(QStringLiteral("Ruhepuls 52")));
        // A child widget becomes visible only with its window, so the ground is shown before the
        // overlay is presented.
        ground.show();
        overlay->present();
    }

    QWidget ground;
    MiniLine* chart = nullptr;
    ChartOverlay* overlay = nullptr;
};

// The card the overlay lays over its host, its one card of its own.
Card* card(QWidget* overlay) { return overlay->findChild<Card*>(QString(), Qt::FindDirectChildrenOnly); }

class ChartOverlayFixture : public KitTest::KitFixture {
protected:
    int closes = 0;
    // Member order matters: closes is set before the host whose callback increments it, and the
    // host exists before the three members below read from it.
    std::unique_ptr<OverlayHost> host = std::make_unique<OverlayHost>([this] { ++closes; });
    QWidget& ground = host->ground;
    MiniLine* chart = host->chart;
    ChartOverlay* overlay = host->overlay;
};

TEST_F(ChartOverlayFixture, ClosesOnBackdropButtonAndEscapeButNotOnTheCard)
{
    EXPECT_TRUE(overlay->isVisible());
    // The 1000 by 700 ground less 40 on each side leaves 920 by 620.
    EXPECT_EQ(card(overlay)->geometry(), QRect(40, 40, 920, 620)) << "40-point margins below 1180 wide";
    KitTest::click(card(overlay), QPointF(200, 200));
    KitTest::click(chart, QPointF(10, 10));
    EXPECT_EQ(closes, 0);
    KitTest::click(overlay, QPointF(10, 10));
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(overlay->isVisible()) << "the caller decides when it goes";
    auto* close = TestSupport::widgetNamed<IconButton>(overlay, QStringLiteral("Schließen"), QAccessible::Button);
    ASSERT_TRUE(close);
    close->click();
    EXPECT_EQ(closes, 2);
    // The key goes to the ground and not to the overlay, so the window has to be active first.
    ground.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ground));
    QTest::keyClick(&ground, Qt::Key_Escape);
    EXPECT_EQ(closes, 3);

    overlay->dismiss();
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(ChartOverlayFixture, WideWindowsCentreACappedCardAndTheChartGetsItsMinimum)
{
    ground.resize(1600, 900);
    // 1600 less the 1100 wide card leaves 500, so 250 on each side; the height is 900 less two
    // margins of 40.
    EXPECT_EQ(card(overlay)->geometry(), QRect(250, 40, 1100, 820));
    EXPECT_GE(chart->minimumHeight(), 320);
    // 1180 is where cap and margins meet: 1100 + 2 × 40.
    EXPECT_EQ(ChartOverlay::cardRect({1180, 800}).width(), 1100);
}

TEST_F(ChartOverlayFixture, FadesInAndOutOnTheClock)
{
    // The fixture has already presented the overlay, so it is taken down and presented again under
    // the new pin, where a fade is expected.
    overlay->dismiss();
    pin({}, false);
    overlay->present();
    auto* effect = static_cast<QGraphicsOpacityEffect*>(overlay->graphicsEffect());
    EXPECT_LT(effect->opacity(), 1) << "starts transparent";
    QTest::qWait(400);
    EXPECT_DOUBLE_EQ(effect->opacity(), 1);
    overlay->dismiss();
    QTest::qWait(400);
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(ChartOverlayFixture, RendersInEveryLook)
{
    const QString folder = QDir(TestSupport::bundleDir()).absoluteFilePath(QStringLiteral("../kit-charts"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const auto& [name, family, dark] : {std::tuple{"legacy", false, true}, std::tuple{"family-light", true, false},
                                             std::tuple{"family-dark", true, true}}) {
        BW::setFamilyAppearance(family);
        pin(Platform::AppearanceState{dark, false, true, false});
        OverlayHost look([] {});
        // The picture is taken once the backdrop reports ready, with five seconds allowed for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return look.overlay->findChild<FrostedBackdrop*>()->isReady(); }, 5000));
        QImage image(look.ground.size(), QImage::Format_ARGB32);
        image.fill(resolved(BW::page(), &look.ground));
        look.ground.render(&image);
        // Gives names such as ChartOverlay-family-dark-@1x.png, one picture for each look.
        EXPECT_TRUE(image.save(QStringLiteral("%1/ChartOverlay-%2-@1x.png").arg(folder, QLatin1String(name))));
    }
}

} // namespace

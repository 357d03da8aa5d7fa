/*
 * Checks the focus ring's colour and the layer that draws it. The colour is compared with three
 * surfaces in the light and the dark look; the layer is tested on a focused control that a child
 * covers completely, by its visibility, its place and a painted pixel.
 */
#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/FocusRingColor.h"
#include "BramwickUI/FocusRingLayer.h"
#include "BramwickUICore/Colour/FocusRingContrast.h"
#include "KitTestSupport.h"

#include <QApplication>
#include <QVBoxLayout>

using BramwickUICore::FocusRingContrast;
namespace Tokens = BramwickTokens::FamilyTokens;

namespace {

using FocusRingColor = KitTest::KitFixture;

// In both looks the kit's ring stands out from every surface a control sits on.
TEST_F(FocusRingColor, StandsOutFromTheWindowCardAndSidebarInBothLooks)
{
    for (const bool dark : {false, true}) {
        Platform::AppearanceState state;
        state.dark = dark;
        // The look has to be set before the colours are read, as ring and surface are both
        // resolved for it.
        pin(state);
        QWidget control;
        const QColor ring = BramwickUI::focusRingColor(&control);
        for (const auto* surface : {&Tokens::surface, &Tokens::card, &Tokens::sidebar}) {
            const QColor behind = BramwickUI::tokenColor(*surface, &control);
            EXPECT_GE(FocusRingContrast::ratio(ring, behind), FocusRingContrast::minimum)
                << (dark ? "dark " : "light ") << behind.name().toStdString();
        }
    }
}

// A control whose content covers it: the ring layer shows above the content while it has focus only.
TEST_F(FocusRingColor, TheLayerShowsAboveCoveringContentWhileFocused)
{
    QWidget window;
    auto* control = new QWidget(&window);
    control->setFocusPolicy(Qt::TabFocus);
    control->setGeometry(10, 10, 120, 60);
    auto* cover = new QWidget(control);
    // The cover paints its own background over the whole control, so a ring drawn by the control
    // itself would be hidden.
    cover->setAutoFillBackground(true);
    cover->setGeometry(control->rect());
    auto* layer = new BramwickUI::FocusRingLayer(
        control,
        [](const QRectF& bounds) {
            QPainterPath path;
            path.addRect(bounds);
            return path;
        },
        [] { return QColor(Qt::red); }, 2);
    // A second widget that takes focus, so that it can leave the control later.
    auto* other = new QWidget(&window);
    other->setFocusPolicy(Qt::TabFocus);
    window.show();
    // A widget gets the keyboard focus only in the active window, so the window is activated
    // before setFocus.
    QApplication::setActiveWindow(&window);
    control->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(layer->geometry(), control->rect());
    // The layer fills the same rectangle as the cover, yet childAt has to pass over it.
    EXPECT_EQ(control->childAt(QPoint(0, 0)), cover) << "clicks go through the layer";
    const QImage drawn = control->grab().toImage();
    // This is the left edge at half the height of 60; without the layer the cover's background
    // would be here.
    EXPECT_EQ(drawn.pixelColor(0, 30), QColor(Qt::red));
    other->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(layer->isVisible());
}

} // namespace

/*
 * Renders the window surface over magenta and again over green, and fails if the two pictures
 * differ anywhere. Each case lays a card over the content in another way, from plainly opaque to
 * partly scrolled off. The cards go into the content first; the surface is then built from that
 * content, sized to the window and shown before the pictures are taken.
 */
#include "UITestSupport.h"

#include "DodiZavudiUI/Components/Dimming.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardContent.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;

namespace {

class WindowSurfaceTest : public UITest::DashboardFixture {};

// The window surface rendered onto a canvas of one colour.
QImage renderedOver(QWidget& surface, const QColor& canvas)
{
    QImage image(surface.size(), QImage::Format_ARGB32_Premultiplied);
    // A pixel that the surface misses, or covers with a see-through colour, keeps some of this
    // canvas, so the fill has to come before the render.
    image.fill(canvas);
    surface.render(&image);
    return image;
}

} // namespace

// The surface leaves out what the cards paint over wholly; whatever the cards are, no pixel of the
// window may keep what was there before it painted.
TEST_F(WindowSurfaceTest, PaintsAllOfTheWindowWhateverCardsLieOverIt)
{
    struct Case {
        const char* name;
        std::function<void(QWidget& content)> addCards;
    };
    auto cardAt = [](QWidget& content, const QRect& place, std::optional<QColor> fill = std::nullopt) {
        auto* card = new DashboardCardSurface(new QWidget, std::move(fill), 12, &content);
        card->setGeometry(place);
        return card;
    };
    const Case cases[] = {
        {"an opaque card", [&](QWidget& content) { cardAt(content, QRect(20, 40, 300, 200)); }},
        {"a card of a see-through fill",
         [&](QWidget& content) { cardAt(content, QRect(20, 40, 300, 200), QColor(0, 0, 255, 128)); }},
        {"a dimmed card", [&](QWidget& content) { setDimmed(cardAt(content, QRect(20, 40, 300, 200)), true); }},
        {"a card in a dimmed column",
         [&](QWidget& content) {
             auto* column = new QWidget(&content);
             // The column starts 30 down and its card 10 further, so the card lies at (20, 40) as
             // in the first cases.
             column->setGeometry(0, 30, 400, 300);
             cardAt(*column, QRect(20, 10, 300, 200));
             setDimmed(column, true);
         }},
        {"a hidden card", [&](QWidget& content) { cardAt(content, QRect(20, 40, 300, 200))->hide(); }},
        {"a card of a window of its own",
         [&](QWidget& content) {
             // The Qt::Window flag makes this a top-level window although content is its parent,
             // so its card does not lie over the surface.
             auto* other = new QWidget(&content, Qt::Window);
             other->resize(400, 360);
             cardAt(*other, QRect(20, 40, 300, 200));
             other->show();
         }},
        {"a card half scrolled away",
         [&](QWidget& content) {
             auto* scroll = new QScrollArea(&content);
             scroll->setFrameShape(QFrame::NoFrame);
             scroll->viewport()->setAutoFillBackground(false);
             scroll->setGeometry(0, 100, 400, 150);
             auto* inner = new QWidget;
             inner->setAutoFillBackground(false);
             inner->resize(380, 600);
             cardAt(*inner, QRect(20, 0, 300, 200));
             scroll->setWidget(inner);
             // The bar gets its range from the inner widget; before setWidget the value would be
             // cut to 0. At 100 the upper half of the 200 tall card is out of view.
             scroll->verticalScrollBar()->setValue(100);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UITest::Host host(QSize(400, 360));
        auto* content = new QWidget;
        c.addCards(*content);
        auto* surface = new WindowSurface(content, &host.window);
        surface->resize(host.window.size());
        host.show();
        const QImage overMagenta = renderedOver(*surface, Qt::magenta);
        EXPECT_TRUE(overMagenta == renderedOver(*surface, Qt::green));
        // The window's own colour shows beside the cards, below the drag strip.
        EXPECT_EQ(overMagenta.pixelColor(380, 350), paletteOf(surface).bg);
    }
}

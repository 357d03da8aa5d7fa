// Info popups: their placement, the button a click hits, and the ways the one popup closes.
#include "DodiZavudiUITests/UITestSupport.h"

#include "DodiZavudiUI/Components/InfoButton.h"
#include "DodiZavudiUI/Components/InfoPopupLayer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using Alignment = InfoPopupGeometry::Alignment;

TEST(InfoPopupGeometryTest, WidthAndOrigin)
{
    EXPECT_DOUBLE_EQ(InfoPopupGeometry::width({400, 300}), 288);
    EXPECT_DOUBLE_EQ(InfoPopupGeometry::width({500, 300}), 352);
    const QSizeF window(500, 400);
    const QSizeF box(200, 100);
    struct Case {
        const char* name;
        QRectF button;
        Alignment alignment;
        QPointF origin;
    };
    const Case cases[] = {
        {"below, leading", {40, 40, 16, 16}, Alignment::leading, {40, 62}},
        {"below, trailing", {240, 40, 16, 16}, Alignment::trailing, {56, 62}},
        {"above near the bottom", {40, 300, 16, 16}, Alignment::leading, {40, 194}},
        {"kept inside on the right", {450, 40, 16, 16}, Alignment::leading, {292, 62}},
        {"kept inside on the left", {2, 40, 16, 16}, Alignment::trailing, {8, 62}},
        {"no room either way", {40, 60, 16, 300}, Alignment::leading, {40, 8}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InfoPopupGeometry::origin(c.button, box, c.alignment, window), c.origin) << c.name;
}

TEST(InfoPopupGeometryTest, HitAndVisibleFrames)
{
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    const QList<QPair<QUuid, QRectF>> frames{{a, {0, 0, 20, 20}}, {b, {10, 0, 20, 20}}};
    EXPECT_EQ(InfoPopupGeometry::hit({5, 5}, frames), a);
    EXPECT_EQ(InfoPopupGeometry::hit({25, 5}, frames), b);
    EXPECT_EQ(InfoPopupGeometry::hit({15, 10}, frames), a); // equally near: the first registered
    EXPECT_EQ(InfoPopupGeometry::hit({30, 20}, frames), b); // edges count
    EXPECT_EQ(InfoPopupGeometry::hit({31, 5}, frames), std::nullopt);
    EXPECT_EQ(InfoPopupGeometry::visibleFrame({0, 0, 20, 20}, {10, 10, 50, 50}), QRectF(10, 10, 10, 10));
    EXPECT_EQ(InfoPopupGeometry::visibleFrame({0, 0, 20, 20}, {20, 0, 50, 50}), std::nullopt);
    EXPECT_EQ(InfoPopupGeometry::visibleFrame({0, 0, 20, 20}, {40, 40, 5, 5}), std::nullopt);
}

namespace {

class InfoPopupTest : public UITest::DashboardFixture {
protected:
    InfoPopupTest()
    {
        content = new QWidget(&host.window);
        content->setGeometry(host.window.rect());
        first = button(content, {20, 20}, "First");
        second = button(content, {200, 20}, "Second");
        scrolled = new QWidget(content);
        scrolled->setGeometry(0, 100, 500, 300);
        BramwickUI::Environment::install(scrolled).set(ComponentKeys::infoButtonsClipped, true);
        clip = new InfoButtonsClipArea(content);
        clip->setGeometry(0, 150, 500, 250);
        hiddenByHeader = button(scrolled, {20, 10}, "Under the header"); // at y 110, above the clip
        layer = new InfoPopupLayer(&host.window);
        host.show();
    }

    InfoButton* button(QWidget* parent, QPoint at, const QString& title)
    {
        auto* made = new InfoButton({title, QStringLiteral("Body"), QStringLiteral("Source")}, title,
                                    Alignment::leading, parent);
        made->move(at);
        return made;
    }

    void click(QPointF at)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, layer->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(layer, &press);
    }

    static QPointF centre(const QWidget* widget) { return QRectF(widget->geometry()).center() + widget->parentWidget()->pos(); }

    std::optional<QString> openTitle() const
    {
        const auto& open = layer->controller().open();
        return open ? std::optional(open->help.title) : std::nullopt;
    }

    UITest::Host host{QSize(500, 400)};
    QWidget* content = nullptr;
    QWidget* scrolled = nullptr;
    InfoButtonsClipArea* clip = nullptr;
    InfoButton* first = nullptr;
    InfoButton* second = nullptr;
    InfoButton* hiddenByHeader = nullptr;
    InfoPopupLayer* layer = nullptr;
};

} // namespace

TEST_F(InfoPopupTest, TapsBesideThePopup)
{
    first->toggle();
    EXPECT_EQ(openTitle(), QStringLiteral("First"));
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(layer->popupFrame().width(), 352);

    click(centre(first)); // its own button: closed
    EXPECT_EQ(openTitle(), std::nullopt);
    EXPECT_FALSE(layer->isVisible());

    first->toggle();
    click(centre(second)); // another button: open in one click
    EXPECT_EQ(openTitle(), QStringLiteral("Second"));

    click(centre(hiddenByHeader)); // outside the clip area: nothing hit
    EXPECT_EQ(openTitle(), std::nullopt);

    second->toggle();
    click(layer->popupFrame().center()); // on the box: stays
    EXPECT_EQ(openTitle(), QStringLiteral("Second"));
    layer->closeWhenChanged();
    EXPECT_EQ(openTitle(), std::nullopt);
}

TEST_F(InfoPopupTest, EscapeAndWheelOnlyInItsOwnWindow)
{
    ASSERT_EQ(QApplication::activeWindow(), &host.window);
    first->toggle();
    QWidget other;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&other, &escape);
    EXPECT_EQ(openTitle(), QStringLiteral("First"));

    QWheelEvent momentum({10, 10}, {10, 10}, {}, {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::ScrollMomentum, false);
    QCoreApplication::sendEvent(content, &momentum);
    EXPECT_EQ(openTitle(), QStringLiteral("First"));
    QWheelEvent user({10, 10}, {10, 10}, {}, {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::ScrollUpdate, false);
    QCoreApplication::sendEvent(content, &user);
    EXPECT_EQ(openTitle(), std::nullopt);

    first->toggle();
    QKeyEvent own(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(QCoreApplication::sendEvent(content, &own)); // swallowed by the monitor
    EXPECT_EQ(openTitle(), std::nullopt);
}

TEST_F(InfoPopupTest, AButtonGoingAwayClosesItsPopup)
{
    second->toggle();
    first->hide();
    EXPECT_EQ(openTitle(), QStringLiteral("Second"));
    second->hide();
    EXPECT_EQ(openTitle(), std::nullopt);
}

TEST_F(InfoPopupTest, RendersInLightAndDark)
{
    for (const bool dark : {false, true}) {
        pin({.dark = dark});
        QCoreApplication::processEvents();
        layer->controller().close();
        second->toggle();
        const QImage image = host.window.grab().toImage();
        const QString file = QStringLiteral("%1/info-popup-%2.png").arg(UITest::renderFolder(), dark ? "dark" : "light");
        EXPECT_TRUE(image.save(file));
        EXPECT_NE(image.pixelColor(layer->popupFrame().center().toPoint()), image.pixelColor(480, 390));
    }
}

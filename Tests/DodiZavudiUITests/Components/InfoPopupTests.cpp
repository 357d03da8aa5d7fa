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

namespace {

// Two plain buttons, a third that the clip area cuts off, and the layer that shows their one
// popup.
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
        // Set on the container, so it reaches the buttons below it: those can be hit only inside
        // the clip area, which starts at y 150. `first` and `second` lie outside this container
        // and stay clickable at y 20.
        BramwickUI::Environment::install(scrolled).set(ComponentKeys::infoButtonsClipped, true);
        clip = new InfoButtonsClipArea(content);
        clip->setGeometry(0, 150, 500, 250);
        hiddenByHeader = button(scrolled, {20, 10}, "Under the header"); // at y 110, above the clip
        // Created after `content`, because among siblings Qt stacks the later widget on top.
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

    // Sends the press straight to the layer, past Qt's own search for the widget under the
    // pointer, so the layer alone decides what was hit. The press is enough; no release follows.
    void click(QPointF at)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, layer->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(layer, &press);
    }

    // Adds the position of one parent only. That is right for children of `content`, which sits at
    // 0, 0, and of `scrolled`, directly inside it; a deeper widget would need the whole chain.
    static QPointF centre(const QWidget* widget)
    {
        return QRectF(widget->geometry()).center() + widget->parentWidget()->pos();
    }

    // Gives no value while no popup is open, so one comparison checks both that a popup is open
    // and whose it is.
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

    // The press still counts as one beside the popup, so "Second" closes and nothing opens in its
    // place.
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
    // Ends the test at once if the window is not active, as the events below are judged by the
    // window they go to.
    ASSERT_EQ(QApplication::activeWindow(), &host.window);
    first->toggle();
    QWidget other;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&other, &escape);
    EXPECT_EQ(openTitle(), QStringLiteral("First"));

    // Both wheel events scroll by the same amount and differ only in phase. Momentum is the tail
    // of an earlier gesture and leaves the popup open; ScrollUpdate is a movement by the user and
    // closes it.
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
    // Hiding a button that does not own the open popup changes nothing.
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
        // The popup of the light pass is still open in the dark one, and toggling its button would
        // then close it instead of opening it.
        layer->controller().close();
        second->toggle();
        const QImage image = host.window.grab().toImage();
        const QString file =
            QStringLiteral("%1/info-popup-%2.png").arg(UITest::renderFolder(), dark ? "dark" : "light");
        EXPECT_TRUE(image.save(file));
        // The far corner samples the ground, from which the box has to stand out. Both points are
        // image pixels and match widget coordinates at a pixel ratio of 1.
        EXPECT_NE(image.pixelColor(layer->popupFrame().center().toPoint()), image.pixelColor(480, 390));
    }
}

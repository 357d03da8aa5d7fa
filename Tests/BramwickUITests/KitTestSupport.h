#pragma once

#include "BramwickUICore/Colour/BW.h"
#include "Platform/Appearance.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace KitTest {

// Real input events, delivered the way the window system would deliver them to the widget.
inline void enter(QWidget* w, QPointF at)
{
    QEnterEvent event(at, w->mapTo(w->window(), at), w->mapToGlobal(at));
    QCoreApplication::sendEvent(w, &event);
}

inline void leave(QWidget* w)
{
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(w, &event);
}

inline void mouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, w->mapTo(w->window(), at), w->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

inline void move(QWidget* w, QPointF at, Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent event(QEvent::MouseMove, at, w->mapTo(w->window(), at), w->mapToGlobal(at), Qt::NoButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

inline void press(QWidget* w, QPointF at) { mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton); }
inline void release(QWidget* w, QPointF at) { mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton); }

inline void click(QWidget* w, QPointF at)
{
    enter(w, at);
    press(w, at);
    release(w, at);
}

inline void click(QWidget* w) { click(w, QRectF(w->rect()).center()); }

// A click at a point of `root` as the pointer makes it: on the widget drawn there, from which what it
// leaves goes on to its parents.
inline void clickAt(QWidget* root, QPoint at)
{
    QWidget* under = root->childAt(at);
    QWidget* target = under ? under : root;
    click(target, target->mapFrom(root, QPointF(at)));
}

inline void key(QWidget* w, int key, bool autoRepeat = false, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    QCoreApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
    QCoreApplication::sendEvent(w, &up);
}

// Every kit test starts in the legacy look with animations off and the appearance pinned, and ends there.
class KitFixture : public ::testing::Test {
protected:
    void SetUp() override { pin({}); }
    void TearDown() override
    {
        BramwickUICore::BW::setFamilyAppearance(false);
        Platform::Appearance::shared().setOverride(std::nullopt);
    }
    static void pin(Platform::AppearanceState state, bool reduceMotion = true)
    {
        state.reduceMotion = reduceMotion;
        Platform::Appearance::shared().setOverride(state);
    }
};

// The widget as drawn on a transparent ground, without the window's background.
inline QImage drawn(QWidget* w)
{
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

inline QColor pixel(QWidget* w, QPoint at) { return drawn(w).pixelColor(at); }

} // namespace KitTest

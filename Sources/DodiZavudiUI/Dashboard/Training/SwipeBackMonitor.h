#pragma once

#include "DodiZavudiKit/Training/SwipeBackGesture.h"

#include <QWidget>

#include <functional>

class QWheelEvent;

namespace Platform {
class Appearance;
}

namespace DodiZavudiUI {

// Turns a two-finger horizontal touchpad swipe into one back action. Linux has no system swipe
// tracking, so an application event filter reads the scroll phases of wheel events, lets the gesture
// rule decide once per gesture, sums the horizontal travel and goes back at the end when it passed
// the threshold in the back direction. Draws nothing, takes no clicks; every event it does not track
// passes on untouched. The user's setting for swiping between pages is read for every gesture, and
// turning it off ends a swipe in progress without going back.
class SwipeBackMonitor : public QWidget {
    Q_OBJECT

public:
    // Travel in logical pixels a swipe must reach to count.
    static constexpr double backDistance = 60;

    SwipeBackMonitor(QWidget* parent, Platform::Appearance& settings);

    void update(bool enabled, std::function<void()> action);
    bool enabled() const { return m_enabled; }

    // Whether the point, in the window's coordinates, lies over a view that scrolls sideways.
    static bool scrollsSideways(QPoint point, QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handle(QObject* receiver, const QWheelEvent& event);
    bool follow(QObject* receiver, const QWheelEvent& event);

    Platform::Appearance& m_settings;
    std::function<void()> m_action = [] {};
    bool m_enabled = false;
    DodiZavudiKit::SwipeBackGesture m_gesture;
    bool m_tracking = false;
    double m_travel = 0;
};

} // namespace DodiZavudiUI

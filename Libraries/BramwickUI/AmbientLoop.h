#pragma once

#include "BramwickUI/AnimationClock.h"

#include <QObject>
#include <QPointer>

#include <chrono>

namespace BramwickUI {

// An endless cycle of slow decoration (a breath, a glow) that runs only while somebody can see it: its
// widget shown, the widget's window visible and not minimised, and motion not reduced. It steps at a
// few frames a second, which is all a slow swell needs. Out of sight it pauses and later goes on where
// it stood; under reduce motion it rests at 0.
class AmbientLoop : public QObject {
    Q_OBJECT

public:
    static constexpr int framesPerSecond = 15;

    AmbientLoop(QWidget* widget, std::chrono::milliseconds cycle, AnimationClock& clock = AnimationClock::shared());

    // Runs after every step and when the loop starts or stops.
    void setOnStep(std::function<void()> action) { m_onStep = std::move(action); }
    bool isRunning() const { return m_loop.isRunning(); }
    // Progress 0...1 through the cycle.
    qreal value() const { return m_loop.value(); }
    const AnimationClock& clock() const { return m_loop.clock(); }
    // Starts or stops the loop as the widget's visibility, its window and the clock now say.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool seen() const;
    void watchWindow();

    QWidget* m_widget;
    std::chrono::milliseconds m_cycle;
    Animation m_loop;
    std::function<void()> m_onStep;
    QPointer<QWidget> m_window;
};

} // namespace BramwickUI

#pragma once

#include "BramwickUI/AnimationClock.h"

#include <QObject>

#include <chrono>

class QColor;
class QPainter;
class QRectF;
class QWidget;

namespace BramwickUI {

// A mini indeterminate progress ring, painted by its owner: while running it turns once a second on the
// kit's animation clock and repaints the owner; with the clock instant (Reduce Motion) it stands still.
class BusySpinner : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds turn{1000};

    explicit BusySpinner(QWidget* owner, AnimationClock& clock = AnimationClock::shared());

    // Owners run it while they are shown, so a hidden row keeps the clock idle.
    void setRunning(bool on);
    bool isTurning() const { return m_turn.isRunning(); }
    // Degrees clockwise from the resting position.
    qreal angle() const { return m_turn.isRunning() ? m_turn.value() * 360 : 0; }

    void paint(QPainter& painter, const QRectF& box, const QColor& color) const;

private:
    void apply();

    QWidget* m_owner;
    Animation m_turn;
    bool m_running = false;
};

} // namespace BramwickUI

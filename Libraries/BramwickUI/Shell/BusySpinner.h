#pragma once

#include "BramwickUI/AnimationClock.h"

#include <QObject>

#include <chrono>

class QColor;
class QPainter;
class QRectF;
class QWidget;

namespace BramwickUI {

// A mini indeterminate progress ring, painted by its owner: while running it turns on the kit's
// animation clock and repaints the owner; with the clock instant (Reduce Motion) it stands still. The
// turn's phase is read from the clock, so rings shown at different moments turn in step.
class BusySpinner : public QObject {
    Q_OBJECT

public:
    // How the ring is drawn: a track around the box and a quarter arc on it.
    struct Look {
        std::chrono::milliseconds turn{1000};
        qreal lineWidth = 1.6;
        // From the box's edge to the middle of the ring's line.
        qreal inset = 1;
        Qt::PenCapStyle cap = Qt::RoundCap;
        // Degrees clockwise from three o'clock where the arc starts at rest.
        qreal restAngle = -90;
        // The track's opacity as a share of the arc colour's.
        qreal trackOpacity = 0.25;
    };

    explicit BusySpinner(QWidget* owner, AnimationClock& clock = AnimationClock::shared());
    BusySpinner(QWidget* owner, Look look, AnimationClock& clock = AnimationClock::shared());

    const Look& look() const { return m_look; }
    // Owners run it while they are shown, so a hidden row keeps the clock idle.
    void setRunning(bool on);
    bool isTurning() const { return m_turn.isRunning(); }
    // Degrees clockwise turned from the resting position.
    qreal angle() const { return m_turn.isRunning() ? m_turn.value() * 360 : 0; }

    // The track in the arc colour at the look's track opacity.
    void paint(QPainter& painter, const QRectF& box, const QColor& color) const;
    void paint(QPainter& painter, const QRectF& box, const QColor& color, const QColor& track) const;

private:
    void apply();

    QWidget* m_owner;
    Look m_look;
    Animation m_turn;
    bool m_running = false;
};

} // namespace BramwickUI

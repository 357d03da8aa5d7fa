/*
 * Draws a turning arc over a fainter ring for an owner widget, which calls paint() and is asked to
 * update at each animation step. The wish to run is held apart from the animation itself, so
 * apply() can reconcile the two whenever the wish or the clock's instant mode changes.
 */
#include "BramwickUI/Shell/BusySpinner.h"

#include <QPainter>
#include <QWidget>

namespace BramwickUI {

BusySpinner::BusySpinner(QWidget* owner, AnimationClock& clock) : BusySpinner(owner, Look{}, clock) {}

BusySpinner::BusySpinner(QWidget* owner, Look look, AnimationClock& clock)
    : QObject(owner), m_owner(owner), m_look(look), m_turn(clock)
{
    m_turn.setOnStep([this] { m_owner->update(); });
    connect(&clock, &AnimationClock::instantChanged, this, [this] { apply(); });
}

void BusySpinner::setRunning(bool on)
{
    if (on == m_running)
        return;
    m_running = on;
    apply();
}

void BusySpinner::apply()
{
    const bool turns = m_running && !m_turn.clock().instant();
    if (turns && !m_turn.isRunning()) {
        const auto turn = std::chrono::duration_cast<Platform::Clock::Duration>(m_look.turn);
        // The starting phase comes from the clock, not from zero: with a turn of 1000 ms and the
        // clock at 2250 ms it starts at 0.25, so spinners sharing a clock and turn time start in
        // step.
        m_turn.startLoop(m_look.turn, qreal((m_turn.clock().now() % turn).count()) / qreal(turn.count()));
    } else if (!turns) {
        m_turn.stop();
    }
    m_owner->update();
}

void BusySpinner::paint(QPainter& painter, const QRectF& box, const QColor& color) const
{
    QColor track = color;
    track.setAlphaF(color.alphaF() * m_look.trackOpacity);
    paint(painter, box, color, track);
}

void BusySpinner::paint(QPainter& painter, const QRectF& box, const QColor& color, const QColor& track) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center());
    painter.rotate(m_look.restAngle + angle());
    // The pen straddles the ring, so an inset of half the line width keeps the stroke inside the
    // box.
    const qreal radius = std::min(box.width(), box.height()) / 2 - m_look.inset;
    const QRectF ring(-radius, -radius, 2 * radius, 2 * radius);
    painter.setPen(QPen(track, m_look.lineWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(ring);
    painter.setPen(QPen(color, m_look.lineWidth, Qt::SolidLine, m_look.cap));
    // A quarter of the ring, clockwise from where it starts.
    painter.drawArc(ring, 0, -90 * 16);
    painter.restore();
}

} // namespace BramwickUI

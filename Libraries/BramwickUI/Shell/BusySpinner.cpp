#include "BramwickUI/Shell/BusySpinner.h"

#include <QPainter>
#include <QWidget>

namespace BramwickUI {

BusySpinner::BusySpinner(QWidget* owner, AnimationClock& clock) : QObject(owner), m_owner(owner), m_turn(clock)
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
    if (turns && !m_turn.isRunning())
        m_turn.startLoop(turn);
    else if (!turns)
        m_turn.stop();
    m_owner->update();
}

void BusySpinner::paint(QPainter& painter, const QRectF& box, const QColor& color) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center());
    painter.rotate(angle());
    const qreal radius = std::min(box.width(), box.height()) / 2 - 1;
    QColor track = color;
    track.setAlphaF(color.alphaF() * 0.25);
    const QRectF ring(-radius, -radius, 2 * radius, 2 * radius);
    painter.setPen(QPen(track, 1.6));
    painter.drawEllipse(ring);
    painter.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap));
    // A quarter turn of the ring, starting at twelve o'clock.
    painter.drawArc(ring, 90 * 16, -90 * 16);
    painter.restore();
}

} // namespace BramwickUI

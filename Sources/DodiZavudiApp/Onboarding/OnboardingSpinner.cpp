#include "DodiZavudiApp/Onboarding/OnboardingSpinner.h"

#include <QPainter>

namespace DodiZavudiApp {

using namespace std::chrono_literals;

OnboardingSpinner::OnboardingSpinner(int size, QWidget* parent) : QWidget(parent)
{
    setFixedSize(size, size);
    setAccessibleName(QStringLiteral("progress"));
}

void OnboardingSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    turn();
}

void OnboardingSpinner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_timer.cancel();
}

void OnboardingSpinner::turn()
{
    m_timer.cancel();
    m_timer = Platform::Clock::system().schedule(50ms, [this] {
        m_angle = (m_angle + 30) % 360;
        update();
        turn();
    });
}

void OnboardingSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal pen = std::max(1.5, width() / 8.0);
    const QRectF ring = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    painter.setPen(QPen(QColor(255, 255, 255, 40), pen));
    painter.drawEllipse(ring);
    painter.setPen(QPen(QColor(255, 255, 255, 200), pen, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(ring, -m_angle * 16, 100 * 16);
}

} // namespace DodiZavudiApp

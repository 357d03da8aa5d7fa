#include "DodiZavudiApp/Onboarding/OnboardingSpinner.h"

#include "BramwickUI/Shell/BusySpinner.h"

#include <QPainter>

namespace DodiZavudiApp {

OnboardingSpinner::OnboardingSpinner(int size, QWidget* parent)
    : QWidget(parent), m_spinner(new BramwickUI::BusySpinner(this))
{
    setFixedSize(size, size);
    setAccessibleName(QStringLiteral("progress"));
}

void OnboardingSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_spinner->setRunning(true);
}

void OnboardingSpinner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_spinner->setRunning(false);
}

void OnboardingSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_spinner->paint(painter, QRectF(rect()), QColor(255, 255, 255, 200));
}

} // namespace DodiZavudiApp

#include "DodiZavudiUI/Dashboard/Spark/OpeningCard.h"

#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardFocusRing.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace DodiZavudiUI {

namespace {

// The card's content covers it edge to edge, so its ring lies on a layer above the content.
class CardFocusRing : public QWidget {
public:
    explicit CardFocusRing(QWidget* card) : QWidget(card)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const FocusRingLook look = FocusRingLook::of(DashboardFocusRingStyle::layoutControl, paletteOf(this));
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(look.color, look.width));
        const double inset = look.width / 2;
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), OpeningCard::ringRadius,
                                OpeningCard::ringRadius);
    }
};

} // namespace

OpeningCard::OpeningCard(QWidget* parent) : QWidget(parent), m_ring(new CardFocusRing(this)) {}

void OpeningCard::setOpenAction(std::function<void()> action)
{
    m_open = std::move(action);
    if (m_open) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    } else {
        unsetCursor();
        setFocusPolicy(Qt::NoFocus);
    }
}

QAccessible::Role OpeningCard::accessibleRole() const { return m_open ? QAccessible::Button : QAccessible::Grouping; }

bool OpeningCard::accessiblePress()
{
    if (!m_open)
        return false;
    m_open();
    return true;
}

bool OpeningCard::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        m_ring->setVisible(hasFocus());
        m_ring->raise();
        break;
    case QEvent::Resize: m_ring->setGeometry(rect()); break;
    default: break;
    }
    return QWidget::event(event);
}

void OpeningCard::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (m_open && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
        !(event->modifiers() & ~Qt::KeypadModifier)) {
        event->accept();
        if (!event->isAutoRepeat())
            m_open();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OpeningCard::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void OpeningCard::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click && m_open)
        m_open();
}

} // namespace DodiZavudiUI

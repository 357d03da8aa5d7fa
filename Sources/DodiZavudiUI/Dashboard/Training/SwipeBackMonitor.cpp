#include "DodiZavudiUI/Dashboard/Training/SwipeBackMonitor.h"

#include "Platform/Appearance.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWindow>

namespace DodiZavudiUI {

using DodiZavudiKit::SwipeBackGesture;

namespace {

SwipeBackGesture::Phase phaseOf(Qt::ScrollPhase phase)
{
    switch (phase) {
    case Qt::ScrollBegin:
        return SwipeBackGesture::Phase::began;
    case Qt::ScrollUpdate:
        return SwipeBackGesture::Phase::changed;
    default: // no phase (a mouse wheel), momentum and end
        return SwipeBackGesture::Phase::other;
    }
}

// A wheel's angle delta counts eighths of a degree.
constexpr double eighthsPerDegree = 8;

// Horizontal travel of the fingers, positive towards the right (the back direction), whatever the
// system's natural-scrolling setting.
double fingerTravel(const QWheelEvent& event)
{
    const double dx = event.pixelDelta().isNull() ? event.angleDelta().x() / eighthsPerDegree : event.pixelDelta().x();
    return event.inverted() ? dx : -dx;
}

QPointF deltaOf(const QWheelEvent& event)
{
    return event.pixelDelta().isNull() ? QPointF(event.angleDelta()) / eighthsPerDegree : QPointF(event.pixelDelta());
}

} // namespace

SwipeBackMonitor::SwipeBackMonitor(QWidget* parent, Platform::Appearance& settings)
    : QWidget(parent), m_settings(settings)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(0, 0);
    hide(); // neither drawn nor in the accessibility tree; the filter works regardless
    QCoreApplication::instance()->installEventFilter(this);
    // The rest of a gesture the user no longer wants as a swipe scrolls as usual.
    connect(&settings, &Platform::Appearance::swipeBetweenPagesChanged, this, [this](bool allowed) {
        if (!allowed)
            m_tracking = false;
    });
}

void SwipeBackMonitor::update(bool enabled, std::function<void()> action)
{
    m_enabled = enabled;
    m_action = std::move(action);
}

bool SwipeBackMonitor::eventFilter(QObject* watched, QEvent* event)
{
    // A wheel event reaches the window first and then each widget it propagates to; only the
    // window's delivery is read, so each event counts once.
    if (event->type() != QEvent::Wheel || !qobject_cast<QWindow*>(watched))
        return false;
    return handle(watched, static_cast<const QWheelEvent&>(*event));
}

bool SwipeBackMonitor::handle(QObject* receiver, const QWheelEvent& event)
{
    QWindow* own = window()->windowHandle();
    if (!own || receiver != own)
        return false;
    if (m_tracking)
        return follow(receiver, event);
    const SwipeBackGesture::Phase phase = phaseOf(event.phase());
    if (!m_enabled)
        return false;
    if (!m_settings.swipeBetweenPages())
        return false;
    const QPointF delta = deltaOf(event);
    if (!m_gesture.shouldTrack(phase, delta.x(), delta.y()))
        return false;
    if (scrollsSideways(event.position().toPoint(), window()))
        return false;
    m_tracking = true;
    m_travel = fingerTravel(event);
    return true;
}

// The rest of a tracked gesture belongs to the swipe; its end settles it like the system's tracking
// does: a full amount in either direction past the threshold, else nothing.
bool SwipeBackMonitor::follow(QObject* receiver, const QWheelEvent& event)
{
    switch (event.phase()) {
    case Qt::ScrollUpdate:
        m_travel += fingerTravel(event);
        return true;
    case Qt::ScrollEnd: {
        m_tracking = false;
        const double amount = m_travel >= backDistance ? 1 : (m_travel <= -backDistance ? -1 : 0);
        if (SwipeBackGesture::goesBack(amount, true))
            m_action();
        return true;
    }
    case Qt::ScrollBegin: // a new gesture without an end of the old one: start over
        m_tracking = false;
        return handle(receiver, event);
    default: // momentum after the fingers lifted, or a mouse wheel: not part of the swipe
        return false;
    }
}

bool SwipeBackMonitor::scrollsSideways(QPoint point, QWidget* window)
{
    if (!window)
        return false;
    for (QWidget* view = window->childAt(point); view; view = view->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(view)) {
            const QScrollBar* bar = area->horizontalScrollBar();
            if (bar->maximum() - bar->minimum() > 1)
                return true;
        }
    }
    return false;
}

} // namespace DodiZavudiUI

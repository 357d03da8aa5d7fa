/*
 * Sizes and places a tracked window from the last fit, and ties it to the dashboard window while
 * it is open. place() asks the fit for the next step, using the window's visibility, its height
 * and m_placed; centring happens once per opening, later fits only resize. The event filter drives
 * the rest: activation places the window, closing it resets the state, and a dashboard that closes
 * or hides closes it too. setLastFit() only stores the fit, so place() has to follow for it to
 * take effect.
 */
#include "DodiZavudiApp/Window/AboutWindowBinding.h"

#include "DodiZavudiApp/CoreModel.h"

#include "DodiZavudiKit/Layout/WindowMetrics.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace DodiZavudiApp {

using DodiZavudiKit::AboutFit;
using DodiZavudiKit::AboutMetrics;

namespace {

// Between y-down and y-up by mirroring at y = 0, which keeps every relation between rectangles.
QRectF flipped(const QRectF& rect) { return {rect.x(), -(rect.y() + rect.height()), rect.width(), rect.height()}; }

} // namespace

// Until a window is tracked, the height comes from the primary screen, or from the fallback if
// there is none.
AboutWindowBinding::AboutWindowBinding(CoreModel& model, QObject* parent)
    : QObject(parent), m_model(model),
      m_visibleHeight(QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry().height()
                                                       : fallbackVisibleHeight)
{
}

QRect AboutWindowBinding::centered(QSize window, const QRect& frame)
{
    // The shared centring takes y-up rectangles, so the frame is mirrored before and the result
    // after. A frame at y 100 with height 600 becomes y -700, and mirroring it again gives -(-700
    // + 600) = 100.
    return flipped(DodiZavudiKit::WindowMetrics::centered(QSizeF(window), flipped(QRectF(frame)))).toRect();
}

QSize AboutWindowBinding::targetSize() const
{
    // Rounding up keeps the last fraction of the content visible: a height of 412.3 gives 413
    // pixels.
    return QSize(int(AboutMetrics::width), int(std::ceil(m_lastFit.contentHeight)));
}

void AboutWindowBinding::track(QWidget* window)
{
    if (!window || window == m_window)
        return;
    // The old window loses its filter and screen connection first, otherwise its events would
    // still reach this object.
    stopTracking();
    m_window = window;
    // The user can neither resize, minimise, zoom nor make it full screen. New flags hide a shown
    // window, so it is shown again.
    const Qt::WindowFlags flags =
        window->windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    if (flags != window->windowFlags()) {
        const bool shown = window->isVisible();
        window->setWindowFlags(flags);
        if (shown)
            window->show();
    }
    window->installEventFilter(this);
    // The handle exists only once the widget has a native window, hence the check.
    if (QWindow* handle = window->windowHandle())
        m_screenWatch = connect(handle, &QWindow::screenChanged, this, &AboutWindowBinding::updateScreen);
    updateScreen();
}

void AboutWindowBinding::stopTracking()
{
    // This must run while m_window is still set, because it also clears that window's transient
    // parent.
    closed();
    if (m_window)
        m_window->removeEventFilter(this);
    disconnect(m_screenWatch);
    m_window = nullptr;
}

void AboutWindowBinding::updateScreen()
{
    // Without a window, or without a screen for it, the primary screen stands in.
    QScreen* screen = m_window && m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const qreal height = screen->availableGeometry().height();
    // Moving to a screen with the same available height sends no signal, so the page is not fitted
    // again for nothing.
    if (height == m_visibleHeight)
        return;
    m_visibleHeight = height;
    Q_EMIT visibleHeightChanged();
}

void AboutWindowBinding::place()
{
    if (!m_window)
        return;
    const QSize target = targetSize();
    // The step is chosen from the height before this call resizes anything, so the window must not
    // be resized earlier.
    switch (m_lastFit.step(m_window->isVisible(), m_placed, m_window->height())) {
    case AboutFit::Step::none:
        return;
    case AboutFit::Step::center: {
        m_placed = true;
        m_window->setFixedSize(target);
        QWidget* dashboard = m_model.dashboardWindow;
        // A hidden or minimised dashboard gives no useful frame to centre over, so the screen is
        // used instead.
        if (dashboard && dashboard->isVisible() && !dashboard->isMinimized()) {
            // Frames are placed: the content size plus the window's decoration, over the dashboard's frame.
            const QSize decoration = m_window->frameGeometry().size() - m_window->geometry().size();
            // With a target of 300 by 400 and a decoration of 2 by 30, a frame of 302 by 430 is
            // centred. move() takes the frame's corner, so the title bar is counted in.
            m_window->move(centered(target + decoration, dashboard->frameGeometry()).topLeft());
            if (m_window->windowHandle() && dashboard->windowHandle())
                m_window->windowHandle()->setTransientParent(dashboard->windowHandle());
            // The close is watched only if the window was placed over the dashboard; one centred
            // on the screen stays open without it.
            watchDashboardClose(dashboard);
        } else if (QScreen* screen = m_window->screen()) {
            QRect frame(QPoint(), target);
            frame.moveCenter(screen->availableGeometry().center());
            m_window->move(frame.topLeft());
        }
        return;
    }
    case AboutFit::Step::resize:
        // The top edge stays; the window grows or shrinks downwards.
        m_window->setFixedSize(target);
        return;
    }
}

void AboutWindowBinding::watchDashboardClose(QWidget* dashboard)
{
    // Only one dashboard is watched at a time, so a former one can no longer close the window.
    if (m_dashboard)
        m_dashboard->removeEventFilter(this);
    m_dashboard = dashboard;
    dashboard->installEventFilter(this);
}

void AboutWindowBinding::closed()
{
    // With the flag cleared, the next opening is centred again instead of only resized.
    m_placed = false;
    if (m_dashboard)
        m_dashboard->removeEventFilter(this);
    m_dashboard = nullptr;
    if (m_window && m_window->windowHandle())
        m_window->windowHandle()->setTransientParent(nullptr);
}

bool AboutWindowBinding::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Close)
            closed();
        else if (event->type() == QEvent::WindowActivate)
            place();
    } else if (watched == m_dashboard && (event->type() == QEvent::Close || event->type() == QEvent::Hide)) {
        // close() sends a close event that comes back through this filter, and its first branch
        // then runs closed().
        if (m_window)
            m_window->close();
    }
    // Events are only observed here: passing them to the base lets the watched windows handle them
    // as usual.
    return QObject::eventFilter(watched, event);
}

} // namespace DodiZavudiApp

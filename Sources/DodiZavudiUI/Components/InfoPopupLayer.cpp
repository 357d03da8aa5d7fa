/*
 * Lays a widget over the dashboard root that shows the controller's open entry as a box. The
 * signal openChanged drives refresh(), which rebuilds the box, places it and shows or hides the
 * layer. The wheel, Escape and presses beside the box act on the controller, not on the box, so
 * their effect comes back through refresh() as well.
 */
#include "DodiZavudiUI/Components/InfoPopupLayer.h"

#include "BramwickUI/Window/EscapeOwner.h"
#include "DodiZavudiUI/Components/InfoButton.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

namespace DodiZavudiUI {

void EventMonitorBox::start(std::function<void()> close)
{
    stop();
    m_window = QApplication::activeWindow();
    m_close = std::move(close);
    qApp->installEventFilter(this);
    m_running = true;
}

void EventMonitorBox::stop()
{
    if (!m_running)
        return;
    qApp->removeEventFilter(this);
    m_running = false;
    m_window.clear();
}

bool EventMonitorBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sits on the application, so it also sees events for objects that are not widgets.
    // Once the watched window is destroyed m_window is null and nothing closes.
    if (!m_window || !widget || widget->window() != m_window)
        return false;
    if (static_cast<QWheelEvent*>(event)->phase() != Qt::ScrollMomentum)
        m_close();
    return false;
}

InfoPopupLayer::InfoPopupLayer(QWidget* root) : QWidget(root)
{
    BramwickUI::Environment::install(root).set(ComponentKeys::infoPopup, QPointer<InfoPopupController>(&m_controller));
    // The layer is in no layout; it follows the root's size through this filter.
    root->installEventFilter(this);
    setGeometry(root->rect());
    connect(&m_controller, &InfoPopupController::openChanged, this, &InfoPopupLayer::refresh);
    // The layer is shown exactly while a popup is.
    new BramwickUI::EscapeClaim(this, BramwickUI::EscapeClaim::Layer::popup, [this] { m_controller.close(); });
    hide();
}

QRectF InfoPopupLayer::popupFrame() const
{
    const auto& open = m_controller.open();
    const InfoButton* button = open ? m_controller.button(open->id) : nullptr;
    // An open entry whose button is no longer registered gives an empty frame, which makes
    // refresh() hide the layer.
    if (!button)
        return {};
    if (!m_box)
        return {};
    const QSizeF area(size());
    const int width = int(InfoPopupGeometry::width(area));
    const int height = m_box->hasHeightForWidth() ? m_box->heightForWidth(width) : m_box->sizeHint().height();
    const QSizeF box(width, height);
    const QRectF frame(button->mapTo(window(), QPoint(0, 0)) - mapTo(window(), QPoint(0, 0)), QSizeF(button->size()));
    return {InfoPopupGeometry::origin(frame, box, open->alignment, area), box};
}

void InfoPopupLayer::refresh()
{
    const auto& open = m_controller.open();
    // Comparing whole entries rebuilds the box also when only the help or the alignment differs.
    // Deleting the box clears the guarded pointer, so with nothing open popupFrame() comes out
    // empty below.
    if (open != m_shown) {
        delete m_box;
        m_shown = open;
        if (open) {
            m_box = new InfoPopupBox(open->help, this);
            m_box->show();
        }
    }
    place();
    const bool shown = !popupFrame().isEmpty();
    // The monitor starts and stops only when the visibility changes, not at each refresh. Raising
    // at each opening puts the layer over siblings added since the last one.
    if (shown && !isVisible()) {
        m_monitor.start([this] { m_controller.close(); });
        raise();
        show();
    } else if (!shown && isVisible()) {
        m_monitor.stop();
        hide();
    }
    update();
}

bool InfoPopupLayer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // The geometry is set first because popupFrame() measures the window by the layer's own
        // size.
        setGeometry(parentWidget()->rect());
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void InfoPopupLayer::place()
{
    if (m_box)
        m_box->setGeometry(popupFrame().toRect());
}

void InfoPopupLayer::mousePressEvent(QMouseEvent* event)
{
    // The base handler is not called, so the press stays accepted and does not travel on to the
    // root.
    if (popupFrame().contains(event->position()))
        return;
    m_controller.tapBeside(event->position(), this);
}

} // namespace DodiZavudiUI

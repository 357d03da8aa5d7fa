#include "DodiZavudiUI/Dashboard/Style/WindowDragArea.h"

#include "Platform/WindowDrag.h"

#include <QMouseEvent>
#include <QWindow>

namespace DodiZavudiUI {

namespace {

// Answers a press on a drag surface; true when it took it.
bool dragOrZoom(QWidget* surface, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    QWindow* window = surface->window()->windowHandle();
    if (event->type() == QEvent::MouseButtonDblClick)
        Platform::WindowDrag::toggleZoom(window);
    else
        Platform::WindowDrag::startMove(window);
    event->accept();
    return true;
}

class DragBlocker : public QObject {
public:
    using QObject::QObject;

protected:
    // Presses that reach the container (none of its children took them) end here instead of
    // travelling up to the drag layer.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

WindowDragArea::WindowDragArea(QWidget* parent) : QWidget(parent) { setAccessibleName(QString()); }

void WindowDragArea::mousePressEvent(QMouseEvent* event)
{
    if (!dragOrZoom(this, event))
        QWidget::mousePressEvent(event);
}

void WindowDragArea::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!dragOrZoom(this, event))
        QWidget::mouseDoubleClickEvent(event);
}

HeaderDragLayer::HeaderDragLayer(QWidget* header) : QObject(header) { header->installEventFilter(this); }

bool HeaderDragLayer::eventFilter(QObject* watched, QEvent* event)
{
    // Presses reach the header's own filter only when they start on it or no child took them.
    if (auto* header = qobject_cast<QWidget*>(watched); header && watched == parent() && dragOrZoom(header, event))
        return true;
    return QObject::eventFilter(watched, event);
}

void blocksWindowDrag(QWidget* widget) { widget->installEventFilter(new DragBlocker(widget)); }

} // namespace DodiZavudiUI

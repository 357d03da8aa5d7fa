#pragma once

#include <QPointF>
#include <QWidget>

#include <optional>

namespace BramwickUI {

// A handle that drags a size: once the pointer has travelled minDistance, every move reports the
// travel since the press (in screen coordinates, so the handle may move under the pointer); a double
// click asks for the standard size back.
class DragHandle : public QWidget {
    Q_OBJECT

public:
    DragHandle(Qt::CursorShape cursor, const QString& help, qreal minDistance, QWidget* parent = nullptr);
    bool isDragging() const { return m_dragging; }

Q_SIGNALS:
    void dragged(QPointF translation);
    void dragEnded();
    void resetRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    qreal m_minDistance;
    std::optional<QPointF> m_pressAt;
    bool m_dragging = false;
};

} // namespace BramwickUI

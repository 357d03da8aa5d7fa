#pragma once

#include <QWidget>

#include <optional>

namespace BramwickUI {

// A strip that drags one width: after a point of travel every move reports the horizontal distance
// from the press (in screen coordinates, so the strip may move under the pointer); a double click asks
// for the standard width back.
class HorizontalDragHandle : public QWidget {
    Q_OBJECT

public:
    HorizontalDragHandle(Qt::CursorShape cursor, const QString& help, QWidget* parent = nullptr);
    bool isDragging() const { return m_dragging; }

Q_SIGNALS:
    void dragged(qreal dx);
    void dragEnded();
    void resetRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::optional<qreal> m_pressX;
    bool m_dragging = false;
};

} // namespace BramwickUI

#pragma once

#include <QWidget>

#include <optional>

namespace BramwickUI {

// The divider at a header column's trailing edge: a hairline that shows under the pointer and while
// dragged, 10 points of hit area, the column-resize pointer. Drags report the horizontal travel since
// the press; a double click asks for the standard width back.
class ColumnResizeHandle : public QWidget {
    Q_OBJECT

public:
    static constexpr int hitWidth = 10;
    static constexpr int shift = 11;

    ColumnResizeHandle(const QString& help, QWidget* parent = nullptr);
    bool lineShown() const { return m_hover || m_dragging; }

Q_SIGNALS:
    void dragged(qreal dx);
    void dragEnded();
    void resetRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::optional<qreal> m_pressX;
    bool m_hover = false;
    bool m_dragging = false;
};

} // namespace BramwickUI

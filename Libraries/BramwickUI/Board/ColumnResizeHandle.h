#pragma once

#include "BramwickUI/Board/DragHandle.h"

namespace BramwickUI {

// The divider at a header column's trailing edge: a hairline that shows under the pointer and while
// dragged, in 10 points of hit area, with the column-resize pointer.
class ColumnResizeHandle : public DragHandle {
    Q_OBJECT

public:
    static constexpr int hitWidth = 10;
    static constexpr int shift = 11;

    ColumnResizeHandle(const QString& help, QWidget* parent = nullptr);
    bool lineShown() const { return m_hover || isDragging(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_hover = false;
};

} // namespace BramwickUI

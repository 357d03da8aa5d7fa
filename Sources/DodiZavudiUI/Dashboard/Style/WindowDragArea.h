#pragma once

#include <QWidget>

namespace DodiZavudiUI {

// A strip that moves the window when dragged and zooms it on a double click (exactly two clicks; a
// third click starts a move again).
class WindowDragArea : public QWidget {
    Q_OBJECT

public:
    explicit WindowDragArea(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// Makes the empty parts of a header move the window: presses that no child takes reach the header,
// which starts the window's move; a double click zooms. Installed on the header widget itself,
// behind its row.
class HeaderDragLayer : public QObject {
    Q_OBJECT

public:
    explicit HeaderDragLayer(QWidget* header);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A press on the widget stays with it, so the drag layer behind does not move the window.
void blocksWindowDrag(QWidget* widget);

} // namespace DodiZavudiUI

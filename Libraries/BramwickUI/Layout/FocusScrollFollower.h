#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QScrollArea;

namespace BramwickUI {

// Keeps the keyboard focus in sight in a scroll area whose top may lie under a pinned header: when
// focus moves to a widget of the content that is hidden there or outside the visible area, the area
// scrolls just enough to show it below the header (its top first when it is taller than the room).
// The area itself is no Tab stop: the keys its content leaves unhandled reach it all the same.
class FocusScrollFollower : public QObject {
    Q_OBJECT

public:
    using HeaderHeight = std::function<double()>;

    // One follower per area, owned by it; a second call does nothing. Without a header height the
    // whole visible area is room.
    static void install(QScrollArea* area, HeaderHeight headerHeight = {});

    // The scroll position that shows a widget spanning top..bottom (content coordinates) below a
    // header in a visible area of the height, starting from the current position.
    static int position(int current, int top, int bottom, int viewportHeight, double headerHeight);
    static constexpr int margin = 12;

private:
    FocusScrollFollower(QScrollArea* area, HeaderHeight headerHeight);
    void followLater(QWidget* focused, int attemptsLeft);
    // False while the area cannot scroll as far as the widget needs yet.
    bool follow(QWidget* focused);
    static constexpr int attempts = 10;

    QPointer<QScrollArea> m_area;
    HeaderHeight m_headerHeight;
};

} // namespace BramwickUI

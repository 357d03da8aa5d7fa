#pragma once

#include <QObject>

class QWidget;

namespace BramwickUI {

// Lays a window out before each paint of it. A change deep in the window asks for a new layout one
// widget further up per turn of the event loop, and the window paints between the turns: a row that
// appears above a long content paints the content once where it was, once squeezed into the old
// height and once where it comes to rest. Here the layout requests waiting, and those they raise in
// turn, are handled first, so the window paints its settled layout once.
class LayoutBeforePaint : public QObject {
    Q_OBJECT

public:
    // One per window, owned by it; a second call does nothing.
    static void install(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LayoutBeforePaint(QWidget* window);
    void settle();

    // A layout that keeps asking for itself gets the window painted all the same.
    static constexpr int maxRounds = 32;
    bool m_settling = false;
    int m_handled = 0;
};

} // namespace BramwickUI

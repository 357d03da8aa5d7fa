#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QWindow;

namespace BramwickUI {

// Whether a widget's window is on screen: exposed and not minimised. Follows expose events and window
// state changes, and the widget moving between windows.
class WindowVisibilityReader : public QObject {
    Q_OBJECT

public:
    explicit WindowVisibilityReader(QWidget* watched);

    bool isVisible() const { return m_visible; }

Q_SIGNALS:
    void visibleChanged(bool visible);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow();
    void reportCurrent();

    QPointer<QWidget> m_watched;
    QPointer<QWindow> m_window;
    bool m_visible = false;
};

} // namespace BramwickUI

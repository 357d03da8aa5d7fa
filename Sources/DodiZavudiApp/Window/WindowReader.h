#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace DodiZavudiApp {

// Reports the window a widget lands in, once: when the widget is first shown inside a window. A
// widget later moved to another window reports nothing more.
class WindowReader : public QObject {
    Q_OBJECT

public:
    WindowReader(QWidget* watched, std::function<void(QWidget* window)> onWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void report();

    QPointer<QWidget> m_watched;
    std::function<void(QWidget*)> m_onWindow;
};

} // namespace DodiZavudiApp

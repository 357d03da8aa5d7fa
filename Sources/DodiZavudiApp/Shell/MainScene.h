#pragma once

#include <QObject>

class QWidget;

namespace DodiZavudiApp {

class AppDelegate;

// Makes the factory's main window the "main" window: the menu bar over its content, the app's name
// as its title, the core started with it, files dropped on it taken in, and the delegate told each time
// it is shown.
class MainScene : public QObject {
    Q_OBJECT

public:
    static MainScene* dress(QWidget* window, AppDelegate& delegate);
    static MainScene* of(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainScene(QWidget* window, AppDelegate& delegate);

    QWidget* m_window;
    AppDelegate& m_delegate;
};

} // namespace DodiZavudiApp

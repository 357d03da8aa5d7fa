#pragma once

#include <QWidget>

namespace DodiZavudiApp {

class AppDelegate;
class AppMenuBar;

// The "main" window: the menu bar over the dashboard-or-start content, titled with the app's name.
// Tells the delegate each time it is shown.
class MainScene : public QWidget {
    Q_OBJECT

public:
    explicit MainScene(AppDelegate& delegate, QWidget* parent = nullptr);

    AppMenuBar* menuBar() const { return m_menuBar; }
    QWidget* content() const { return m_content; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppDelegate& m_delegate;
    AppMenuBar* m_menuBar;
    QWidget* m_content;
};

} // namespace DodiZavudiApp

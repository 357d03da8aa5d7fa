#pragma once

#include <QObject>

class QWidget;

namespace DodiZavudiApp {

// Closes the settings window from the keyboard: Ctrl+W always, Escape when nothing inside the window
// took the key first (an open list, a search field, a sheet's own Escape keep it).
class SettingsKeyboardClose : public QObject {
    Q_OBJECT

public:
    static void install(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SettingsKeyboardClose(QWidget* window);

    QWidget* m_window;
};

} // namespace DodiZavudiApp

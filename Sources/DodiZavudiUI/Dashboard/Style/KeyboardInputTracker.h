#pragma once

#include <QObject>

namespace DodiZavudiUI {

// Whether the user's last input was the keyboard: a key press (repeats too) says yes, any mouse
// button press says no. Watches every event of the application and never consumes one; focus rings
// show only while it says yes.
class KeyboardInputTracker : public QObject {
    Q_OBJECT

public:
    static KeyboardInputTracker& shared();
    // Makes sure the shared tracker exists; again does nothing.
    static void start() { shared(); }

    bool lastInputWasKeyboard() const { return m_keyboard; }

Q_SIGNALS:
    void lastInputWasKeyboardChanged(bool keyboard);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyboardInputTracker();
    void setKeyboard(bool keyboard);

    // Qt has no current event to read at creation, so the tracker starts with no key seen.
    bool m_keyboard = false;
};

} // namespace DodiZavudiUI

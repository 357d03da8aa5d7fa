#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QVariantAnimation>

#include <chrono>

class QWidget;

namespace BramwickUI {

// A value that moves between 0 and 1 with the kit's ease-out curve and repaints its widget on every
// step. With reduce motion on, a zero duration or its widget hidden, it jumps.
class Fade : public QObject {
    Q_OBJECT

public:
    static QEasingCurve easeOut();

    Fade(QWidget* owner, std::chrono::milliseconds duration);

    qreal value() const { return m_value; }
    bool target() const { return m_target; }
    void setTarget(bool on);
    // Goes to the end at once, without animating.
    void jumpTo(bool on);

private:
    QWidget* m_owner;
    QVariantAnimation m_animation;
    qreal m_value = 0;
    bool m_target = false;
};

} // namespace BramwickUI

#pragma once

#include "BramwickUI/KitAccessible.h"

#include <QWidget>

namespace BramwickUI {

class CSSText;
class IconButton;

// A compact minus / value / plus control. It owns no number: its buttons ask the caller to step, and it
// shows whatever text the caller passes next.
class BWStepper : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    BWStepper(const QString& label, const QString& text, const QString& decrementLabel, const QString& incrementLabel,
              QWidget* parent = nullptr);

    void setText(const QString& text);

    QAccessible::Role accessibleRole() const override { return QAccessible::SpinBox; }
    QString accessibleValue() const override;

Q_SIGNALS:
    void decrement();
    void increment();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IconButton* m_minus;
    CSSText* m_value;
    IconButton* m_plus;
};

} // namespace BramwickUI

#pragma once

#include "BramwickUI/KitAccessible.h"
#include "BramwickUI/Resolve.h"

#include <QFont>
#include <QWidget>

namespace BramwickUI {

// A system symbol set in the system font of a size and weight, in one colour.
class SymbolView : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    SymbolView(const QString& name, qreal pointSize, QFont::Weight weight, const ColorSource& color,
               QWidget* parent = nullptr);

    const QString& name() const { return m_name; }
    void setColor(const ColorSource& color);

    QSize sizeHint() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::Graphic; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    qreal m_pointSize;
    QFont::Weight m_weight;
    ColorSource m_color;
};

} // namespace BramwickUI

#pragma once

#include "BramwickUI/KitAccessible.h"
#include "BramwickUICore/Colour/DynamicColor.h"

#include <QWidget>

namespace BramwickUI {

class CSSText;
using BramwickUICore::DynamicColor;

// A label and its value on one line of a details list, read together by assistive technology. The
// value can be selected and copied.
class InfoRow : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    InfoRow(const QString& label, const QString& value, const DynamicColor& valueColor, QWidget* parent = nullptr);

    CSSText* valueText() const { return m_value; }

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }

private:
    CSSText* m_value;
};

} // namespace BramwickUI

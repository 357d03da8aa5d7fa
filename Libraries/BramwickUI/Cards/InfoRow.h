#pragma once

#include "BramwickUI/KitAccessible.h"
#include "BramwickUICore/Colour/DynamicColor.h"

#include <QWidget>

namespace BramwickUI {

using BramwickUICore::DynamicColor;

// A label and its value on one line of a details list, read together by assistive technology. The
// value can be selected and copied.
class InfoRow : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    InfoRow(const QString& label, const QString& value, const DynamicColor& valueColor, QWidget* parent = nullptr);

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
};

} // namespace BramwickUI

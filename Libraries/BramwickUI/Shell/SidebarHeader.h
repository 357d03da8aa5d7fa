#pragma once

#include "BramwickUI/KitAccessible.h"

#include <QWidget>

namespace BramwickUI {

// The shell's header: a breathing pebble and two words; pressing anywhere in it moves the window.
class SidebarHeader : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    SidebarHeader(const QString& first, const QString& second, QWidget* parent = nullptr);
    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace BramwickUI

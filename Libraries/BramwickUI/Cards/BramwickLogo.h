#pragma once

#include "BramwickUI/KitAccessible.h"

#include <QWidget>

namespace BramwickUI {

// The maker's logo, square and as large as the space allows, centred; not part of the accessibility tree.
class BramwickLogo : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    explicit BramwickLogo(QWidget* parent = nullptr);

    QRectF logoRect() const;
    QSize sizeHint() const override { return QSize(40, 40); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Graphic; }
    bool accessibleHidden() const override { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace BramwickUI

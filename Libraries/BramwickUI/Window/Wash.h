#pragma once

#include "BramwickUI/BramwickTheme.h"
#include "BramwickUI/KitAccessible.h"

#include <QWidget>

namespace BramwickUI {

// The kit window's backdrop: the page colour under three soft glows in the theme's colours. It takes no
// clicks and is not part of the accessibility tree.
class Wash : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    explicit Wash(QWidget* parent = nullptr);

    // Draws a wash of the given size with its origin at the painter's origin.
    static void paint(QPainter& painter, const QSizeF& size, const BramwickTheme& theme, const QWidget* widget);

    QAccessible::Role accessibleRole() const override { return QAccessible::Graphic; }
    bool accessibleHidden() const override { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The slice of the window's wash that lies behind a band, so bands blend with the window backdrop. The
// wash is window-sized (from the environment) and placed at the origin of the kit window.
class BandBackground : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    explicit BandBackground(QWidget* parent = nullptr);

    // Paints the slice behind `band` into its own coordinates.
    static void paint(QPainter& painter, const QWidget* band);
    // Where the band lies in the kit window's coordinate space (the window's own outside any).
    static QPointF originInWindowSpace(const QWidget* band);

    QAccessible::Role accessibleRole() const override { return QAccessible::Graphic; }
    bool accessibleHidden() const override { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace BramwickUI

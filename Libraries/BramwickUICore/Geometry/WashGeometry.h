#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>

namespace BramwickUICore {

// The three soft glows of the window wash; they depend only on the window's size, so every slice of a
// window-sized wash lines up with the others.
struct WashGeometry {
    enum class Role { accent, glowB, glowC };

    struct Glow {
        Role role = Role::accent;
        double opacity = 0;
        QPointF centre;
        qreal rx = 1;
        qreal ry = 1;
        qreal stop = 1;
        bool operator==(const Glow&) const = default;
    };

    static QList<Glow> glows(const QSizeF& size);
};

} // namespace BramwickUICore

#pragma once

#include <QPointF>
#include <QString>

namespace DodiZavudiKit {

// The line icons of the key-figure tiles, in a 16 x 16 design box with the origin at the top left.
struct KPIIconPaths {
    enum class Kind { moon, steps, flame, body, pulse };

    struct Circle {
        QPointF center;
        double radius = 0;
    };

    static const QString moon;
    static const QString steps;
    static const QString flame;
    static const QString bodyPath;
    static const Circle bodyHead;
    static const QString pulse;

    static Kind kind(const QString& kpi);
};

} // namespace DodiZavudiKit

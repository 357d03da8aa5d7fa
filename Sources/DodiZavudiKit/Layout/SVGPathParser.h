#pragma once

#include <QList>
#include <QPointF>
#include <QString>

namespace DodiZavudiKit {

// Path data of an SVG "d" attribute as absolute drawing elements: moves, lines, cubic curves and
// closes. All or nothing: any error gives the empty list, so a broken icon draws nothing.
struct SVGPathParser {
    struct Element {
        enum class Kind { move, line, curve, close };

        Kind kind = Kind::move;
        QPointF control1; // curves only
        QPointF control2; // curves only
        QPointF point;    // the end point; unused for close

        static Element move(QPointF p) { return {Kind::move, {}, {}, p}; }
        static Element line(QPointF p) { return {Kind::line, {}, {}, p}; }
        static Element curve(QPointF c1, QPointF c2, QPointF p) { return {Kind::curve, c1, c2, p}; }
        static Element close() { return {Kind::close, {}, {}, {}}; }
        bool operator==(const Element&) const = default;
    };

    static QList<Element> parse(const QString& path);
};

} // namespace DodiZavudiKit

/*
 * Paints a ChartDrawing in three passes, shapes, then symbols, then texts, so that texts lie on
 * top. Within a shape the gradient comes first, then the fill, then the stroke. Solid strokes are
 * flattened and, when clipped, cut down to what lies near the clip, while dashed ones are drawn
 * from the path as given. Texts are shrunk, elided and aligned in that order, and kitTextMeasure
 * measures with the same font and advance as a text drawn at full scale.
 */
#include "BramwickUI/Charts/ChartReplay.h"

#include "BramwickUI/Charts/FlattenedPath.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Text/TextRun.h"
#include "Platform/SymbolImages.h"

#include <QFontMetricsF>

#include <algorithm>

#include <QLinearGradient>
#include <QPainter>

namespace BramwickUI {

namespace {

using namespace BramwickUICore;

QPen penFor(const ChartStroke& stroke, const QWidget* widget)
{
    QPen pen(resolved(stroke.color, widget), stroke.width, Qt::SolidLine, stroke.cap, stroke.join);
    // Qt's default limit of 2 would bevel sharp corners much sooner. replay also reads this limit
    // to work out how far a corner can stick out.
    pen.setMiterLimit(10);
    // Two or more colours replace the plain one and are spread evenly: three land at 0, 0.5 and 1.
    // A single colour is ignored, which also keeps the division by last from being by zero.
    if (stroke.gradient.size() > 1) {
        QLinearGradient linear(stroke.gradientFrom, stroke.gradientTo);
        const qsizetype last = stroke.gradient.size() - 1;
        for (qsizetype i = 0; i <= last; ++i)
            linear.setColorAt(qreal(i) / qreal(last), resolved(stroke.gradient[i], widget));
        pen.setBrush(linear);
    }
    if (!stroke.dash.isEmpty() && stroke.width > 0) {
        // QPen measures dashes in pen widths.
        QList<qreal> pattern;
        // Dashes of 6 and 4 under a pen 2 wide become 3 and 2. The width test above keeps this
        // from dividing by zero.
        for (const qreal d : stroke.dash)
            pattern.append(d / stroke.width);
        pen.setDashPattern(pattern);
    }
    return pen;
}

QBrush gradientBrush(const ChartGradient& g, const QWidget* widget)
{
    QLinearGradient linear(g.from, g.to);
    linear.setColorAt(0, resolved(g.start, widget));
    linear.setColorAt(1, resolved(g.end, widget));
    return linear;
}

// Of a clipped solid stroke only the runs of segments that come within the pen's reach of the clip are
// stroked, so the stroker's work follows what shows. A run ends on a point beyond that reach, where its
// cap cannot be seen.
QPainterPath reachingInto(const QPainterPath& lines, const QRectF& clip, qreal reach)
{
    const QRectF near = clip.adjusted(-reach, -reach, reach, reach);
    // Compares the segment's bounding box rather than the segment, so a diagonal passing outside a
    // corner may be kept. That costs a little work but drops nothing visible.
    const auto reaches = [&near](QPointF a, QPointF b) {
        return std::min(a.x(), b.x()) <= near.right() && std::max(a.x(), b.x()) >= near.left() &&
               std::min(a.y(), b.y()) <= near.bottom() && std::max(a.y(), b.y()) >= near.top();
    };
    QPainterPath kept;
    bool droppedAny = false;
    for (const QPolygonF& polygon : lines.toSubpathPolygons()) {
        bool inRun = false;
        // For points A, B, C, D with only BC in reach, AB is dropped, BC opens a run with a move
        // to B, and CD ends it, leaving one line from B to C.
        for (qsizetype i = 1; i < polygon.size(); ++i) {
            if (!reaches(polygon[i - 1], polygon[i])) {
                inRun = false;
                droppedAny = true;
                continue;
            }
            if (!inRun)
                kept.moveTo(polygon[i - 1]);
            kept.lineTo(polygon[i]);
            inRun = true;
        }
    }
    // When nothing was dropped the given path goes back as it came, with its subpaths whole.
    return droppedAny ? kept : lines;
}

// Font sizes do not scale text widths exactly, so shrink in small steps until the text fits.
QFont fittedFont(const ChartText& text)
{
    QFont font = BramwickUICore::font(text.css);
    const qreal size = font.pointSizeF();
    // With a minimum of 0.9 the text is tried at 1 and 0.95, then left at 0.9 without another
    // test, and replay elides whatever still overflows. Each size is taken from the original, so
    // rounding does not build up. A minimum of 1 skips the loop.
    for (qreal scale = 1; scale > text.minimumScale;) {
        if (TextRun::advance(font, text.text, text.css.tabular) <= text.frame.width())
            break;
        scale = std::max(scale - 0.05, text.minimumScale);
        font.setPointSizeF(size * scale);
    }
    return font;
}

} // namespace

void replay(QPainter& painter, const ChartDrawing& drawing, const QWidget* widget)
{
    painter.setRenderHint(QPainter::Antialiasing);
    for (const ChartShape& shape : drawing.shapes) {
        // Saving and restoring confines the clip, pen and brush to this shape; the clip also
        // intersects the one already set, so a shape cannot paint outside it.
        painter.save();
        if (shape.clip)
            painter.setClipRect(*shape.clip, Qt::IntersectClip);
        if (shape.gradient)
            painter.fillPath(shape.path, gradientBrush(*shape.gradient, widget));
        if (shape.fill)
            painter.fillPath(shape.path, resolved(*shape.fill, widget));
        if (shape.stroke) {
            // drawPath strokes in the rasteriser; strokePath would build the outline as a path first.
            const QPen pen = penFor(*shape.stroke, widget);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // Dashed strokes keep their curves: a flattened line's length differs a little, and the
            // dashes would drift along it.
            const bool solid = shape.stroke->dash.isEmpty();
            QPainterPath line = solid ? flattened(shape.path, painter.deviceTransform()) : shape.path;
            if (shape.clip && solid) {
                // A mitred corner can extend well past the line: a pen 2 wide with limit 10
                // reaches 21, while other joins need only 3. The extra 1 leaves room for
                // antialiasing at the edge.
                const qreal reach = pen.widthF() * (pen.joinStyle() == Qt::MiterJoin ? pen.miterLimit() : 1) + 1;
                line = reachingInto(line, *shape.clip, reach);
            }
            painter.drawPath(line);
        }
        painter.restore();
    }
    for (const ChartSymbol& symbol : drawing.symbols)
        Platform::SymbolImages::paint(painter, symbol.frame, symbol.name, QFont::Normal,
                                      resolved(symbol.color, widget));
    for (const ChartText& text : drawing.texts) {
        const QFont font = fittedFont(text);
        // Elided with the fitted font, and then measured again, since alignment must use the width
        // of the text actually drawn.
        const QString shown = TextRun::elided(font, text.text, text.frame.width(), text.css.tabular);
        const qreal width = TextRun::advance(font, shown, text.css.tabular);
        qreal x = text.frame.left();
        if (text.alignment & Qt::AlignRight)
            x = text.frame.right() - width;
        else if (text.alignment & Qt::AlignHCenter)
            x = text.frame.center().x() - width / 2;
        const QFontMetricsF metrics(font);
        // Centres the ascent and descent together on the frame: with centre 20, ascent 12 and
        // descent 4 the baseline is 24, and the text spans 12 to 28.
        const qreal baseline = text.frame.center().y() + (metrics.ascent() - metrics.descent()) / 2;
        if (text.shadow) {
            painter.setPen(resolved(text.shadow->opacity(0.35), widget));
            // Four faint copies, one pixel off in each direction, form an outline; the text itself
            // must come after them to stay on top.
            for (const QPointF offset : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)})
                TextRun::draw(painter, font, QPointF(x, baseline) + offset, shown, text.css.tabular);
        }
        painter.setPen(resolved(text.color, widget));
        TextRun::draw(painter, font, QPointF(x, baseline), shown, text.css.tabular);
    }
}

TextMeasure kitTextMeasure()
{
    return [](const QString& text, const CSSFont& css) {
        return TextRun::advance(BramwickUICore::font(css), text, css.tabular);
    };
}

} // namespace BramwickUI

/*
 * Measures and paints one line of text by turning a CSSFont into a QFont and leaving the glyph
 * work to TextRun. Width, elision and drawing all pass on the same tabular flag, so the measured
 * line is the painted one.
 */
#include "BramwickUI/Text/TextLine.h"

#include "BramwickUI/Text/TextRun.h"
#include "BramwickUICore/Text/NaturalLineHeights.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace BramwickUI::TextLine {

using BramwickUICore::NaturalLineHeights;

qreal height(const CSSFont& css)
{
    const qreal natural = NaturalLineHeights::shared().value(css.size, css.mono);
    return natural + css.lineSpacing(natural);
}

qreal width(const CSSFont& css, const QString& text)
{
    return TextRun::advance(BramwickUICore::font(css), text, css.tabular);
}

QSize paddedSize(const CSSFont& css, const QString& text, qreal horizontal, qreal vertical)
{
    return QSize(qCeil(width(css, text) + 2 * horizontal), qCeil(height(css) + 2 * vertical));
}

void paint(QPainter& painter, const CSSFont& css, const QRectF& box, const QString& text, const QColor& color,
           Qt::Alignment alignment)
{
    const QFont font = BramwickUICore::font(css);
    const QFontMetricsF metrics(font);
    // Half a point of slack keeps rounding from eliding text that just fits: a box 40 wide still
    // shows a line of 40.5 whole.
    const QString shown = TextRun::elided(font, text, box.width() + 0.5, css.tabular);
    const qreal lineWidth = TextRun::advance(font, shown, css.tabular);
    qreal x = box.left();
    if (alignment & Qt::AlignRight)
        x = box.right() - lineWidth;
    else if (alignment & Qt::AlignHCenter)
        x = box.left() + (box.width() - lineWidth) / 2;
    // Centres ascent plus descent on the box: with ascent 12, height 16 and the centre at 20, the
    // baseline is 20 - 8 + 12 = 24.
    const qreal baseline = box.center().y() - metrics.height() / 2 + metrics.ascent();
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(color);
    TextRun::draw(painter, font, QPointF(x, baseline), shown, css.tabular);
    painter.restore();
}

} // namespace BramwickUI::TextLine

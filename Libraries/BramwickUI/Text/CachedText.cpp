#include "BramwickUI/Text/CachedText.h"

#include "BramwickUI/KeptPixels.h"

#include <QCache>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QThread>
#include <QtMath>

#include <optional>
#include <utility>

namespace BramwickUI {

namespace {

struct Key {
    QString text;
    QFont font;
    // The font's dots per inch come from the device; a font compares equal on others.
    int dpi = 0;
    QSizeF size;
    int flags = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    bool operator==(const Key&) const = default;
};

size_t qHash(const Key& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font, key.dpi, key.size.width(), key.size.height(), key.flags,
                      int(key.direction));
}

struct AdvanceKey {
    QString text;
    QFont font;
    qreal dpi = 0;
    bool operator==(const AdvanceKey&) const = default;
};

size_t qHash(const AdvanceKey& key, size_t seed = 0) { return qHashMulti(seed, key.text, key.font, key.dpi); }

// The lines of a text placed as the painter places them, with the size of all of them.
struct Laid {
    QTextLayout layout;
    qreal width = 0;
    qreal height = 0;
    // What its glyphs may touch, from the rect's top left; none until first asked.
    std::optional<QRectF> ink;
    KeptPixels pixels;
};

Qt::LayoutDirection directionOf(const QPainter& painter, int flags)
{
    if (flags & Qt::TextForceLeftToRight)
        return Qt::LeftToRight;
    if (flags & Qt::TextForceRightToLeft)
        return Qt::RightToLeft;
    return painter.layoutDirection();
}

// What the painter does not do through one plain layout of the text running left to right.
bool drawnByPainter(const QPainter& painter, int flags, const QString& text)
{
    if (flags & Qt::TextJustificationForced)
        return true;
    const Qt::LayoutDirection direction = directionOf(painter, flags);
    if (direction == Qt::RightToLeft || (direction == Qt::LayoutDirectionAuto && text.isRightToLeft()))
        return true;
    if ((flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic)) && text.contains(QLatin1Char('&')))
        return true;
    return text.contains(QLatin1Char('\t')) || text.contains(QChar(ushort(0x9c)));
}

// The layout QPainter::drawText makes: line breaks as line separators, lines on whole pixels one
// leading apart, no more lines than the rect holds unless it does not clip.
void layOut(Laid& laid, const Key& key)
{
    const QSizeF& size = key.size;
    const int flags = key.flags;
    const QFont& font = key.font;
    const QString& given = key.text;
    const bool wrap = flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere);
    QString text = given;
    for (QChar& character : text) {
        if (character == QLatin1Char('\r') || (character == QLatin1Char('\n') && (flags & Qt::TextSingleLine)))
            character = QLatin1Char(' ');
        else if (character == QLatin1Char('\n'))
            character = QChar::LineSeparator;
    }
    laid.layout.setText(text);
    laid.layout.setFont(font);
    QTextOption option;
    option.setTextDirection(key.direction);
    option.setAlignment(flags & Qt::AlignJustify ? Qt::AlignJustify : Qt::AlignLeft);
    if (flags & Qt::TextWrapAnywhere)
        option.setWrapMode(QTextOption::WrapAnywhere);
    laid.layout.setTextOption(option);
    laid.layout.setCacheEnabled(true);

    const qreal lineWidth = wrap ? qMax<qreal>(0, size.width()) : 0x01000000;
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = -leading;
    qreal width = 0;
    laid.layout.beginLayout();
    for (QTextLine line = laid.layout.createLine(); line.isValid(); line = laid.layout.createLine()) {
        line.setLineWidth(lineWidth);
        height = qCeil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = qMax(width, line.naturalTextWidth());
        if (!(flags & Qt::TextDontClip) && height >= size.height())
            break;
    }
    laid.layout.endLayout();
    laid.width = width;
    laid.height = height;
}

// A cache of the application thread, dropped as the application ends while the fonts its layouts hold
// still exist; none on other threads, before the application and after it.
template <class K, class V> QCache<K, V>* cache()
{
    static QCache<K, V>* kept = nullptr;
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
        return nullptr;
    [[maybe_unused]] static const bool made = [] {
        kept = new QCache<K, V>(2048);
        qAddPostRoutine([] { delete std::exchange(kept, nullptr); });
        return true;
    }();
    return kept;
}

// Where a line starts, from the rect's top left, as the painter aligns it.
QPointF lineOrigin(const Laid& laid, const QTextLine& line, const QSizeF& size, int flags)
{
    qreal top = 0;
    if (flags & Qt::AlignBottom)
        top = size.height() - laid.height;
    else if (flags & Qt::AlignVCenter)
        top = (size.height() - laid.height) / 2;
    qreal left = 0;
    if (flags & Qt::AlignRight)
        left = size.width() - line.horizontalAdvance();
    else if (flags & Qt::AlignHCenter)
        left = (size.width() - line.horizontalAdvance()) / 2;
    return {left, top};
}

void drawLines(QPainter& painter, const Laid& laid, const QPointF& topLeft, const QSizeF& size, int flags)
{
    for (int i = 0; i < laid.layout.lineCount(); ++i) {
        const QTextLine line = laid.layout.lineAt(i);
        line.draw(&painter, topLeft + lineOrigin(laid, line, size, flags));
    }
}

QRectF inkOf(const Laid& laid, const QSizeF& size, int flags)
{
    QRectF ink;
    for (int i = 0; i < laid.layout.lineCount(); ++i) {
        const QTextLine line = laid.layout.lineAt(i);
        // A line's runs span its height, which holds the lines under, over and through it.
        for (const QGlyphRun& run : line.glyphRuns())
            ink |= run.boundingRect().translated(lineOrigin(laid, line, size, flags));
    }
    // Antialiasing and hinting reach a little past the glyphs' boxes.
    return ink.adjusted(-2, -2, 2, 2);
}

} // namespace

void CachedText::draw(QPainter& painter, const QRectF& rect, int flags, const QString& text)
{
    if (text.isEmpty() || painter.pen().style() == Qt::NoPen)
        return;
    QCache<Key, Laid>* layouts = cache<Key, Laid>();
    if (!layouts || drawnByPainter(painter, flags, text)) {
        painter.drawText(rect, flags, text);
        return;
    }
    const Key key{text,        painter.font(), painter.device() ? painter.device()->logicalDpiY() : 0,
                  rect.size(), flags,          directionOf(painter, flags)};
    Laid* laid = layouts->object(key);
    if (!laid) {
        laid = new Laid;
        layOut(*laid, key);
        layouts->insert(key, laid);
    }

    qreal top = 0;
    if (flags & Qt::AlignBottom)
        top = rect.height() - laid->height;
    else if (flags & Qt::AlignVCenter)
        top = (rect.height() - laid->height) / 2;
    qreal left = 0;
    if (flags & Qt::AlignRight)
        left = rect.width() - laid->width;
    else if (flags & Qt::AlignHCenter)
        left = (rect.width() - laid->width) / 2;
    const bool clip = !(flags & Qt::TextDontClip) &&
                      !rect.contains(QRectF(rect.x() + left, rect.y() + top, laid->width, laid->height));
    if (!clip) {
        if (!laid->ink)
            laid->ink = inkOf(*laid, rect.size(), flags);
        const QRgba64 pen = painter.pen().color().rgba64();
        laid->pixels.draw(painter, laid->ink->translated(rect.topLeft()),
                          QByteArray(reinterpret_cast<const char*>(&pen), sizeof pen),
                          [&](QPainter& drawn) { drawLines(drawn, *laid, rect.topLeft(), rect.size(), flags); });
        return;
    }
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    drawLines(painter, *laid, rect.topLeft(), rect.size(), flags);
    painter.restore();
}

qreal CachedText::advance(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    QCache<AdvanceKey, qreal>* advances = cache<AdvanceKey, qreal>();
    if (!advances)
        return metrics.horizontalAdvance(text);
    const AdvanceKey key{text, font, metrics.fontDpi()};
    if (const qreal* kept = advances->object(key))
        return *kept;
    const qreal measured = metrics.horizontalAdvance(text);
    advances->insert(key, new qreal(measured));
    return measured;
}

} // namespace BramwickUI

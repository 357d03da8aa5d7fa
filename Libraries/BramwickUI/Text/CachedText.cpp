#include "BramwickUI/Text/CachedText.h"

#include <QCache>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QThread>
#include <QtMath>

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
    const QFont& font = painter.font();
    if (font.underline() || font.overline() || font.strikeOut() || (flags & Qt::TextJustificationForced))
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
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    for (int i = 0; i < laid->layout.lineCount(); ++i) {
        const QTextLine line = laid->layout.lineAt(i);
        qreal lineLeft = 0;
        if (flags & Qt::AlignRight)
            lineLeft = rect.width() - line.horizontalAdvance();
        else if (flags & Qt::AlignHCenter)
            lineLeft = (rect.width() - line.horizontalAdvance()) / 2;
        line.draw(&painter, QPointF(rect.x() + lineLeft, rect.y() + top));
    }
    if (clip)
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

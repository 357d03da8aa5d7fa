/*
 * Lays out, measures, draws and selects plain text. lay() splits, wraps or elides the text for one
 * width and laidAt() keeps the result; painting, heightForWidth() and the selection read their
 * lines from there, so they agree on the breaks. Setters that can move a break go through
 * changed(), which drops the kept lines, while colour and alignment only repaint. The selection is
 * a pair of offsets, m_anchor and m_cursor, into the first laid line.
 */
#include "BramwickUI/Text/CSSText.h"

#include "BramwickUI/Clipboard.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Text/TextLine.h"
#include "BramwickUI/Text/TextRun.h"
#include "BramwickUICore/Text/NaturalLineHeights.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace BramwickUI {

using BramwickUICore::NaturalLineHeights;

CSSText::CSSText(const QString& text, const CSSFont& css, const ColorSource& color, QWidget* parent)
    : QWidget(parent), m_text(text), m_css(css), m_color(color)
{
    setFont(BramwickUICore::font(css));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(text);
}

void CSSText::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    changed();
}

void CSSText::setCSS(const CSSFont& css)
{
    if (css == m_css)
        return;
    m_css = css;
    setFont(BramwickUICore::font(css));
    changed();
}

void CSSText::setColor(const ColorSource& color)
{
    m_color = color;
    update();
}

void CSSText::setMaxLines(int lines)
{
    m_maxLines = qMax(0, lines);
    // A wrapping text grows to the height its width needs; a single line keeps its one line box.
    QSizePolicy policy = sizePolicy();
    policy.setVerticalPolicy(m_maxLines != 1 ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    policy.setHeightForWidth(m_maxLines != 1);
    setSizePolicy(policy);
    changed();
}

void CSSText::setTruncates(bool truncates)
{
    m_truncates = truncates;
    // This replaces the whole policy, including the height-for-width flag setMaxLines() sets, so
    // the later call of the two decides the vertical policy.
    setSizePolicy(truncates ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Fixed);
    changed();
}

void CSSText::setAlignment(Qt::Alignment horizontal)
{
    m_alignment = horizontal;
    update();
}

void CSSText::setHeading(bool heading) { m_heading = heading; }

void CSSText::setSelectable(bool selectable)
{
    m_selectable = selectable;
    // Mouse events pass through the text until it is selectable; click focus then brings the key
    // events that copying needs.
    setAttribute(Qt::WA_TransparentForMouseEvents, !selectable);
    setFocusPolicy(selectable ? Qt::ClickFocus : Qt::NoFocus);
    setCursor(selectable ? Qt::IBeamCursor : Qt::ArrowCursor);
    m_anchor = m_cursor = 0;
}

// The offsets may stand in either order: anchor 7 and cursor 3 give 4 characters from 3. They
// count in the drawn line, so an elided line is copied in its elided form.
QString CSSText::selectedText() const
{
    const QString line = lines(contentsRect().width()).value(0);
    const int from = qMin(m_anchor, m_cursor);
    return line.mid(from, qAbs(m_cursor - m_anchor));
}

// Gives the left edge of a line under the current alignment: a line of 150 centred in a box of 200
// starts 25 in. Painting and cursorAt() both use it, so a click finds the character drawn there.
qreal CSSText::lineStart(const QString& line) const
{
    const QRectF box(contentsRect());
    const qreal lineWidth = TextRun::advance(font(), line, m_css.tabular);
    if (m_alignment & Qt::AlignRight)
        return box.right() - lineWidth;
    if (m_alignment & Qt::AlignHCenter)
        return box.left() + (box.width() - lineWidth) / 2;
    return box.left();
}

int CSSText::cursorAt(qreal x) const
{
    const QString line = lines(contentsRect().width()).value(0);
    return TextRun::cursorAt(font(), line, x - lineStart(line), m_css.tabular);
}

void CSSText::mousePressEvent(QMouseEvent* event)
{
    if (!m_selectable || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Anchor and cursor meet here, which clears the old selection; dragging then moves the cursor
    // alone.
    m_anchor = m_cursor = cursorAt(event->position().x());
    update();
}

void CSSText::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_selectable || !(event->buttons() & Qt::LeftButton))
        return QWidget::mouseMoveEvent(event);
    m_cursor = cursorAt(event->position().x());
    update();
}

void CSSText::keyPressEvent(QKeyEvent* event)
{
    if (m_selectable && event->matches(QKeySequence::Copy) && m_anchor != m_cursor) {
        copyToClipboard(selectedText());
        return;
    }
    if (m_selectable && event->matches(QKeySequence::SelectAll)) {
        m_anchor = 0;
        m_cursor = int(lines(contentsRect().width()).value(0).size());
        update();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CSSText::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_selectable)
        return QWidget::contextMenuEvent(event);
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("Copy"));
    copy->setEnabled(m_anchor != m_cursor);
    if (menu.exec(event->globalPos()) == copy)
        copyToClipboard(selectedText());
}

QAccessible::Role CSSText::accessibleRole() const { return m_heading ? QAccessible::Heading : QAccessible::StaticText; }

qreal CSSText::lineBoxHeight() const { return TextLine::height(m_css); }

qreal CSSText::textHeight(int lineCount) const { return qMax(1, lineCount) * lineBoxHeight(); }

qreal CSSText::naturalWidth() const
{
    qreal widest = 0;
    for (const QString& paragraph : m_text.split(QLatin1Char('\n')))
        widest = qMax(widest, TextRun::advance(font(), paragraph, m_css.tabular));
    return widest;
}

// Without truncation the text breaks only at its own newlines and the width is ignored. With a
// limit of one line, newlines become spaces and the line is elided if too wide. Otherwise the text
// wraps up to the limit.
CSSText::Laid CSSText::lay(qreal width) const
{
    Laid laid;
    if (!m_truncates || m_maxLines == 1) {
        const QString oneLine = QString(m_text).replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (!m_truncates || TextRun::advance(font(), oneLine, m_css.tabular) <= width) {
            laid.lines = m_truncates ? QStringList{oneLine} : m_text.split(QLatin1Char('\n'));
            return laid;
        }
        laid.lines = {TextRun::elided(font(), oneLine, width, m_css.tabular)};
        laid.truncated = true;
        return laid;
    }
    // QTextLayout breaks at a line separator, not at a newline. One character replaces one, so
    // offsets stay the same.
    QTextLayout layout(QString(m_text).replace(QLatin1Char('\n'), QChar::LineSeparator), font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<std::pair<int, int>> ranges;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ranges.append({line.textStart(), line.textLength()});
        // Stopping early leaves the rest of the text outside the ranges, which is how truncation
        // is noticed below.
        if (m_maxLines > 0 && ranges.size() == m_maxLines)
            break;
    }
    layout.endLayout();
    const QString& laidText = layout.text();
    for (const auto& [start, length] : ranges)
        laid.lines.append(laidText.mid(start, length).trimmed());
    // With a limit of 2 and ranges (0, 40) and (40, 38), end is 78. A text of 100 characters is
    // then truncated, and the last line is redone from offset 40 through the end, so that the
    // ellipsis falls where the width runs out.
    const int end = ranges.isEmpty() ? 0 : ranges.last().first + ranges.last().second;
    if (end < laidText.size()) {
        laid.truncated = true;
        const QString rest = laidText.mid(ranges.last().first).replace(QChar::LineSeparator, QLatin1Char(' '));
        laid.lines.last() = TextRun::elided(font(), rest, width, m_css.tabular);
    }
    if (laid.lines.isEmpty())
        laid.lines.append(QString());
    return laid;
}

// The reference points into the hash and holds only until the next call, which may insert or
// clear. The size test precedes the lookup, so once 16 widths are kept the next call starts
// afresh, whatever its width.
const CSSText::Laid& CSSText::laidAt(qreal width) const
{
    // A window resized by hand asks at every width it passes.
    if (m_laidFont != font() || m_laid.size() >= 16) {
        m_laid.clear();
        m_laidFont = font();
    }
    auto kept = m_laid.find(width);
    if (kept == m_laid.end())
        kept = m_laid.insert(width, lay(width));
    return *kept;
}

QStringList CSSText::lines(qreal width) const { return laidAt(width).lines; }
bool CSSText::isTruncated(qreal width) const { return laidAt(width).truncated; }

QSize CSSText::sizeHint() const
{
    const qreal width = naturalWidth();
    // A wrapping text hints at one line too, and heightForWidth() gives its real height. Without
    // truncation each newline adds a line.
    const int lineCount = m_truncates ? 1 : int(m_text.count(QLatin1Char('\n'))) + 1;
    const QMargins m = contentsMargins();
    return QSize(qCeil(width) + m.left() + m.right(), qCeil(textHeight(lineCount)) + m.top() + m.bottom());
}

// A truncating text may shrink to the width of an ellipsis; any other keeps its full size.
QSize CSSText::minimumSizeHint() const
{
    if (!m_truncates)
        return sizeHint();
    const qreal ellipsis = QFontMetricsF(font()).horizontalAdvance(QChar(0x2026));
    const QMargins m = contentsMargins();
    return QSize(qCeil(ellipsis) + m.left() + m.right(), qCeil(textHeight(1)) + m.top() + m.bottom());
}

bool CSSText::hasHeightForWidth() const { return m_truncates && m_maxLines != 1; }

int CSSText::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    // This is the width of contentsRect() in paintEvent, so measuring and painting can share one
    // kept layout.
    const int inner = width - m.left() - m.right();
    return qCeil(textHeight(int(laidAt(inner).lines.size()))) + m.top() + m.bottom();
}

void CSSText::changed()
{
    m_laid.clear();
    updateGeometry();
    update();
}

void CSSText::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Catches a font changed other than by setCSS(); QWidget's handler has already asked for new
    // geometry and a repaint.
    if (event->type() == QEvent::FontChange)
        m_laid.clear();
}

void CSSText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(m_color.resolvedIn(this));
    const QFontMetricsF metrics(font());
    const qreal natural = NaturalLineHeights::shared().value(m_css.size, m_css.mono);
    const qreal extra = m_css.lineSpacing(natural);
    // Single lines sit in the middle of whatever height the layout gives them.
    const QRectF box(contentsRect());
    const Laid& laid = laidAt(box.width());
    const qreal block = textHeight(int(laid.lines.size()));
    // Centres the block, or starts at the top if it is too tall, then adds half the extra spacing.
    // A box of 30, a block of 20 and an extra of 4 give 5 + 2 = 7.
    qreal top = box.top() + qMax<qreal>(0, (box.height() - block) / 2) + extra / 2;
    for (const QString& line : laid.lines) {
        const qreal x = lineStart(line);
        // Centres the font's height in the natural one: natural 16, height 14 and ascent 11 put
        // the baseline 1 + 11 = 12 below top.
        const qreal baseline = top + (natural - metrics.height()) / 2 + metrics.ascent();
        // Compares addresses, not text, so a later line with the same words gets no highlight.
        if (m_selectable && m_anchor != m_cursor && &line == &laid.lines.first()) {
            const qreal from = TextRun::advance(font(), line.left(qMin(m_anchor, m_cursor)), m_css.tabular);
            const qreal to = TextRun::advance(font(), line.left(qMax(m_anchor, m_cursor)), m_css.tabular);
            painter.fillRect(QRectF(x + from, top, to - from, natural), palette().color(QPalette::Highlight));
        }
        TextRun::draw(painter, font(), QPointF(x, baseline), line, m_css.tabular);
        top += natural + extra;
    }
}

} // namespace BramwickUI

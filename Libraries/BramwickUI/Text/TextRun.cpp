/*
 * Measures, shortens, hit-tests and draws a single run of text. With tabular digits, advance and
 * draw both go through walk, which splits the text into digits and the stretches between them, so
 * measured and painted positions agree. The elision and the cursor search build on advance;
 * without tabular digits the font's own metrics decide.
 */
#include "BramwickUI/Text/TextRun.h"

#include "BramwickUI/Text/CachedText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace BramwickUI::TextRun {

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

qreal digitCell(const QFont& font)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QLatin1Char(digit)));
    return widest;
}

// Calls visit(piece, x, cell) for each digit (cell > 0) and each stretch between digits (cell 0), and
// returns the run's advance.
template <class Visit> qreal walk(const QFont& font, const QString& text, Visit visit)
{
    const qreal cell = digitCell(font);
    qreal x = 0;
    qsizetype start = 0;
    auto flush = [&](qsizetype end) {
        // Nothing is visited for an empty stretch, as between two adjacent digits or after a final
        // digit.
        if (end > start) {
            const QString piece = text.mid(start, end - start);
            visit(piece, x, 0.0);
            x += CachedText::advance(font, piece);
        }
    };
    // With a cell of 8 and an "a" 7 wide, "a12" is visited as "a" at 0, "1" at 7 and "2" at 15,
    // and the advance is 23.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isDigit(text.at(i)))
            continue;
        flush(i);
        visit(text.mid(i, 1), x, cell);
        x += cell;
        start = i + 1;
    }
    flush(text.size());
    return x;
}

} // namespace

qreal advance(const QFont& font, const QString& text, bool tabular)
{
    if (!tabular)
        return CachedText::advance(font, text);
    return walk(font, text, [](const QString&, qreal, qreal) {});
}

QString elided(const QFont& font, const QString& text, qreal width, bool tabular)
{
    if (!tabular)
        return QFontMetricsF(font).elidedText(text, Qt::ElideRight, width);
    if (advance(font, text, true) <= width)
        return text;
    const QString ellipsis(QChar(0x2026));
    // Goes from the longest head to the shortest, so the first one that fits together with its
    // ellipsis is the answer.
    for (qsizetype keep = text.size() - 1; keep > 0; --keep) {
        const QString candidate = text.left(keep) + ellipsis;
        if (advance(font, candidate, true) <= width)
            return candidate;
    }
    // No head fits: the ellipsis stands alone, or nothing is shown when even that is too wide.
    return advance(font, ellipsis, true) <= width ? ellipsis : QString();
}

int cursorAt(const QFont& font, const QString& text, qreal x, bool tabular)
{
    int nearest = 0;
    // Boundary 0 lies at the run's start, so its distance is x itself. Only a strictly smaller
    // distance replaces the best, so a tie keeps the earlier boundary: with boundaries at 0, 8 and
    // 16, an x of 12 gives 1.
    qreal distance = std::abs(x);
    for (qsizetype i = 1; i <= text.size(); ++i) {
        // Measures the whole head each time, since kerning and shaping make the sum of single
        // characters differ from it.
        const qreal d = std::abs(advance(font, text.left(i), tabular) - x);
        if (d < distance) {
            distance = d;
            nearest = int(i);
        }
    }
    return nearest;
}

void draw(QPainter& painter, const QFont& font, const QPointF& baseline, const QString& text, bool tabular)
{
    painter.setFont(font);
    if (!tabular) {
        painter.drawText(baseline, text);
        return;
    }
    walk(font, text, [&](const QString& piece, qreal x, qreal cell) {
        // A digit 6 wide in a cell of 8 starts 1 further in; other pieces start at x.
        const qreal inset = cell > 0 ? (cell - CachedText::advance(font, piece)) / 2 : 0;
        painter.drawText(baseline + QPointF(x + inset, 0), piece);
    });
}

} // namespace BramwickUI::TextRun

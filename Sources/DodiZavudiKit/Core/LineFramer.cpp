#include "DodiZavudiKit/Core/LineFramer.h"

#include "DodiZavudiKit/Foundation/FreeElsewhere.h"

#include <algorithm>
#include <utility>

namespace DodiZavudiKit {

namespace {

// Twice the largest answers: a line beyond this (a broken core's) leaves no reserve behind.
constexpr qsizetype maxKeptCapacity = 4 * 1024 * 1024;

} // namespace

QList<QByteArray> LineFramer::append(QByteArrayView chunk)
{
    QList<QByteArray> lines;
    // Only the new chunk is searched: the held bytes hold no line feed.
    qsizetype from = 0;
    while (from < chunk.size()) {
        const qsizetype newline = chunk.indexOf('\n', from);
        const bool ended = newline >= 0;
        const qsizetype end = ended ? newline : chunk.size();
        appendPart(lines, chunk.sliced(from, end - from), ended);
        if (!ended)
            break;
        from = newline + 1;
    }
    return lines;
}

// One piece of a line; `ended` when its line feed came right after it.
void LineFramer::appendPart(QList<QByteArray>& lines, QByteArrayView part, bool ended)
{
    if (!m_skipping && m_buffer.size() + part.size() > m_maxLineBytes) {
        if (m_overlong == Overlong::cut) {
            hold(part.first(m_maxLineBytes - m_buffer.size()));
            lines.append(takeBuffer());
        } else {
            // Up to the whole limit of touched memory, whose freeing would hold the reading thread.
            freeElsewhere(std::exchange(m_buffer, QByteArray()));
            lines.append(QByteArray());
        }
        m_skipping = true;
    }
    if (m_skipping) {
        m_skipping = !ended;
        return;
    }
    if (!ended) {
        hold(part);
        return;
    }
    if (m_buffer.isEmpty()) {
        if (!part.isEmpty())
            lines.append(paddedCopy(part));
        return;
    }
    hold(part);
    lines.append(takeBuffer());
}

// A line outgrowing its first piece grows at once to what the longest line needed, and from there on
// as appending grows it. A line beyond the largest answers takes room for the whole limit at once
// (only what it fills is ever touched): copying tens of megabytes at a step of growth would hold the
// reading thread for hundreds of milliseconds. The room always includes the padding.
void LineFramer::hold(QByteArrayView part)
{
    const qsizetype needed = m_buffer.size() + part.size() + padding;
    if (needed > m_buffer.capacity()) {
        if (!m_buffer.isEmpty() && needed <= m_longestCapacity)
            m_buffer.reserve(m_longestCapacity);
        else if (!m_buffer.isEmpty() && needed > maxKeptCapacity &&
                 m_maxLineBytes < std::numeric_limits<qsizetype>::max())
            m_buffer.reserve(m_maxLineBytes + padding);
        else
            m_buffer.reserve(std::max(needed, 2 * m_buffer.capacity()));
    }
    m_buffer.append(part);
}

QByteArray LineFramer::paddedCopy(QByteArrayView part)
{
    QByteArray line;
    line.reserve(part.size() + padding);
    line.append(part);
    return line;
}

// The held line goes out whole, without another copy.
QByteArray LineFramer::takeBuffer()
{
    if (m_buffer.capacity() <= maxKeptCapacity)
        m_longestCapacity = std::max(m_longestCapacity, m_buffer.capacity());
    return std::exchange(m_buffer, QByteArray());
}

} // namespace DodiZavudiKit

#include "DodiZavudiKit/Core/LineFramer.h"

namespace DodiZavudiKit {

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
            m_buffer.append(part.first(m_maxLineBytes - m_buffer.size()));
            lines.append(std::exchange(m_buffer, QByteArray()));
        } else {
            m_buffer.clear();
            lines.append(QByteArray());
        }
        m_skipping = true;
    }
    if (m_skipping) {
        m_skipping = !ended;
        return;
    }
    if (!ended) {
        m_buffer.append(part);
        return;
    }
    if (m_buffer.isEmpty()) {
        if (!part.isEmpty())
            lines.append(part.toByteArray());
        return;
    }
    // The held start of a long line goes out whole, without another copy.
    m_buffer.append(part);
    lines.append(std::exchange(m_buffer, QByteArray()));
}

} // namespace DodiZavudiKit

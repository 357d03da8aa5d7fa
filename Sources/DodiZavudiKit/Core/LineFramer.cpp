#include "DodiZavudiKit/Core/LineFramer.h"

namespace DodiZavudiKit {

QList<QByteArray> LineFramer::append(QByteArrayView chunk)
{
    QList<QByteArray> lines;
    if (chunk.isEmpty())
        return lines;
    // The held bytes hold no line feed, so only the new chunk is searched.
    qsizetype scan = m_buffer.size();
    qsizetype lineStart = 0;
    m_buffer.append(chunk.data(), chunk.size());
    while (true) {
        const qsizetype newline = m_buffer.indexOf('\n', scan);
        if (newline < 0)
            break;
        if (newline > lineStart)
            lines.append(QByteArray(m_buffer.constData() + lineStart, newline - lineStart));
        lineStart = scan = newline + 1;
    }
    if (lineStart > 0)
        m_buffer = QByteArray(m_buffer.constData() + lineStart, m_buffer.size() - lineStart);
    return lines;
}

} // namespace DodiZavudiKit

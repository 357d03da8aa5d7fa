#include "BramwickLinkCore/JSON/LineFramer.h"

namespace BramwickLinkCore {

QList<QByteArray> LineFramer::append(QByteArrayView chunk)
{
    QList<QByteArray> lines;
    qsizetype from = 0;
    while (from < chunk.size()) {
        const qsizetype feed = chunk.indexOf('\n', from);
        const qsizetype end = feed < 0 ? chunk.size() : feed;
        // Content may reach maxLineBytes - 1 bytes; one more is refused at once, line feed or not.
        if (m_buffer.size() + (end - from) + 1 > maxLineBytes) {
            m_buffer.clear();
            throw LineFramerError(std::move(lines));
        }
        m_buffer.append(chunk.sliced(from, end - from));
        if (feed < 0)
            break;
        lines.append(std::exchange(m_buffer, QByteArray()));
        from = feed + 1;
    }
    return lines;
}

} // namespace BramwickLinkCore

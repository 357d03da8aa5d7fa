#pragma once

#include <QByteArray>
#include <QList>

#include <stdexcept>

namespace BramwickLinkCore {

// A line that, with its line feed, would exceed the limit. It carries the lines that the same chunk
// completed before it, so what a peer's earlier requests get does not depend on how the kernel
// happened to split the bytes.
class LineFramerError : public std::runtime_error {
public:
    enum class Kind { lineTooLong };

    explicit LineFramerError(QList<QByteArray> completedLines)
        : std::runtime_error("lineTooLong"), m_completedLines(std::move(completedLines))
    {
    }
    Kind kind() const { return Kind::lineTooLong; }
    const QList<QByteArray>& completedLines() const { return m_completedLines; }

private:
    QList<QByteArray> m_completedLines;
};

// Cuts one socket's byte stream into lines; raw bytes, no decoding, a carriage return stays.
class LineFramer {
public:
    static constexpr qsizetype maxLineBytes = 1048576; // with the line feed

    // The lines this chunk completes, without their line feeds. Throws LineFramerError as soon as the
    // unfinished line cannot fit any more; the buffer is then empty.
    QList<QByteArray> append(QByteArrayView chunk);

    const QByteArray& buffer() const { return m_buffer; }

private:
    QByteArray m_buffer;
};

} // namespace BramwickLinkCore

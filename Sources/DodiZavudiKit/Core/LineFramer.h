#pragma once

#include "Platform/JSONEngine.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <limits>

namespace DodiZavudiKit {

// Cuts a byte stream into lines at line feeds. Keeps the unfinished tail, drops empty lines, and
// searches every byte only once however many chunks a line arrives in.
//
// A line that spans chunks is gathered in the buffer and moved out whole, never copied again; the
// next such line grows its buffer at once to the capacity the longest one needed, so answers of the
// same size are not copied from step to step of growth.
//
// Every line comes out with `padding` bytes of room past its end, so the JSON engine reads it where it
// lies instead of copying it.
//
// A line longer than `maxLineBytes` is never held whole: with `Overlong::discard` its bytes are
// dropped up to its line feed and it comes out as one empty line (which no real line is), so the
// reader can report it; with `Overlong::cut` its first `maxLineBytes` come out and the rest is dropped.
class LineFramer {
public:
    enum class Overlong { discard, cut };
    static constexpr qsizetype padding = qsizetype(Platform::JSONEngine::inPlacePadding);

    LineFramer() = default;
    LineFramer(qsizetype maxLineBytes, Overlong overlong) : m_maxLineBytes(maxLineBytes), m_overlong(overlong) {}

    QList<QByteArray> append(QByteArrayView chunk);

    // The unfinished line held so far.
    const QByteArray& buffer() const { return m_buffer; }
    // Inside an overlong line, dropping its bytes up to its line feed.
    bool isSkipping() const { return m_skipping; }

private:
    void appendPart(QList<QByteArray>& lines, QByteArrayView part, bool ended);
    void hold(QByteArrayView part);
    static QByteArray paddedCopy(QByteArrayView part);
    QByteArray takeBuffer();

    qsizetype m_maxLineBytes = std::numeric_limits<qsizetype>::max();
    Overlong m_overlong = Overlong::discard;
    QByteArray m_buffer;
    qsizetype m_longestCapacity = 0; // of the lines gathered in the buffer
    bool m_skipping = false;         // inside an overlong line, dropping bytes up to its line feed
};

} // namespace DodiZavudiKit

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <limits>

namespace DodiZavudiKit {

// Cuts a byte stream into lines at line feeds. Keeps the unfinished tail, drops empty lines, and
// searches every byte only once however many chunks a line arrives in.
//
// A line longer than `maxLineBytes` is never held whole: with `Overlong::discard` its bytes are
// dropped up to its line feed and it comes out as one empty line (which no real line is), so the
// reader can report it; with `Overlong::cut` its first `maxLineBytes` come out and the rest is dropped.
class LineFramer {
public:
    enum class Overlong { discard, cut };

    LineFramer() = default;
    LineFramer(qsizetype maxLineBytes, Overlong overlong) : m_maxLineBytes(maxLineBytes), m_overlong(overlong) {}

    QList<QByteArray> append(QByteArrayView chunk);

    const QByteArray& buffer() const { return m_buffer; }

private:
    void appendPart(QList<QByteArray>& lines, QByteArrayView part, bool ended);

    qsizetype m_maxLineBytes = std::numeric_limits<qsizetype>::max();
    Overlong m_overlong = Overlong::discard;
    QByteArray m_buffer;
    bool m_skipping = false; // inside an overlong line, dropping bytes up to its line feed
};

} // namespace DodiZavudiKit

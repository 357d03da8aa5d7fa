#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace DodiZavudiKit {

// Cuts a byte stream into lines at line feeds. Keeps the unfinished tail, drops empty lines, has no
// length limit, and searches every byte only once however many chunks a line arrives in.
class LineFramer {
public:
    QList<QByteArray> append(QByteArrayView chunk);

    const QByteArray& buffer() const { return m_buffer; }

private:
    QByteArray m_buffer;
};

} // namespace DodiZavudiKit

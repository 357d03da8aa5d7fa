#pragma once

#include <QByteArray>
#include <QString>

namespace DodiZavudiKit {

// A request line as the script receives it: valid UTF-8 (invalid sequences replaced by U+FFFD),
// without its one trailing line feed.
inline QByteArray requestLineText(QByteArray bytes)
{
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    return QString::fromUtf8(bytes).toUtf8();
}

} // namespace DodiZavudiKit

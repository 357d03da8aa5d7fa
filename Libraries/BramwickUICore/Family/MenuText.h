#pragma once

#include <QString>
#include <QStringList>

namespace BramwickUICore::MenuText {

// Fills "%@" with the values in order and "%1$@", "%2$@" … with the value of that number, each by one
// literal replacement: the values are never read as a format, and any other "%" stays as it is.
QString fill(const QString& format, const QStringList& values);
// Percent-encodes the UTF-8 bytes of `text`, keeping only A-Z, a-z, 0-9 and - _ . ! ~ * ' ( ).
QString encode(const QString& text);

} // namespace BramwickUICore::MenuText

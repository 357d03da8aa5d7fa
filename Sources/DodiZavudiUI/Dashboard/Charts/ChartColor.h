#pragma once

#include <QColor>
#include <QString>

namespace DodiZavudiUI {

// A colour text of the core's chart models as an sRGB colour with its alpha; the fallback when it does
// not parse.
QColor chartColor(const QString& text, const QColor& fallback);

} // namespace DodiZavudiUI

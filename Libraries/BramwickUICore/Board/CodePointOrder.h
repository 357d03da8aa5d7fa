#pragma once

#include <QString>

namespace BramwickUICore {

// Text order by the Unicode code points of the canonically composed form: case-sensitive and without
// locale. QString's own comparison orders UTF-16 units, which puts U+E000-U+FFFF after characters beyond
// U+FFFF.
bool codePointLess(const QString& a, const QString& b);
// The key codePointLess compares, for sorting many times over one text.
std::u32string codePointKey(const QString& text);

} // namespace BramwickUICore

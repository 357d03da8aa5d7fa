/*
 * Builds sort keys by composing text canonically and widening it to UCS-4, so composed and
 * decomposed spellings compare equal.
 */
#include "BramwickUICore/Board/CodePointOrder.h"

namespace BramwickUICore {

std::u32string codePointKey(const QString& text)
{
    const QList<uint> units = text.normalized(QString::NormalizationForm_C).toUcs4();
    return std::u32string(units.cbegin(), units.cend());
}

bool codePointLess(const QString& a, const QString& b) { return codePointKey(a) < codePointKey(b); }

} // namespace BramwickUICore

/*
 * Scans a hint template from left to right, copying its characters and putting a name in place of
 * either placeholder form.
 */
#include "BramwickUI/Family/FamilyOrbitStrings.h"

namespace BramwickUI {

namespace {
const QString numbered = QStringLiteral("%1$@");
const QString plain = QStringLiteral("%@");
} // namespace

bool FamilyOrbitStrings::hasPlaceholder(const QString& hintTemplate)
{
    return hintTemplate.contains(numbered) || hintTemplate.contains(plain);
}

QString FamilyOrbitStrings::fill(const QString& hintTemplate, const QString& name)
{
    QString filled;
    qsizetype at = 0;
    while (at < hintTemplate.size()) {
        // Near the end mid() returns a shorter string that matches nothing, so a trailing "%" is
        // copied as it is. "Open %@" with "Notes" becomes "Open Notes".
        if (hintTemplate.mid(at, numbered.size()) == numbered) {
            filled += name;
            at += numbered.size();
        } else if (hintTemplate.mid(at, plain.size()) == plain) {
            filled += name;
            at += plain.size();
        } else {
            filled += hintTemplate[at++];
        }
    }
    return filled;
}

} // namespace BramwickUI

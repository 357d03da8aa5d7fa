#pragma once

#include <QString>

namespace BramwickUI {

// A tooltip that always shows its text as written: Qt renders text that looks like HTML as rich text,
// so the text goes escaped into a rich-text wrapper.
inline QString plainToolTip(const QString& text)
{
    if (text.isEmpty())
        return {};
    return QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>");
}

} // namespace BramwickUI

/*
 * Empties the clipboard first, then sets the text, so no earlier content remains.
 */
#include "BramwickUI/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace BramwickUI {

void copyToClipboard(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

} // namespace BramwickUI

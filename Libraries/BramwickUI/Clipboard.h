#pragma once

#include <QString>

namespace BramwickUI {

// Replaces whatever the clipboard holds with the text, as plain text.
void copyToClipboard(const QString& text);

} // namespace BramwickUI

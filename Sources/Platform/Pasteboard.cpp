#include "Platform/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace Platform {

Pasteboard& Pasteboard::general()
{
    static ClipboardPasteboard pasteboard;
    return pasteboard;
}

void ClipboardPasteboard::setText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

QString ClipboardPasteboard::text() const { return QGuiApplication::clipboard()->text(); }

} // namespace Platform

/*
 * Routes text to the system clipboard, or to a replacement pasteboard while one is set.
 */
#include "Platform/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace Platform {

namespace {
// Not owned: it must outlive its use here, and setting null brings the clipboard back.
Pasteboard* replacement = nullptr;
} // namespace

Pasteboard& Pasteboard::general()
{
    static ClipboardPasteboard pasteboard;
    return replacement ? *replacement : pasteboard;
}

void Pasteboard::setGeneral(Pasteboard* pasteboard) { replacement = pasteboard; }

void ClipboardPasteboard::setText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

QString ClipboardPasteboard::text() const { return QGuiApplication::clipboard()->text(); }

bool ClipboardPasteboard::writeText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    auto* data = new QMimeData;
    data->setText(text);
    // The clipboard takes ownership of the data. The call returns nothing, so reading the text
    // back tells whether it arrived.
    clipboard->setMimeData(data);
    return clipboard->text() == text;
}

} // namespace Platform

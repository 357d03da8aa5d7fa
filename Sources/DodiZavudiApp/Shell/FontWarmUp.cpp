/*
 * Carries a list of fonts from one start to the next and uses each font once before a page needs
 * it. keep writes the list as text, one font a line; kept reads it back and checks it; warm then
 * works through it on the event loop. The file is only a cache: an unreadable or odd one gives an
 * empty list, and a failed write is let pass.
 */
#include "DodiZavudiApp/Shell/FontWarmUp.h"

#include "Platform/AppPaths.h"
#include "Platform/AtomicFile.h"
#include "Platform/BundleInfo.h"
#include "Platform/FileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <memory>
#include <optional>

namespace DodiZavudiApp::FontWarmUp {

using BramwickUICore::FontAsked;
using BramwickUICore::FontDesign;

namespace {

// The fonts first asked, which a start asks for before its first page is painted; a longer file is not
// this app's.
constexpr qsizetype mostKept = 64;
// 16,384 bytes leave 256 for each of the 64 lines, far more than keep writes for one font.
constexpr qint64 largestFile = 16 * 1024;

// The characters most of the pages' texts are made of.
const QString& sample()
{
    static const QString text = QString::fromUtf8(
        "0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz .,:;%-\u2013\u00b7\u2192\u2191\u2193()");
    return text;
}

// Reads one line as keep writes it: size, weight and design, with single spaces between. "13 600"
// has two fields and is refused, and so is a doubled space, which splits into an extra empty
// field.
std::optional<FontAsked> fontOf(const QByteArray& line)
{
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != 3)
        return std::nullopt;
    bool sized = false;
    bool weighted = false;
    bool designed = false;
    const double size = fields[0].toDouble(&sized);
    const int weight = fields[1].toInt(&weighted);
    const int design = fields[2].toInt(&designed);
    if (!sized || !weighted || !designed || !(size > 0 && size <= 400) || weight < 1 || weight > 1000 ||
        design < int(FontDesign::standard) || design > int(FontDesign::rounded))
        return std::nullopt;
    return FontAsked{size, QFont::Weight(weight), FontDesign(design)};
}

void warmOne(const FontAsked& asked)
{
    // Kept for the next start only if this one draws with it.
    const BramwickUICore::FontsNotNoted notNoted;
    const QFont font = BramwickUICore::systemFont(asked.size, asked.weight, asked.design);
    // Measuring and drawing are both done, as each needs the font's engine and drawing also needs
    // the glyph images. The canvas is thrown away afterwards.
    QFontMetricsF(font).horizontalAdvance(sample());
    QImage canvas(1024, 64, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.drawText(QPointF(0, 48), sample());
}

// Takes one font off the front and queues itself for the next, so other events get their turn in
// between. Each queued call holds the shared list, which is freed after the call that finds it
// empty.
void warmNext(const std::shared_ptr<QList<FontAsked>>& left)
{
    if (left->isEmpty())
        return;
    warmOne(left->takeFirst());
    QTimer::singleShot(0, [left] { warmNext(left); });
}

} // namespace

QString keptPath()
{
    return Platform::AppPaths::caches() + u'/' + Platform::BundleInfo::main().bundleIdentifier() +
           QStringLiteral("/fonts");
}

// All or nothing: one bad line, or a 65th font, discards the whole list. Empty lines are skipped
// because the closing newline leaves one at the end.
QList<FontAsked> kept(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > largestFile)
        return {};
    QList<FontAsked> fonts;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        const std::optional<FontAsked> font = fontOf(line);
        if (!font || fonts.size() == mostKept)
            return {};
        fonts.append(*font);
    }
    return fonts;
}

void keep(const QString& path, const QList<FontAsked>& fonts)
{
    QByteArray text;
    // Ten significant digits bring a size such as 12.16 back unchanged. Fonts past the first 64
    // are cut off here, as kept would otherwise refuse the file.
    for (const FontAsked& font : fonts.mid(0, mostKept))
        text += QByteArray::number(font.size, 'g', 10) + ' ' + QByteArray::number(int(font.weight)) + ' ' +
                QByteArray::number(int(font.design)) + '\n';
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    try {
        Platform::AtomicFile::write(path, text);
    } catch (const Platform::FileError&) {
        // The next start starts cold.
    }
}

void warm(QList<FontAsked> fonts)
{
    auto left = std::make_shared<QList<FontAsked>>(std::move(fonts));
    QTimer::singleShot(0, [left] { warmNext(left); });
}

} // namespace DodiZavudiApp::FontWarmUp

/*
 * Looks up the portrait chosen in a separately installed assistant and otherwise supplies one
 * painted here. current() gets a path from stillURL(), which reads the settings found under the
 * user's data folder, most recently changed first, and maps the stored id to an image file.
 * Missing files, unreadable JSON and unexpected ids give an empty optional instead of an error, so
 * each of them ends at the built-in picture. The flag in the result tells which of the two was
 * used.
 */
#include "BramwickUI/Family/LumoPortrait.h"

#include "Platform/BundleInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

#include <unistd.h>

namespace BramwickUI::LumoPortrait {

namespace {

// The assistant's settings are small; anything larger is not its file.
constexpr qint64 maxJsonBytes = 256 * 1024;
// An image that needs more memory than this fails to decode, and the built-in portrait is used.
constexpr int maxPictureMegabytes = 64;

// Strips spaces and tabs alone, unlike QString::trimmed(), so a text of just a line break does not
// count as empty.
QString trimmedBlanks(const QString& text)
{
    qsizetype start = 0, end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

std::optional<QJsonObject> readObject(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxJsonBytes)
        return std::nullopt;
    // The read is capped too, because the file may grow after its size was checked.
    const QJsonDocument document = QJsonDocument::fromJson(file.read(maxJsonBytes + 1));
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

// A missing object or key, a value that is no string and a blank text all come out as no value, so
// callers have one case to handle.
std::optional<QString> nonEmptyText(const std::optional<QJsonObject>& object, const QString& key)
{
    if (!object || !object->value(key).isString())
        return std::nullopt;
    const QString text = trimmedBlanks(object->value(key).toString());
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

// The root pointer may only lead to a folder this user owns, never somewhere relative or foreign.
bool ownFolder(const QString& path)
{
    const QFileInfo info(path);
    // QFileInfo follows symbolic links, so type and owner are those of the link's target.
    return QDir::isAbsolutePath(path) && info.isDir() && info.ownerId() == ::getuid();
}

// A folder of that name counts as missing.
bool exists(const QString& path) { return QFileInfo(path).isFile(); }

std::optional<QImage> decode(const QString& path)
{
    QImageReader reader(path);
    reader.setAllocationLimit(maxPictureMegabytes);
    QImage image = reader.read();
    return image.isNull() ? std::nullopt : std::optional(image);
}

QImage builtInPicture()
{
    // Our own portrait: a soft lit orb with two eyes.
    QImage image(168, 168, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(64, 56), 110);
    glow.setColorAt(0, QColor(0xF6, 0xC6, 0xDC));
    glow.setColorAt(0.55, QColor(0xC8, 0x7A, 0xA4));
    glow.setColorAt(1, QColor(0x6E, 0x3B, 0x5C));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QRectF(4, 4, 160, 160));
    painter.setBrush(QColor(0x2A, 0x17, 0x24));
    painter.drawEllipse(QRectF(56, 70, 14, 20));
    painter.drawEllipse(QRectF(98, 70, 14, 20));
    painter.setPen(QPen(QColor(0x2A, 0x17, 0x24), 5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. This one
    // runs from 200 to 340 degrees, along the bottom of its box: a smile.
    painter.drawArc(QRectF(62, 88, 44, 26), 200 * 16, 140 * 16);
    return image;
}

} // namespace

const std::optional<QImage>& fallback()
{
    // Painted on the first call and kept, so the returned reference stays valid while the program
    // runs.
    static const std::optional<QImage> picture = [] {
        QImage image = builtInPicture();
        return image.isNull() ? std::nullopt : std::optional(image);
    }();
    return picture;
}

std::optional<QString> assistantFolder()
{
    const QString prefix =
        Platform::BundleInfo::main().string(QStringLiteral("BramwickAssistantIdentifierPrefix")).value_or(QString());
    // Without the prefix there is no application folder. stillURL() can then still find custom
    // pictures, but no presets.
    if (prefix.isEmpty())
        return std::nullopt;
    // The assistant's bundle identifier, as the family directory of the link names it.
    const QString entry =
        QStandardPaths::locate(QStandardPaths::ApplicationsLocation, prefix + QStringLiteral(".mac.desktop"));
    if (entry.isEmpty())
        return std::nullopt;
    QSettings desktop(entry, QSettings::IniFormat);
    // The text before the first space is the program: "/opt/app/run %U" gives "/opt/app/run", and
    // the folder returned is "/opt/app".
    const QString exec = desktop.value(QStringLiteral("Desktop Entry/Exec")).toString().section(u' ', 0, 0);
    if (!QDir::isAbsolutePath(exec) || !exists(exec))
        return std::nullopt;
    return QFileInfo(exec).absolutePath();
}

Location location(const QString& dataFolder)
{
    const QDir data(dataFolder);
    const std::optional<QString> root =
        nonEmptyText(readObject(data.filePath(QStringLiteral("config/sync-root.json"))), QStringLiteral("path"));
    // A usable root replaces both paths. Settings then lie directly in it, not in a config folder;
    // a root that fails the test is ignored in favour of the data folder.
    if (root && ownFolder(*root)) {
        const QDir folder(*root);
        return {folder.filePath(QStringLiteral("settings.json")), folder.filePath(QStringLiteral("custom-avatars"))};
    }
    return {data.filePath(QStringLiteral("config/settings.json")), data.filePath(QStringLiteral("custom-avatars"))};
}

QDateTime modified(const QString& path)
{
    const QFileInfo info(path);
    // A file that has vanished by now gets the oldest time and sorts last.
    return info.exists() ? info.lastModified() : QDateTime::fromSecsSinceEpoch(0);
}

std::optional<QString> stillURL(const QString& supportDirectory, const std::optional<QString>& appFolder)
{
    const QDir support(supportDirectory);
    QList<Location> candidates;
    for (const QString& name : {QStringLiteral("Lumo Assistant"), QStringLiteral("Lumo")}) {
        const Location found = location(support.filePath(name));
        if (exists(found.settings))
            candidates.append(found);
    }
    // With equal times the stable sort keeps the order of the names above.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Location& a, const Location& b) { return modified(a.settings) > modified(b.settings); });
    for (const Location& candidate : std::as_const(candidates)) {
        const std::optional<QString> id =
            nonEmptyText(readObject(candidate.settings), QStringLiteral("avatarPresetId"));
        // Only a candidate without an id passes the turn to the next one. The first id found
        // decides, even when its picture turns out to be missing.
        if (!id)
            continue;
        QString picture;
        if (id->startsWith(QStringLiteral("custom:"))) {
            // Seven is the length of "custom:". Lower case comes before the test, so an id in
            // capitals passes and its folder is looked up in lower case.
            const QString rest = id->mid(7).toLower();
            static const QRegularExpression uuid(QStringLiteral("^[0-9a-f-]{36}$"));
            // The pattern admits neither slashes nor dots, so the id cannot lead out of the
            // avatars folder.
            if (!uuid.match(rest).hasMatch())
                return std::nullopt;
            picture = QDir(candidate.customAvatars).filePath(rest + QStringLiteral("/still.png"));
        } else if (*id == u"neutral") {
            return std::nullopt;
        } else {
            static const QRegularExpression preset(QStringLiteral("^[a-z0-9_]+$"));
            // Preset pictures lie in the application's folder, so none can be found without it. An
            // id such as "fox_2" leads to Resources/tray-avatars/fox_2.png.
            if (!preset.match(*id).hasMatch() || !appFolder)
                return std::nullopt;
            const QDir resources(QDir(*appFolder).filePath(QStringLiteral("Resources")));
            picture =
                *id == u"classic" ? resources.filePath(QStringLiteral("tray-master-512.png"))
                                  : resources.filePath(QStringLiteral("tray-avatars/") + *id + QStringLiteral(".png"));
        }
        return exists(picture) ? std::optional(picture) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<Loaded> current()
{
    const QString support = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // No data folder, no still and a failed decode all fall through to the built-in picture below.
    if (!support.isEmpty() && QFileInfo(support).isDir())
        if (const std::optional<QString> still = stillURL(support, assistantFolder()))
            if (const std::optional<QImage> image = decode(*still))
                return Loaded{*image, true};
    if (const std::optional<QImage>& picture = fallback())
        return Loaded{*picture, false};
    return std::nullopt;
}

} // namespace BramwickUI::LumoPortrait

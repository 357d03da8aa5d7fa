/*
 * Keeps one random identifier per data folder and turns it into request headers. Reading and
 * header building share the same validation, so a stored identifier is normalised before use. An
 * absent or malformed identifier leads to a new one, whereas a file that cannot be read or decoded
 * is left untouched and yields none.
 */
#include "DodiZavudiKit/App/Identity/InstallId.h"

#include "Platform/AtomicFile.h"
#include "Platform/FileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUuid>

namespace DodiZavudiKit {

namespace {

// QChar does not count U+FEFF, the byte order mark, as a space, so it is named separately.
bool isTrimmed(QChar c) { return c.isSpace() || c == QChar(0xFEFF); }

QString trimmed(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool isCanonicalId(const QString& text)
{
    // Five pieces of these lengths fix the hyphens' places and the total of 36 characters. The
    // character test below can therefore allow a hyphen anywhere.
    static const QList<qsizetype> lengths{8, 4, 4, 4, 12};
    const QStringList pieces = text.split(u'-');
    if (pieces.size() != lengths.size())
        return false;
    for (qsizetype i = 0; i < pieces.size(); ++i)
        if (pieces[i].size() != lengths[i])
            return false;
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || c == u'-'; });
}

} // namespace

std::optional<QString> InstallId::valid(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    // Lowering comes before the check, because the check accepts only lower-case hex digits.
    const QString candidate = trimmed(*text).toLower();
    return isCanonicalId(candidate) ? std::optional(candidate) : std::nullopt;
}

std::optional<QString> InstallId::readOrCreate(const QString& dataFolder)
{
    const QString path = dataFolder + u'/' + fileName;
    if (QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        // A file that cannot be read to its end, or that is not UTF-8, is not ours to replace.
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return std::nullopt;
        QStringDecoder utf8(QStringConverter::Utf8);
        // The decoder works only when its result is converted to a QString; asking for errors
        // before this line would find none.
        const QString content = utf8(bytes);
        if (utf8.hasError())
            return std::nullopt;
        // Readable text that is no identifier falls through and is overwritten below, just as a
        // missing file is created.
        if (const auto id = valid(content))
            return id;
    }
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    // The folder must exist before the file is written; on a first start it may not.
    if (!QDir().mkpath(dataFolder))
        return std::nullopt;
    try {
        Platform::AtomicFile::write(path, id.toUtf8());
    } catch (const Platform::FileError&) {
        return std::nullopt;
    }
    return id;
}

bool InstallId::isValidVersion(const QString& version)
{
    const QByteArray bytes = version.toUtf8();
    // The limit counts UTF-8 bytes: 1 to 32 are accepted. "1.4.0-beta+7" passes, while "1.4 beta"
    // fails on its space.
    if (bytes.isEmpty() || bytes.size() > 32)
        return false;
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '+' ||
               c == '-';
    });
}

QMap<QString, QString> InstallId::headers(const std::optional<QString>& id, const std::optional<QString>& version)
{
    const auto validId = valid(id);
    // Without a valid identifier the version is not sent either; an invalid version, in contrast,
    // is dropped alone.
    if (!validId)
        return {};
    QMap<QString, QString> result{{idHeader, *validId}};
    if (version && isValidVersion(*version))
        result.insert(versionHeader, *version);
    return result;
}

} // namespace DodiZavudiKit

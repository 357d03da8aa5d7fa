/*
 * Decides from a small JSON file below the user's home whether a recent update marker is present.
 * isActive finds and reads the file, and isFresh judges the bytes without touching the disk. A
 * file that is absent, too large, malformed or out of date all leads to the same answer, false.
 */
#include "BramwickLinkCore/Protocol/LumoUpdateMarker.h"

#include "BramwickLinkCore/JSON/InternetDateTime.h"
#include "BramwickLinkCore/JSON/JSONDecoding.h"

#include "Platform/AppPaths.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace BramwickLinkCore {

QString LumoUpdateMarker::url(const QString& home)
{
    return QDir(home).filePath(QStringLiteral("Library/Application Support/Bramwick/") + fileName);
}

// Asks the user database first, because the environment's home can differ from the account's. The
// entry's strings live in buffer, so the path is converted before that goes away. A failed lookup
// or an empty directory falls back to the platform's home.
QString LumoUpdateMarker::realHome()
{
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
        return QFile::decodeName(found->pw_dir);
    return Platform::AppPaths::home();
}

bool LumoUpdateMarker::isActive(const QString& home, const QDateTime& now)
{
    QFile file(url(home));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // One byte more than accepted, so that a larger file shows itself.
    const QByteArray content = file.read(maxBytes + 1);
    // After a read error nothing is passed on, so a partly read file is not judged.
    return isFresh(file.error() == QFile::NoError ? std::optional(content) : std::nullopt, now);
}

bool LumoUpdateMarker::isFresh(const std::optional<QByteArray>& data, const QDateTime& now)
{
    if (!data || data->size() > maxBytes)
        return false;
    JSONValue value;
    try {
        value = JSON::parse(*data);
    } catch (const JSONParseError&) {
        return false;
    }
    const JSONValue::Object* members = value.object();
    const JSONValue* checked = members ? JSONDecoding::member(*members, QStringLiteral("checkedAt")) : nullptr;
    if (!checked || !checked->string())
        return false;
    const QString& text = *checked->string();
    // Both spellings of the time are accepted, first without and then with fractions of a second.
    std::optional<QDateTime> checkedAt = InternetDateTime::parse(text, InternetDateTime::Fraction::refused);
    if (!checkedAt)
        checkedAt = InternetDateTime::parse(text, InternetDateTime::Fraction::allowed);
    if (!checkedAt)
        return false;
    const double age = checkedAt->msecsTo(now) / 1000.0;
    // A time slightly ahead gives a negative age and is tolerated up to and including maxFuture;
    // an age of exactly maxAge is already too old.
    return age >= -double(maxFuture) && age < double(maxAge);
}

} // namespace BramwickLinkCore

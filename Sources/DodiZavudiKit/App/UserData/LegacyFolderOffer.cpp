/*
 * Offers to clear what remains in the old data folder once its data has moved. run looks for the
 * migration tag in the manifest, then at the stored flag, gathers the leftovers, records the offer
 * and removes files only after a confirmation.
 */
#include "DodiZavudiKit/App/UserData/LegacyFolderOffer.h"

#include "Platform/Defaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace DodiZavudiKit {

LegacyFolderOffer::LegacyFolderOffer(QString legacyDir, QString appData, Platform::Defaults& defaults)
    : m_legacyDir(std::move(legacyDir)), m_appData(std::move(appData)), m_defaults(defaults)
{
}

bool LegacyFolderOffer::migrated() const
{
    QFile manifest(m_appData + QStringLiteral("/Lumo Health Shared/manifest.json"));
    if (!manifest.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(manifest.readAll());
    const QJsonValue from = document.object().value(u"migratedFrom");
    if (!document.isObject() || !from.isArray())
        return false;
    bool found = false;
    for (const QJsonValue tag : from.toArray()) {
        if (!tag.isString())
            return false;
        // The loop goes on after a match, because a later entry that is not a string still makes
        // the whole list invalid.
        found = found || tag.toString() == migrationTag;
    }
    return found;
}

QString LegacyFolderOffer::secretsFile() const { return m_legacyDir + QStringLiteral("/secrets.json"); }

QList<QString> LegacyFolderOffer::leftovers() const
{
    static const QRegularExpression monthFile(QStringLiteral("^[0-9]{4}-[0-9]{2}\\.json$"));
    const QString health = m_legacyDir + QStringLiteral("/health");
    // The Hidden filter is needed to list ".backup". Names other than that and month files such as
    // "2024-03.json" are left out and so stay in place.
    QStringList names = QDir(health).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    std::sort(names.begin(), names.end());
    QList<QString> found;
    for (const QString& name : names)
        if (name == u".backup" || monthFile.match(name).hasMatch())
            found.append(health + u'/' + name);
    // exists follows links, so a link whose target is gone is found only by the second test.
    if (QFileInfo::exists(secretsFile()) || QFileInfo(secretsFile()).isSymLink())
        found.append(secretsFile());
    return found;
}

QCoro::Task<LegacyFolderOffer::Outcome> LegacyFolderOffer::run(Confirm confirm, Recycle recycle)
{
    if (!migrated())
        co_return Outcome::notMigrated;
    if (m_defaults.boolean(offeredKey).value_or(false))
        co_return Outcome::alreadyOffered;
    QList<QString> paths = leftovers();
    const QString secrets = secretsFile();
    // Recorded before asking, so the offer is made at most once even if the user quits meanwhile.
    m_defaults.setBoolean(offeredKey, true);
    // The flag is already set here, so finding nothing also uses up the one offer.
    if (paths.isEmpty())
        co_return Outcome::nothingLeft;
    if (!co_await confirm(m_legacyDir))
        co_return Outcome::kept;

    bool cleared = true;
    // Taking the secrets file out of the list keeps it from reaching recycle; the count tells
    // whether it was there.
    if (paths.removeAll(secrets) > 0)
        cleared = QFile::remove(secrets);
    if (!paths.isEmpty())
        cleared = co_await recycle(paths) && cleared;
    co_return cleared ? Outcome::trashed : Outcome::trashFailed;
}

} // namespace DodiZavudiKit

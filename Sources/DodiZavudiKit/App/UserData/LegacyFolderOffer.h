#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <functional>

namespace Platform {
class Defaults;
}

namespace DodiZavudiKit {

// Offers once per user to clear the old data folder's leftovers after the core moved its data into the
// shared folder. Month files and the old backup go to the trash; the old secrets file is deleted
// outright, since in the trash it would stay readable.
class LegacyFolderOffer {
public:
    enum class Outcome { notMigrated, alreadyOffered, nothingLeft, kept, trashed, trashFailed };

    static inline const QString migrationTag = QStringLiteral("lumo-health-legacy");
    static inline const QString offeredKey = QStringLiteral("legacyFolderOffered");

    using Confirm = std::function<QCoro::Task<bool>(const QString& legacyPath)>;
    using Recycle = std::function<QCoro::Task<bool>(const QList<QString>& paths)>;

    LegacyFolderOffer(QString legacyDir, QString appData, Platform::Defaults& defaults);

    bool migrated() const;
    QList<QString> leftovers() const;
    QString secretsFile() const;

    QCoro::Task<Outcome> run(Confirm confirm, Recycle recycle);

private:
    QString m_legacyDir;
    QString m_appData;
    Platform::Defaults& m_defaults;
};

} // namespace DodiZavudiKit

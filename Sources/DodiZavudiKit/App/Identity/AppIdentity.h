#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace DodiZavudiKit {

// Who the running application is: display name and bundle identifier, from the information dictionary.
struct AppIdentity {
    QString name;
    QString bundleId;

    bool operator==(const AppIdentity&) const = default;

    bool isDev() const { return bundleId.endsWith(QStringLiteral(".dev")); }
    QString dataFolderName() const { return name; }
    QString logSubsystem() const { return bundleId; }

    // Used when the bundle does not tell.
    static const AppIdentity& dev();
    // The main bundle's identity, read once.
    static const AppIdentity& current();
    static AppIdentity from(const std::optional<QVariantMap>& info);
};

} // namespace DodiZavudiKit

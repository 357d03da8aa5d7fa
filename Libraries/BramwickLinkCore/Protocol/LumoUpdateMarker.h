#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace BramwickLinkCore {

// The assistant app's note that it looks after the family's updates; only read here.
struct LumoUpdateMarker {
    static inline const QString fileName = QStringLiteral("updates-by-lumo.json");
    static constexpr qint64 maxAge = 604'800; // seconds
    static constexpr qint64 maxFuture = 86'400;
    static constexpr qsizetype maxBytes = 4'096;

    // <home>/Library/Application Support/Bramwick/updates-by-lumo.json
    static QString url(const QString& home);
    // The home folder of the user database's entry for this user, else the process's home folder.
    static QString realHome();
    static bool isActive(const QString& home, const QDateTime& now);
    static bool isFresh(const std::optional<QByteArray>& data, const QDateTime& now);
};

} // namespace BramwickLinkCore

#pragma once

#include <QMap>
#include <QString>

#include <optional>

namespace DodiZavudiKit {

// A random identifier of this installation, kept in the data folder and sent with update requests.
struct InstallId {
    static inline const QString fileName = QStringLiteral("install-id");
    static inline const QString idHeader = QStringLiteral("X-Install-Id");
    static inline const QString versionHeader = QStringLiteral("X-App-Version");

    // The identifier in lower case, when the text (trimmed) is a canonical hyphenated UUID.
    static std::optional<QString> valid(const std::optional<QString>& text);
    // Reads the id file, replacing an invalid identifier with a new one; none when the file cannot
    // be read as UTF-8 or written.
    static std::optional<QString> readOrCreate(const QString& dataFolder);
    static QMap<QString, QString> headers(const std::optional<QString>& id, const std::optional<QString>& version);
    static bool isValidVersion(const QString& version);
};

} // namespace DodiZavudiKit

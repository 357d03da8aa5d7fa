#pragma once

#include <QString>

namespace DodiZavudiKit {

// The phone build's data folder: "Lumo Health" below its base, with the core's user and app folders.
namespace IOSDataFolder {

inline const QString folderName = QStringLiteral("Lumo Health");

struct Folders {
    QString userData;
    QString appData;
};

// Creates what is missing, each folder 0700 (existing subfolders keep their mode), and makes the root
// private. Device backups have no exclusion flag here. Throws Platform::FileError.
Folders prepare(const QString& base);
// Whether the core's store in appData holds encrypted data; a manifest that cannot be read or parsed
// does not count, so a damaged manifest never leads to wiping the data.
bool hasEncryptedData(const QString& appData);

} // namespace IOSDataFolder

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/HealthImport/Slice/SliceSelection.h"

#include <functional>
#include <optional>
#include <stdexcept>

namespace DodiZavudiKit {

class SliceFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The zip that leaves the device, in its own private work folder under T/"HealthSlice".
struct SliceFile {
    static inline const QString rootName = QStringLiteral("HealthSlice");
    static inline const QString folderName = QStringLiteral("health_slice");

    QString zipPath;
    QString workPath;

    bool operator==(const SliceFile&) const = default;

    // Stages the document that `write` puts at the given path, zips the staged folder and keeps only the zip.
    // Throws, leaving no work folder behind, when any step fails.
    static SliceFile make(const SliceSelection& selection, const std::optional<QString>& suffix,
                          const QString& temporaryDirectory, const std::function<void(const QString&)>& write);
    static QString fileName(const SliceSelection& selection, const std::optional<QString>& suffix);
    void discard() const;
    static void discardAll(const QString& temporaryDirectory);
    // Deflated entries named relative to the folder's parent; symbolic links are not followed.
    static void zipFolder(const QString& folder, const QString& zipPath);
};

} // namespace DodiZavudiKit

#pragma once

#include <QString>

namespace DodiZavudiKit {

struct SharedFolderPath {
    // The family's shared data folder below a home folder: "<home>/Library/Application Support/Lumo Health Shared".
    static QString defaultPath(const QString& home);
};

} // namespace DodiZavudiKit

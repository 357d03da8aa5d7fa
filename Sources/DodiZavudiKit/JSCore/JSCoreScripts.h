#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace DodiZavudiKit {

// The core's script as the in-process host runs it: the text table as the first prelude script, the
// core's parts in file-name order, the last one as the bundle.
struct JSCoreScripts {
    QString bundleSource;
    QStringList prelude;

    // From the bundle's resources ("<resources>/core"); none when a file is missing or unreadable.
    static std::optional<JSCoreScripts> fromResources(const QString& resourcesPath);
};

} // namespace DodiZavudiKit

#pragma once

#include <QStringList>

#include <optional>

namespace DodiZavudiKit {

// The decisions around deleting all data.
struct DeleteAllDataPlan {
    // The text keys of the first question, joined by one space when shown.
    static QStringList firstQuestionKeys(bool locked, bool assistantInstalled);
    // The folder to trash, with symbolic links resolved, when it is an existing folder strictly
    // inside one of the application's data folders; none otherwise.
    static std::optional<QString> trashableFolder(const QString& folder, const QStringList& dataFolders);
};

} // namespace DodiZavudiKit

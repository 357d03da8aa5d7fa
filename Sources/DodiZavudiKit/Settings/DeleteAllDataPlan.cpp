/*
 * Picks the texts for the first deletion question and checks whether a folder may be trashed. The
 * check compares resolved paths, so a symbolic link inside a data folder that points elsewhere is
 * refused.
 */
#include "DodiZavudiKit/Settings/DeleteAllDataPlan.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

QStringList DeleteAllDataPlan::firstQuestionKeys(bool locked, bool assistantInstalled)
{
    QStringList keys{locked ? u"health.settings.deleteAllLockedConfirm"_s : u"health.settings.deleteAllConfirm1"_s};
    if (assistantInstalled)
        keys.append(u"health.settings.deleteAllLumo"_s);
    return keys;
}

std::optional<QString> DeleteAllDataPlan::trashableFolder(const QString& folder, const QStringList& dataFolders)
{
    const QFileInfo info(folder);
    // A relative path would depend on the working directory, so it is refused.
    if (!info.isAbsolute() || !info.isDir())
        return std::nullopt;
    const QString resolved = info.canonicalFilePath();
    for (const QString& dataFolder : dataFolders) {
        const QString root = QFileInfo(dataFolder).canonicalFilePath();
        // A data folder that does not exist resolves to an empty text, and without the first test
        // the prefix "/" would match every absolute path. The added slash keeps "/database" from
        // passing as inside "/data".
        if (!root.isEmpty() && resolved.startsWith(root + u'/') && resolved.size() > root.size() + 1)
            return resolved;
    }
    return std::nullopt;
}

} // namespace DodiZavudiKit

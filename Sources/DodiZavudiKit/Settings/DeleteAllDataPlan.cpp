#include "DodiZavudiKit/Settings/DeleteAllDataPlan.h"

#include <QFileInfo>

namespace DodiZavudiKit {

QStringList DeleteAllDataPlan::firstQuestionKeys(bool locked, bool assistantInstalled)
{
    QStringList keys{locked ? QStringLiteral("health.settings.deleteAllLockedConfirm")
                            : QStringLiteral("health.settings.deleteAllConfirm1")};
    if (assistantInstalled)
        keys.append(QStringLiteral("health.settings.deleteAllLumo"));
    return keys;
}

std::optional<QString> DeleteAllDataPlan::trashableFolder(const QString& folder, const QStringList& dataFolders)
{
    const QFileInfo info(folder);
    if (!info.isAbsolute() || !info.isDir())
        return std::nullopt;
    const QString resolved = info.canonicalFilePath();
    for (const QString& dataFolder : dataFolders) {
        const QString root = QFileInfo(dataFolder).canonicalFilePath();
        if (!root.isEmpty() && resolved.startsWith(root + u'/') && resolved.size() > root.size() + 1)
            return resolved;
    }
    return std::nullopt;
}

} // namespace DodiZavudiKit

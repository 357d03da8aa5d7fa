/*
 * Builds the shared folder's path from a home folder, cutting trailing slashes so "/a//" joins as
 * "/a/Library".
 */
#include "DodiZavudiKit/Core/SharedFolderPath.h"

namespace DodiZavudiKit {

QString SharedFolderPath::defaultPath(const QString& home)
{
    QString path = home;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path + QStringLiteral("/Library/Application Support/Lumo Health Shared");
}

} // namespace DodiZavudiKit

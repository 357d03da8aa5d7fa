/*
 * Compares the device numbers of a path and of "/"; symbolic links are followed, so the target's
 * file system decides.
 */
#include "BramwickLink/AppLocation.h"

#include <QFile>

#include <sys/stat.h>

namespace BramwickLink {

bool AppLocation::isOnRootFileSystem(const QString& path)
{
    struct stat root {};
    struct stat file {};
    return ::stat("/", &root) == 0 && ::stat(QFile::encodeName(path).constData(), &file) == 0 &&
           file.st_dev == root.st_dev;
}

} // namespace BramwickLink

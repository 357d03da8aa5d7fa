/*
 * Finds the user's folders through Qt's standard locations and picks one private temporary folder
 * for the process. That folder lies under the runtime folder if it passes the checks, otherwise
 * under the system's temporary folder, and is remembered under a mutex so that later calls return
 * the same path.
 */
#include "Platform/AppPaths.h"

#include "Platform/BundleInfo.h"
#include "Platform/FileError.h"
#include "Platform/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

QString AppPaths::home() { return QDir::homePath(); }

QString AppPaths::applicationSupport() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

QString AppPaths::configuration() { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); }

QString AppPaths::caches() { return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation); }

QString AppPaths::runtimeFolder()
{
    const QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QDir::isAbsolutePath(dir))
        return {};
    struct stat st {};
    // lstat does not follow a symbolic link, so a link is refused even when its target would pass.
    // Mode 0700 passes; 0750 leaves 050 under the mask and is refused.
    if (::lstat(QFile::encodeName(dir).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0)
        return {};
    return QDir::cleanPath(dir);
}

QString AppPaths::privateTemporaryFolder()
{
    static QMutex mutex;
    static QString folder;
    QMutexLocker lock(&mutex);
    if (!folder.isEmpty())
        return folder;

    const QString runtime = runtimeFolder();
    if (!runtime.isEmpty()) {
        const QString candidate = runtime + u'/' + BundleInfo::main().bundleIdentifier() + u"/tmp";
        PrivateFolder::ensure(runtime + u'/' + BundleInfo::main().bundleIdentifier());
        PrivateFolder::ensure(candidate);
        // Set only after both folders are ensured: if either call throws, the next call starts
        // again.
        folder = candidate;
        return folder;
    }
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + u"/dodizavudi-XXXXXX");
    // mkdtemp writes the chosen name over the X's in this buffer, which is then read back as the
    // folder.
    if (!::mkdtemp(pattern.data()))
        throw FileError(QStringLiteral("Privater temporärer Ordner nicht anlegbar"), errno);
    folder = QFile::decodeName(pattern);
    PrivateFolder::ensure(folder);
    return folder;
}

} // namespace Platform

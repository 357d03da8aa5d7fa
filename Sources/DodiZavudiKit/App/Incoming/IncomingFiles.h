#pragma once

#include "Platform/AppPaths.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace DodiZavudiKit {

// Files opened with the application: which are taken in, and their staged copies. Staging happens in
// the private per-user temporary folder, never in a shared one; the staging folders are created with
// mode 0700 and removed without following symbolic links.
struct IncomingFiles {
    static QString folderName();

    // File locations only, each file once (by its standardised path), in the given order.
    static QList<QUrl> accepted(const QList<QUrl>& locations);
    static bool isZip(const QUrl& location);

    // Copies the file into a new folder of its own and answers the copy's path. Throws
    // Platform::FileError; a failed copy leaves no folder behind.
    static QString stage(const QString& file,
                         const QString& temporaryDirectory = Platform::AppPaths::privateTemporaryFolder());
    // Removes a staged copy's folder, and nothing that was not staged here.
    static void discard(const QString& stagedCopy,
                        const QString& temporaryDirectory = Platform::AppPaths::privateTemporaryFolder());
    static void discardAll(const QString& temporaryDirectory = Platform::AppPaths::privateTemporaryFolder());
};

// The application's own URL scheme, used by services' sign-ins to return.
struct IncomingURL {
    static inline const QString scheme = QStringLiteral("dodizavudi");

    static bool isDodiZavudi(const QUrl& url);
};

} // namespace DodiZavudiKit

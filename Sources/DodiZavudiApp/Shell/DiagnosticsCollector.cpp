/*
 * Stores delivered diagnostic reports as files and opens their folder on request. A feed emits a
 * batch, the collector makes sure its folder exists and then saves the reports one by one. File
 * errors end in the log here and do not reach the sender.
 */
#include "DodiZavudiApp/Shell/DiagnosticsCollector.h"

#include "DodiZavudiKit/App/Feedback/DiagnosticsFiles.h"
#include "DodiZavudiKit/App/Identity/AppIdentity.h"

#include "Platform/AppPaths.h"
#include "Platform/FileError.h"
#include "Platform/PrivateFolder.h"
#include "Platform/SystemLog.h"
#include "Platform/Workspace.h"

#include <QFileInfo>

namespace DodiZavudiApp {

using DodiZavudiKit::DiagnosticsFiles;

namespace {

Platform::Logger logger()
{
    return Platform::Logger(DodiZavudiKit::AppIdentity::current().logSubsystem(), QStringLiteral("diagnostics"));
}

} // namespace

DiagnosticsFeed& DiagnosticsFeed::system()
{
    static DiagnosticsFeed feed;
    return feed;
}

DiagnosticsCollector::DiagnosticsCollector(QString directory, QObject* parent)
    : QObject(parent), m_directory(std::move(directory))
{
}

// The path is composed from the application's name only; the folder itself is created when reports
// arrive or when it is revealed.
QString DiagnosticsCollector::defaultDirectory()
{
    return DiagnosticsFiles::directory(Platform::AppPaths::applicationSupport() + u'/' +
                                       DodiZavudiKit::AppIdentity::current().name);
}

// The unique connection makes a repeated subscription to the same feed harmless; a second
// connection would save every report twice.
void DiagnosticsCollector::subscribe(DiagnosticsFeed& feed)
{
    connect(&feed, &DiagnosticsFeed::delivered, this, &DiagnosticsCollector::didReceive, Qt::UniqueConnection);
}

// Without the folder the whole batch is dropped, while a report that fails to save is logged and
// the loop goes on with the next. For a directory ending in "App/Diagnostics", save receives the
// path ending in "App".
void DiagnosticsCollector::didReceive(const QList<DiagnosticPayload>& payloads)
{
    try {
        Platform::PrivateFolder::ensure(m_directory);
    } catch (const Platform::FileError& error) {
        logger().error(u"Diagnose-Ordner nicht angelegt: %1", {Platform::pub(QString::number(error.errorCode()))});
        return;
    }
    // `save` takes the folder that holds "Diagnostics".
    const QString parent = QFileInfo(m_directory).absolutePath();
    for (const DiagnosticPayload& payload : payloads) {
        try {
            const QString path = DiagnosticsFiles::save(payload.json, payload.timeStampEnd, parent);
            logger().notice(u"Diagnosebericht gespeichert: %1", {Platform::pub(QFileInfo(path).fileName())});
        } catch (const Platform::FileError& error) {
            logger().error(u"Diagnosebericht nicht gespeichert: %1",
                           {Platform::pub(QString::number(error.errorCode()))});
        }
    }
}

// Creates the folder first so that there is something to open before the first report. A failure
// to create it is ignored and the open is still attempted.
void DiagnosticsCollector::revealInFinder(Platform::Workspace& workspace) const
{
    try {
        Platform::PrivateFolder::ensure(m_directory);
    } catch (const Platform::FileError&) {
    }
    workspace.open(QUrl::fromLocalFile(m_directory));
}

} // namespace DodiZavudiApp

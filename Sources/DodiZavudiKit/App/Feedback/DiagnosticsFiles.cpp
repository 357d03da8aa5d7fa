/*
 * Saves diagnostic reports as time-stamped JSON files and limits their number. save() lists the
 * folder and passes the list to slot(), which picks the name and the report to give up without
 * touching the disk; save() then writes and removes.
 */
#include "DodiZavudiKit/App/Feedback/DiagnosticsFiles.h"

#include "Platform/AtomicFile.h"
#include "Platform/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace DodiZavudiKit {

QString DiagnosticsFiles::directory(const QString& dataFolder) { return dataFolder + QStringLiteral("/Diagnostics"); }

// Other files in the folder fail this test and so are neither counted nor removed.
bool DiagnosticsFiles::isReportFile(const QString& fileName)
{
    return fileName.startsWith(QStringLiteral("diagnostic-")) && QFileInfo(fileName).suffix() == u"json";
}

DiagnosticsFiles::Slot DiagnosticsFiles::slot(const QDateTime& date, const QString& folder,
                                              const QList<Entry>& existing)
{
    const Entry* oldest = nullptr;
    int reports = 0;
    QSet<QString> taken;
    for (const Entry& entry : existing) {
        const QString name = QFileInfo(entry.path).fileName();
        taken.insert(name);
        if (!isReportFile(name))
            continue;
        ++reports;
        if (!oldest || entry.modified < oldest->modified)
            oldest = &entry;
    }

    // Colons aren't allowed in file names everywhere, so 09:05:07Z becomes 09-05-07Z. The stamp
    // stops at seconds: a second report within the same one gets "-2", a third "-3".
    const QString stamp = date.toUTC().toString(Qt::ISODate).replace(u':', u'-');
    QString name = QStringLiteral("diagnostic-") + stamp + QStringLiteral(".json");
    for (int n = 2; taken.contains(name); ++n)
        name = QStringLiteral("diagnostic-%1-%2.json").arg(stamp).arg(n);

    Slot result{folder + u'/' + name, std::nullopt};
    // With 20 reports present, one makes way and 20 remain. The limit is above zero, so oldest is
    // set whenever this holds.
    if (reports >= maxFiles)
        result.replacing = oldest->path;
    return result;
}

QString DiagnosticsFiles::save(const QByteArray& report, const QDateTime& date, const QString& dataFolder)
{
    const QString folder = directory(dataFolder);
    Platform::PrivateFolder::ensure(folder);
    QList<Entry> existing;
    // Hidden and system files are listed too, so that their names count as taken.
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        existing.append({info.absoluteFilePath(), info.lastModified()});
    const Slot target = slot(date, folder, existing);
    Platform::AtomicFile::write(target.path, report);
    if (target.replacing)
        QFile::remove(*target.replacing);
    return target.path;
}

} // namespace DodiZavudiKit

/*
 * Builds a zip of exported health data in a work folder of its own and removes it again on
 * request. `make` checks the day texts, lets the caller's `write` fill a staging folder, packs
 * that folder through `zipFolder` and then deletes the staging copy. Each work folder has a fresh
 * UUID name below a common root, so `discard` removes one slice while `discardAll` removes the
 * root with every slice in it. Failures surface as exceptions.
 */
#include "DodiZavudiKit/HealthImport/Slice/SliceFile.h"

#include "DodiZavudiKit/HealthImport/Slice/ExportXMLWriter.h"

#include "Platform/PrivateFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QUuid>

#include <zip.h>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// The zip's name is built from the days, so only plain day texts may reach it.
bool isDayText(const QString& day)
{
    // Parsing and formatting back must give the same text: 2025-02-30 is no valid date, and
    // 2025-2-28 has only 9 characters.
    const QDate date = QDate::fromString(day, u"yyyy-MM-dd"_s);
    return day.size() == 10 && date.isValid() && date.toString(u"yyyy-MM-dd"_s) == day;
}

// A partial removal would leave health data on disk, so a false result becomes an exception.
void removeFolder(const QString& path)
{
    if (!QDir(path).removeRecursively())
        throw SliceFileError("cannot remove the slice folder");
}

// Owns one open libzip handle. Entries are only registered until `close` writes the archive; if an
// exception comes first, the destructor drops the handle without writing.
class ZipArchive {
public:
    explicit ZipArchive(const QString& path)
    {
        int error = 0;
        // ZIP_EXCL makes an existing file at the path an error, so an older zip is never extended.
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &error);
        if (!m_zip)
            throw SliceFileError("cannot create the slice zip");
    }
    ~ZipArchive()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    void addFolder(const QString& name)
    {
        if (zip_dir_add(m_zip, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8) < 0)
            throw SliceFileError("cannot add a folder to the slice zip");
    }

    void addFile(const QString& name, const QString& path)
    {
        // libzip reads the file's content only in `zip_close`, so the staged file must stay in
        // place until the archive is closed.
        zip_source_t* source = zip_source_file(m_zip, QFile::encodeName(path).constData(), 0, 0);
        if (!source)
            throw SliceFileError("cannot read a staged slice file");
        const zip_int64_t index = zip_file_add(m_zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive takes over the source only when the add succeeds; after a failure it
            // still belongs to the caller.
            zip_source_free(source);
            throw SliceFileError("cannot add a file to the slice zip");
        }
        if (zip_set_file_compression(m_zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 0) < 0)
            throw SliceFileError("cannot deflate a slice file");
    }

    void close()
    {
        // A failed `zip_close` leaves the handle open, so `m_zip` is cleared only after success
        // and the destructor still discards the handle on failure.
        if (zip_close(m_zip) < 0)
            throw SliceFileError("cannot write the slice zip");
        m_zip = nullptr;
    }

private:
    zip_t* m_zip = nullptr;
};

} // namespace

// The range collapses to one day when both ends are equal, and a blank suffix adds nothing. With
// 2025-01-01, 2025-01-28 and the suffix " a/b ", the suffix is trimmed and its slash replaced,
// giving "Vaveda Dozid 2025-01-01 – 2025-01-28 (a-b).zip".
QString SliceFile::fileName(const SliceSelection& selection, const std::optional<QString>& suffix)
{
    QString range = selection.startDay;
    if (selection.endDay != selection.startDay)
        range += u" \u2013 "_s + selection.endDay;
    QString part;
    const QString trimmed = suffix.value_or(QString()).trimmed();
    if (!trimmed.isEmpty()) {
        QString safe = trimmed;
        for (QChar c : QStringView(u"/\\:*?\"<>|"))
            safe.replace(c, u'-');
        part = u" ("_s + safe + u')';
    }
    return u"Vaveda Dozid "_s + range + part + u".zip"_s;
}

void SliceFile::zipFolder(const QString& folder, const QString& zipPath)
{
    const QDir base(folder);
    const QString top = QFileInfo(folder).fileName();
    ZipArchive archive(zipPath);
    // The folder's own name is the top entry, so unpacking gives one folder instead of loose
    // files.
    archive.addFolder(top + u'/');
    QDirIterator walk(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        const QFileInfo info = walk.fileInfo();
        if (info.isSymLink())
            continue; // never follow a link out of the staged folder
        const QString relative = base.relativeFilePath(path);
        if (relative.isEmpty() || QDir::isAbsolutePath(relative) || relative.split(u'/').contains(u".."_s))
            continue;
        if (info.isDir())
            archive.addFolder(top + u'/' + relative + u'/');
        else if (info.isFile())
            archive.addFile(top + u'/' + relative, path);
    }
    archive.close();
}

SliceFile SliceFile::make(const SliceSelection& selection, const std::optional<QString>& suffix,
                          const QString& temporaryDirectory, const std::function<void(const QString&)>& write)
{
    // This runs before any path is built, because both days become part of the zip's file name.
    if (!isDayText(selection.startDay) || !isDayText(selection.endDay))
        throw SliceFileError("the slice days are not day texts");
    const QString root = QDir(temporaryDirectory).filePath(rootName);
    const QString work = QDir(root).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    const QString staging = QDir(work).filePath(u"staging"_s);
    const QString folder = QDir(staging).filePath(folderName);
    const QString zip = QDir(work).filePath(fileName(selection, suffix));
    // Compares the zip's parent with the work folder before anything is created, so a name that
    // changes the path stops here.
    if (QFileInfo(zip).absolutePath() != QFileInfo(work).absoluteFilePath())
        throw SliceFileError("the slice zip would leave its work folder");

    // The temporary directory may be shared: root and work folder are the owner's alone.
    Platform::PrivateFolder::ensure(root);
    try {
        Platform::PrivateFolder::ensure(work);
        if (!QDir().mkpath(folder))
            throw SliceFileError("cannot create the slice staging folder");
        write(QDir(folder).filePath(ExportXMLWriter::entryName));
        // The zip lies beside the staging folder, not inside it, so the walk cannot meet the
        // archive it is building.
        zipFolder(folder, zip);
        removeFolder(staging);
    } catch (...) {
        // The result is ignored here so that the error that caused the cleanup is the one the
        // caller sees.
        QDir(work).removeRecursively();
        throw;
    }
    return SliceFile{zip, work};
}

void SliceFile::discard() const
{
    // A second `discard` of the same slice ends here with an exception, since the first one
    // removed the folder.
    if (!QFileInfo(workPath).isDir())
        throw SliceFileError("the slice folder is gone");
    removeFolder(workPath);
}

void SliceFile::discardAll(const QString& temporaryDirectory)
{
    const QString root = QDir(temporaryDirectory).filePath(rootName);
    if (!QFileInfo(root).isDir())
        throw SliceFileError("the slice root is gone");
    removeFolder(root);
}

} // namespace DodiZavudiKit

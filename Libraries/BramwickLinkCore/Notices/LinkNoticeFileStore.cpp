/*
 * Loads and saves the entries at one path and carries what it learned about the file from call to
 * call. load sets m_tooNew or m_unreadable, and save obeys them: the first blocks writing for the
 * life of the object, the second has the old file renamed before the new one is written. load has
 * to come before the first save, because nothing else sets m_unreadable.
 */
#include "BramwickLinkCore/Notices/LinkNoticeFileStore.h"

#include "BramwickLinkCore/JSON/JSONDecoding.h"
#include "BramwickLinkCore/Notices/LinkNoticeBoardFile.h"

#include "Platform/AtomicFile.h"
#include "Platform/BundleInfo.h"
#include "Platform/FileError.h"
#include "Platform/PrivateFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace BramwickLinkCore {

using LoadState = LinkNoticeBoardFile::LoadState;

LinkNoticeFileStore::LinkNoticeFileStore(QString path, Platform::Clock& clock)
    : m_path(std::move(path)), m_clock(clock),
      m_log(Platform::BundleInfo::main().bundleIdentifier(), QStringLiteral("notices"))
{
}

// Keeps two cases apart: no file gives nothing, while a file that cannot be opened gives empty
// bytes, which hold no JSON object and so count as unreadable, not missing.
std::optional<QByteArray> LinkNoticeFileStore::readCurrent() const
{
    QFile file(m_path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QList<LinkNoticeEntry> LinkNoticeFileStore::load()
{
    LinkNoticeBoardFile::Loaded loaded = LinkNoticeBoardFile::decode(readCurrent());
    if (loaded.state.kind == LoadState::Kind::tooNew) {
        m_tooNew = true;
        m_log.error(u"notices.json: Formatversion %1, wird nicht geschrieben", {Platform::pub(loaded.state.found)});
    } else if (loaded.state.kind == LoadState::Kind::unreadable) {
        m_unreadable = true;
        m_log.error(u"notices.json nicht lesbar, wird beim Speichern beiseitegelegt");
    }
    return loaded.entries;
}

bool LinkNoticeFileStore::save(const QList<LinkNoticeEntry>& entries)
{
    if (m_tooNew)
        return false;
    QByteArray bytes;
    try {
        // Reads the file again at each save, so a newer format put there since load is noticed
        // before it would be overwritten.
        bytes = LinkNoticeBoardFile::encode(entries, readCurrent());
    } catch (const LinkNoticeBoardFile::SaveError&) {
        m_tooNew = true;
        m_log.error(u"notices.json ist neuer geworden, wird nicht geschrieben");
        return false;
    } catch (const JSONEncodeError&) {
        m_log.error(u"notices.json nicht gespeichert");
        return false;
    }
    try {
        const QFileInfo info(m_path);
        Platform::PrivateFolder::ensure(info.absolutePath());
        // Comes after encoding, so entries that cannot be encoded leave the old file where it is.
        if (m_unreadable && info.exists()) {
            const QString stamp =
                QLocale(QStringLiteral("en_US_POSIX"))
                            .toString(m_clock.currentDateTime().toLocalTime(), QStringLiteral("yyyyMMdd-HHmmss"));
            // QFile::rename does not replace an existing target. If it fails, the save ends with
            // m_unreadable still set, and the next one tries again.
            if (!QFile::rename(m_path, m_path + u".unlesbar-" + stamp))
                throw Platform::FileError(QStringLiteral("Beiseitelegen fehlgeschlagen"));
        }
        // Cleared before the write, since the old file is already out of the way even if writing
        // fails.
        m_unreadable = false;
        Platform::AtomicFile::write(m_path, bytes, 0600);
        return true;
    } catch (const Platform::FileError&) {
        m_log.error(u"notices.json nicht gespeichert");
        return false;
    }
}

} // namespace BramwickLinkCore

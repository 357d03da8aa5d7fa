#pragma once

#include "BramwickLinkCore/Notices/LinkNotice.h"

#include "Platform/Clock.h"
#include "Platform/SystemLog.h"

#include <QList>
#include <QString>

namespace BramwickLinkCore {

// Reads and writes a notice board's file on disk. A file of a newer format is left alone for the
// rest of this run; an unreadable one is moved aside before the first save, never overwritten.
class LinkNoticeFileStore {
public:
    explicit LinkNoticeFileStore(QString path, Platform::Clock& clock = Platform::Clock::system());

    QList<LinkNoticeEntry> load();
    // Writes the entries atomically (file 0600 in a private 0700 folder); false when nothing was written.
    bool save(const QList<LinkNoticeEntry>& entries);

    bool isTooNew() const { return m_tooNew; }

private:
    std::optional<QByteArray> readCurrent() const;

    QString m_path;
    Platform::Clock& m_clock;
    Platform::Logger m_log;
    bool m_tooNew = false;
    bool m_unreadable = false;
};

} // namespace BramwickLinkCore

#pragma once

#include "DodiZavudiKit/Link/WriterTakeoverPlan.h"

#include "BramwickLink/Server/Published.h"

#include "BramwickLinkCore/Writer/WriterStore.h"

#include "Platform/Clock.h"

#include <functional>
#include <memory>
#include <optional>

namespace DodiZavudiKit {

// Keeps the writer role of the shared health data: in memory and in the link folder's writer file,
// stamped with strictly increasing times, refused while a sync runs. Lives on the GUI thread; no
// operation waits, so each one is atomic against the others. Other threads read the record's answer
// on the link as published.
class WriterController {
public:
    using Listener = std::function<void(const BramwickLinkCore::WriterRecord&)>;

    explicit WriterController(BramwickLinkCore::WriterStore store, Platform::Clock& clock = Platform::Clock::system());

    // Reads the file. A record of a newer format keeps the assistant as the writer and is never
    // saved over in this run.
    BramwickLinkCore::WriterRecord start();
    void applyLumoInstalled(bool installed);

    const BramwickLinkCore::WriterRecord& current() const { return m_record; }
    // The current record's "health.writer" answer, written as JSON, for any thread: replaced before
    // anyone is told of a change.
    std::shared_ptr<const BramwickLink::Published<QByteArray>> publishedAnswer() const { return m_publishedAnswer; }
    // Throws LinkError busy, the store's failure, or NewerFormatError.
    BramwickLinkCore::WriterRecord set(BramwickLinkCore::WriterMode mode, bool busy);
    bool isLinkSyncing() const { return m_linkSyncRunning; }
    void beginSync(); // throws LinkError notWriter or busy
    void endSync() { m_linkSyncRunning = false; }
    BramwickLinkCore::WriterRecord takeOver();
    bool lumoSeenSinceStart() const { return m_lumoSeenSinceStart; }
    void noteLinkHello() { m_lumoSeenSinceStart = true; }
    std::optional<BramwickLinkCore::WriterRecord> takeOverIfLumoStopped(const std::optional<QDateTime>& lastLumoSyncAt,
                                                                        std::chrono::nanoseconds appUptime);
    void onChange(Listener listener) { m_listeners.push_back(std::move(listener)); }

private:
    QDateTime nextChangedAt() const;
    BramwickLinkCore::WriterRecord save(BramwickLinkCore::WriterRecord record);
    void commit(BramwickLinkCore::WriterRecord record);
    void replaceRecord(BramwickLinkCore::WriterRecord record);

    BramwickLinkCore::WriterStore m_store;
    Platform::Clock& m_clock;
    BramwickLinkCore::WriterRecord m_record;
    std::shared_ptr<BramwickLink::Published<QByteArray>> m_publishedAnswer;
    std::vector<Listener> m_listeners;
    bool m_fileTooNew = false;
    qint64 m_foundVersion = 0;
    bool m_startCorrectionDone = false;
    bool m_linkSyncRunning = false;
    bool m_lumoSeenSinceStart = false;
};

} // namespace DodiZavudiKit

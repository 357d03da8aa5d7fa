#pragma once

#include "BramwickLinkCore/Writer/WriterMode.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace DodiZavudiKit {

// Keeps the core's own fetch pause in line with the writer role, after every core start and every
// role change, and says whether that holds now. Lives on the GUI thread, as long as its owner.
class FetchGate {
public:
    using WriterSupplier = std::function<QCoro::Task<BramwickLinkCore::WriterMode>()>;
    using Send = std::function<QCoro::Task<>(bool paused)>;

    FetchGate(WriterSupplier writer, Send send);

    bool ready() const { return m_ready; }
    void setReady(bool ready);
    std::function<void(bool)> onReadyChange;
    const std::optional<BramwickLinkCore::WriterMode>& appliedWriter() const { return m_appliedWriter; }

    bool isReady(BramwickLinkCore::WriterMode writer) const { return m_ready && m_appliedWriter == writer; }
    QCoro::Task<> coreStarted();
    void markWriterChanged();
    QCoro::Task<> writerChanged();
    QCoro::Task<> retryIfNeeded();

private:
    QCoro::Task<> apply();

    WriterSupplier m_writer;
    Send m_send;
    bool m_ready = false;
    std::optional<BramwickLinkCore::WriterMode> m_appliedWriter;
    int m_generation = 0;
    bool m_running = false;
    bool m_dirty = false;
};

} // namespace DodiZavudiKit

/*
 * Tells the core whether to pause its own fetching, as the current writer role demands, and
 * reports ready once that send has succeeded. A core start or role change closes the gate, then
 * apply() asks for the writer again and sends. Before the first coreStarted() the generation is 0
 * and the other requests do nothing.
 */
#include "DodiZavudiKit/Link/FetchGate.h"

#include "DodiZavudiKit/Link/LinkPausePlan.h"

namespace DodiZavudiKit {

FetchGate::FetchGate(WriterSupplier writer, Send send) : m_writer(std::move(writer)), m_send(std::move(send)) {}

void FetchGate::setReady(bool ready)
{
    if (m_ready == ready)
        return;
    m_ready = ready;
    if (onReadyChange)
        onReadyChange(ready);
}

QCoro::Task<> FetchGate::coreStarted()
{
    ++m_generation;
    m_appliedWriter.reset();
    setReady(false);
    co_await apply();
}

void FetchGate::markWriterChanged()
{
    if (m_generation > 0)
        setReady(false);
}

QCoro::Task<> FetchGate::writerChanged()
{
    if (m_generation < 1)
        co_return;
    setReady(false);
    co_await apply();
}

QCoro::Task<> FetchGate::retryIfNeeded()
{
    if (m_generation > 0 && !m_ready && !m_running)
        co_await apply();
}

// One loop at a time: requests that arrive while a send is out make it run another pass.
QCoro::Task<> FetchGate::apply()
{
    m_dirty = true;
    if (m_running)
        co_return;
    m_running = true;
    bool sent = false;
    while (m_dirty) {
        // Cleared before the awaits, so a request that arrives during them sets it again and is
        // not lost.
        m_dirty = false;
        const int generation = m_generation;
        const BramwickLinkCore::WriterMode writer = co_await m_writer();
        try {
            co_await m_send(LinkPausePlan::corePaused(writer));
            m_appliedWriter = writer;
            sent = true;
        } catch (...) {
            m_appliedWriter.reset();
            sent = false;
        }
        if (generation != m_generation) {
            // The core restarted meanwhile: what was sent reached the old one.
            m_dirty = true;
            setReady(false);
            m_appliedWriter.reset();
        }
    }
    // The last pass decides: an earlier success counts for nothing once a later send has failed.
    setReady(sent);
    m_running = false;
}

} // namespace DodiZavudiKit

/*
 * Owns the record of which app writes and keeps the published link answer and the listeners in
 * step with it. start() loads the record, and applyLumoInstalled() may then correct it once per
 * start. Later changes, asked for by the link or by this app, pass through save() and get a later
 * change time than the last one. replaceRecord() is where the record and its published answer
 * change together.
 */
#include "DodiZavudiKit/Link/WriterController.h"

#include "BramwickLink/Server/LinkDispatcher.h"

#include "BramwickLinkCore/Protocol/LinkErrorCode.h"

namespace DodiZavudiKit {

using namespace BramwickLinkCore;

namespace {

QByteArray answerOnTheLink(const WriterRecord& record)
{
    return *JSON::write(BramwickLink::LinkDispatcher::writerAnswer(record)); // texts only: always written
}

} // namespace

// The first answer is built from m_record, so that member has to be declared before
// m_publishedAnswer.
WriterController::WriterController(WriterStore store, Platform::Clock& clock)
    : m_store(std::move(store)), m_clock(clock),
      m_publishedAnswer(std::make_shared<BramwickLink::Published<QByteArray>>(answerOnTheLink(m_record)))
{
}

WriterRecord WriterController::start()
{
    const WriterStore::Loaded loaded = m_store.load();
    m_fileTooNew = loaded.state == WriterStore::Loaded::State::newerFormat;
    m_foundVersion = loaded.foundVersion;
    // With a file in a newer format lumo counts as the writer, so this app does not act as one.
    // Listeners are not told about the loaded record; the caller gets it as the result.
    replaceRecord(m_fileTooNew ? WriterRecord{WriterMode::lumo, std::nullopt, std::nullopt}
                               : loaded.record.value_or(WriterRecord{}));
    m_startCorrectionDone = false;
    return m_record;
}

QDateTime WriterController::nextChangedAt() const
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(m_clock.currentDateTime().toSecsSinceEpoch(), Qt::UTC);
    if (!m_record.changedAt)
        return now;
    // At least one second after the last change, even when the clock went back: last 10:00:05 and
    // now 10:00:03 give 10:00:06.
    const QDateTime afterLast = m_record.changedAt->addSecs(1);
    return afterLast >= now ? afterLast : now;
}

WriterRecord WriterController::save(WriterRecord record)
{
    if (m_fileTooNew)
        throw WriterStore::NewerFormatError(m_foundVersion);
    // The file comes first: if this throws, the role in memory, the published answer and the
    // listeners stay as they were.
    m_store.save(record);
    commit(record);
    return record;
}

void WriterController::commit(WriterRecord record)
{
    replaceRecord(std::move(record));
    for (const Listener& listener : m_listeners)
        listener(m_record);
}

void WriterController::replaceRecord(WriterRecord record)
{
    m_record = std::move(record);
    m_publishedAnswer->publish(answerOnTheLink(m_record));
}

void WriterController::applyLumoInstalled(bool installed)
{
    if (m_startCorrectionDone)
        return;
    m_startCorrectionDone = true;
    // A newer app wrote the file: leave the role to it.
    if (m_fileTooNew)
        return;
    const auto [record, changed] = WriterState::onAppStart(m_record, installed, nextChangedAt());
    if (!changed)
        return;
    try {
        m_store.save(record);
    } catch (...) {
        // The corrected role holds for this run even when the file keeps the old one.
    }
    commit(record);
}

WriterRecord WriterController::set(WriterMode mode, bool busy)
{
    // Comes before the busy check, so repeating the current role succeeds even during a sync. A
    // record without a change time is saved even if the mode matches, which gives it one.
    if (m_record.writer == mode && m_record.changedAt)
        return m_record;
    if (busy || m_linkSyncRunning)
        throw LinkError(LinkErrorCode::busy);
    return save(WriterRecord{mode, nextChangedAt(), WriterSource::link});
}

void WriterController::beginSync()
{
    if (m_record.writer != WriterMode::app)
        throw LinkError(LinkErrorCode::notWriter);
    if (m_linkSyncRunning)
        throw LinkError(LinkErrorCode::busy);
    // From here until endSync(), set() refuses a change of role and a second link sync is busy.
    m_linkSyncRunning = true;
}

WriterRecord WriterController::takeOver()
{
    if (m_record.writer == WriterMode::app && m_record.changedAt)
        return m_record;
    return save(WriterRecord{WriterMode::app, nextChangedAt(), WriterSource::app});
}

std::optional<WriterRecord> WriterController::takeOverIfLumoStopped(const std::optional<QDateTime>& lastLumoSyncAt,
                                                                    std::chrono::nanoseconds appUptime)
{
    // The automatic takeover leaves the role alone while a link sync runs.
    if (m_linkSyncRunning)
        return std::nullopt;
    if (!WriterTakeoverPlan::shouldTakeOver(m_record.writer, m_lumoSeenSinceStart, lastLumoSyncAt, appUptime,
                                            m_clock.currentDateTime()))
        return std::nullopt;
    return save(WriterRecord{WriterMode::app, nextChangedAt(), WriterSource::app});
}

} // namespace DodiZavudiKit

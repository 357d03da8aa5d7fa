/*
 * Feeds records from a log sink into a list that a mutex guards, so logging and reading may happen
 * on different threads.
 */
#include "TestSupport/LogCapture.h"

#include <QMutex>

#include <algorithm>

namespace Platform {

struct LogCapture::State {
    mutable QMutex mutex;
    QList<LogRecord> records;
};

LogCapture::LogCapture() : m_state(std::make_shared<State>())
{
    // The sink holds the state by shared pointer and not through this, so the state lives as long
    // as the sink does.
    m_token = SystemLog::addSink([state = m_state](const LogRecord& record) {
        QMutexLocker lock(&state->mutex);
        state->records.append(record);
    });
}

LogCapture::~LogCapture() { SystemLog::removeSink(m_token); }

QList<LogRecord> LogCapture::records() const
{
    QMutexLocker lock(&m_state->mutex);
    // The copy is made before the lock is released.
    return m_state->records;
}

bool LogCapture::contains(const QString& message) const
{
    QMutexLocker lock(&m_state->mutex);
    return std::any_of(m_state->records.cbegin(), m_state->records.cend(),
                       [&](const LogRecord& r) { return r.message == message; });
}

void LogCapture::clear()
{
    QMutexLocker lock(&m_state->mutex);
    m_state->records.clear();
}

} // namespace Platform

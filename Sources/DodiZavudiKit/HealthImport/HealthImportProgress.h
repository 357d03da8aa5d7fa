#pragma once

#include <QList>
#include <QObject>

#include <QCoro/QCoroSignal>
#include <QCoro/QCoroTask>

namespace DodiZavudiKit {

struct HealthImportProgress {
    enum class Phase { anchors, recent, history, refresh, failed, done };
    Phase phase = Phase::anchors;
    qint64 daysDone = 0;
    qint64 daysTotal = 0;
    bool operator==(const HealthImportProgress&) const = default;
};

// The importer's reports, buffered without bound and never closed.
class HealthImportProgressChannel : public QObject {
    Q_OBJECT
public:
    void send(const HealthImportProgress& report)
    {
        m_buffer.append(report);
        Q_EMIT arrived();
    }

    // The oldest report not yet taken; waits while there is none.
    QCoro::Task<HealthImportProgress> next()
    {
        while (m_buffer.isEmpty()) {
            auto arrival = qCoro(this, &HealthImportProgressChannel::arrived);
            co_await std::move(arrival);
        }
        co_return m_buffer.takeFirst();
    }

    // Every buffered report, oldest first.
    QList<HealthImportProgress> takeAll() { return std::exchange(m_buffer, {}); }

Q_SIGNALS:
    void arrived();

private:
    QList<HealthImportProgress> m_buffer;
};

} // namespace DodiZavudiKit

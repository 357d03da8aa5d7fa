/*
 * Sends the link calls and builds the composite ones, which join several calls or turn a failure
 * into a plain answer. The composites are free coroutines that take a client copy or a task by
 * value, so they do not depend on the client object that started them. A sync gathers time stamps
 * from the snapshot, and `latest` picks the newest by parsing them, since stamps with different
 * offsets cannot be compared as text.
 */
#include "DodiZavudiKit/Core/Client/CoreClient.h"

#include <QDateTime>

namespace DodiZavudiKit {

namespace {

using namespace std::chrono_literals;

using CoreMethods::linkLimit;

// An instant as whole seconds since the epoch and nanoseconds.
using Instant = std::pair<qint64, qint64>;

// Reads a text from left to right. A step that fails leaves the position where it was, so the
// caller can try another character next, as with Z, + and -. It only views the text, which must
// outlive it.
class DateTimeReader {
public:
    explicit DateTimeReader(QStringView text) : m_text(text) {}

    // Reads exactly `count` ASCII digits or nothing; the position moves only after the last one
    // proved to be a digit. Callers ask for at most four, which an int holds easily.
    std::optional<int> digits(int count)
    {
        if (m_position + count > m_text.size())
            return std::nullopt;
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const QChar c = m_text[m_position + i];
            if (c < u'0' || c > u'9')
                return std::nullopt;
            value = value * 10 + (c.unicode() - u'0');
        }
        m_position += count;
        return value;
    }

    bool skip(char16_t expected)
    {
        if (m_position >= m_text.size() || m_text[m_position] != expected)
            return false;
        ++m_position;
        return true;
    }

    bool atEnd() const { return m_position == m_text.size(); }

    // One or more digits after the decimal point, as nanoseconds.
    std::optional<qint64> fraction()
    {
        qint64 nanoseconds = 0;
        int count = 0;
        while (const std::optional<int> digit = digits(1)) {
            // Digits after the ninth are consumed but dropped, so a longer fraction is cut off,
            // not rounded, and the value stays below one second.
            if (count < 9)
                nanoseconds = nanoseconds * 10 + *digit;
            ++count;
        }
        if (count == 0)
            return std::nullopt;
        // Scales a short fraction up to nine places: "25" is read as 25 and multiplied by ten
        // seven times, giving 250000000.
        for (int i = count; i < 9; ++i)
            nanoseconds *= 10;
        return nanoseconds;
    }

private:
    QStringView m_text;
    qsizetype m_position = 0;
};

// An RFC 3339 date-time, with or without fractional seconds: 2026-03-01T10:15:00.250Z, 2026-03-01T11:15:00+01:00.
std::optional<Instant> internetDateTime(QStringView text)
{
    DateTimeReader reader(text);
    const auto year = reader.digits(4);
    if (!year || !reader.skip(u'-'))
        return std::nullopt;
    const auto month = reader.digits(2);
    if (!month || !reader.skip(u'-'))
        return std::nullopt;
    const auto day = reader.digits(2);
    if (!day || !reader.skip(u'T'))
        return std::nullopt;
    const auto hour = reader.digits(2);
    if (!hour || !reader.skip(u':'))
        return std::nullopt;
    const auto minute = reader.digits(2);
    if (!minute || !reader.skip(u':'))
        return std::nullopt;
    const auto second = reader.digits(2);
    if (!second)
        return std::nullopt;
    // Starts at 0 so that a missing fraction counts as zero; it becomes empty only for a point
    // without a digit after it.
    std::optional<qint64> nanoseconds = 0;
    if (reader.skip(u'.'))
        nanoseconds = reader.fraction();
    if (!nanoseconds)
        return std::nullopt;
    // Z leaves the offset at 0. Otherwise a sign, two digits, a colon and two digits must follow;
    // a stamp without a zone is refused.
    int offsetSeconds = 0;
    if (!reader.skip(u'Z')) {
        const bool ahead = reader.skip(u'+');
        if (!ahead && !reader.skip(u'-'))
            return std::nullopt;
        const auto offsetHours = reader.digits(2);
        if (!offsetHours || !reader.skip(u':'))
            return std::nullopt;
        const auto offsetMinutes = reader.digits(2);
        if (!offsetMinutes || *offsetHours > 23 || *offsetMinutes > 59)
            return std::nullopt;
        offsetSeconds = (ahead ? 1 : -1) * (*offsetHours * 3600 + *offsetMinutes * 60);
    }
    const QDate date(*year, *month, *day);
    // Rejects trailing text, days the calendar does not have and a leap second written as 60.
    if (!reader.atEnd() || !date.isValid() || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    // Takes the clock time as UTC, then removes the offset: 11:15:00+01:00 loses 3600 seconds and
    // equals 10:15:00Z.
    const qint64 seconds = QDateTime(date, QTime(*hour, *minute, *second), Qt::UTC).toSecsSinceEpoch() - offsetSeconds;
    return Instant{seconds, *nanoseconds};
}

// False therefore means either "no" or "unknown"; callers cannot tell the two apart.
QCoro::Task<bool> falseOnFailure(QCoro::Task<bool> task)
{
    try {
        co_return co_await std::move(task);
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<bool> syncingOf(QCoro::Task<FetchState> state) { co_return (co_await std::move(state)).syncing; }

QCoro::Task<bool> lockedOf(QCoro::Task<CoreSettingsSnapshot> settings)
{
    co_return (co_await std::move(settings)).sharedStoreState == u"locked";
}

QCoro::Task<SyncOutcome> syncWith(CoreClient client)
{
    // Awaited outside the try block, so a failing sync action fails the whole task, and the
    // snapshot is read only after the action has answered.
    const ActionResult result = co_await client.action(QStringLiteral("sync"), std::nullopt, std::nullopt, 120s);
    std::optional<SettingsSnapshot> snapshot;
    try {
        snapshot = co_await client.snapshot(linkLimit);
    } catch (...) {
        // The sync went through; only its time stamp is unknown.
    }
    QList<QString> stamps;
    // Without a snapshot, or when none of its stamps is set, the list stays empty and the outcome
    // carries no time.
    if (snapshot) {
        for (const std::optional<QString>& stamp :
             {snapshot->sources.lastApiSyncAt, snapshot->sources.lastInboxSyncAt, snapshot->sources.lastWorkoutSyncAt})
            if (stamp)
                stamps.append(*stamp);
    }
    co_return SyncOutcome{result.ok, CoreClient::latest(stamps)};
}

QCoro::Task<std::optional<WriterTakeoverCoreState>> takeoverStateWith(CoreClient client)
{
    try {
        const SettingsSnapshot snapshot = co_await client.snapshot(linkLimit);
        // Checked before the second call, so the fetch state is not asked for when the store is
        // not ok.
        if (snapshot.sharedStoreState != SharedStoreState::ok)
            co_return std::nullopt;
        const FetchState state = co_await client.fetchState();
        co_return WriterTakeoverCoreState{state.syncing, snapshot.sources.lastApiSyncAt,
                                          snapshot.sources.lastInboxSyncAt};
    } catch (...) {
        co_return std::nullopt;
    }
}

// Holds the connection for as long as the call waits.
QCoro::Task<JSONValue> queryOn(std::shared_ptr<RPCConnection> connection, QString method, JSONValue params,
                               TimeLimit limit)
{
    QCoro::Task<JSONValue> call = connection->call(std::move(method), std::move(params), limit);
    co_return co_await std::move(call);
}

} // namespace

QCoro::Task<void> CoreClient::setFetchPaused(bool paused) const
{
    return call(CoreMethods::setFetchPaused, std::nullopt, paused);
}

QCoro::Task<SyncOutcome> CoreClient::sync() const { return syncWith(*this); }

QCoro::Task<bool> CoreClient::isSyncing() const { return falseOnFailure(syncingOf(fetchState())); }

QCoro::Task<FetchState> CoreClient::fetchState() const { return call(CoreMethods::fetchState, std::nullopt); }

QCoro::Task<bool> CoreClient::isLocked() const { return falseOnFailure(lockedOf(settings(linkLimit))); }

QCoro::Task<JSONValue> CoreClient::query(QString method, JSONValue params) const
{
    // Settled in its own statement, because the next one moves `method` away.
    const TimeLimit limit = method == u"link.legacyImport" ? TimeLimit(25s) : TimeLimit(linkLimit);
    return queryOn(m_connection, std::move(method), std::move(params), limit);
}

QCoro::Task<QList<HealthSleepSpan>> CoreClient::daySleep(QString day) const
{
    return call(CoreMethods::daySleep, std::nullopt, day);
}

QCoro::Task<std::optional<WriterTakeoverCoreState>> CoreClient::writerTakeoverState() const
{
    return takeoverStateWith(*this);
}

// Returns the winning stamp in its original text, or nothing when the list is empty or no entry
// can be read.
std::optional<QString> CoreClient::latest(const QList<QString>& stamps)
{
    std::optional<QString> best;
    std::optional<Instant> bestInstant;
    for (const QString& stamp : stamps) {
        const std::optional<Instant> instant = internetDateTime(stamp);
        // Instants compare by seconds, then by nanoseconds. The strict comparison keeps the first
        // of two equal instants, even if they are written with different offsets.
        if (instant && (!bestInstant || *instant > *bestInstant)) {
            best = stamp;
            bestInstant = instant;
        }
    }
    return best;
}

} // namespace DodiZavudiKit

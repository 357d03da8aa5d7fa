/*
 * Turns a log sentence with arguments into a record and hands it to the system log and to
 * registered sinks. Logger::write asks isWanted first, then renders the sentence with private
 * arguments masked and passes the record to SystemLog::write, which sends it through the chosen
 * transport and then calls the sinks. The switches and the sink count are atomics, so the early
 * test takes no lock; the sink list itself is guarded by the registry's mutex.
 */
#include "Platform/SystemLog.h"

#include <QList>
#include <QMutex>

#include <atomic>
#include <cstdio>
#include <syslog.h>
#include <unistd.h>

#include <systemd/sd-journal.h>

namespace Platform {

namespace {

std::atomic<int> g_showPrivate{-1}; // -1: not decided yet, read the environment
std::atomic<int> g_debug{-1};
// Kept equal to the length of the sink list, so isWanted can test for sinks without taking the
// mutex.
std::atomic<int> g_sinkCount{0};

struct SinkRegistry {
    QMutex mutex;
    QList<std::pair<int, SystemLog::Sink>> sinks;
    int nextToken = 1;
};

// Built on the first call, so code that runs during static initialisation still finds a
// constructed registry.
SinkRegistry& registry()
{
    static SinkRegistry instance;
    return instance;
}

int syslogPriority(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug:
        return LOG_DEBUG;
    case LogLevel::Info:
        return LOG_INFO;
    case LogLevel::Default:
        return LOG_NOTICE;
    case LogLevel::Error:
        return LOG_ERR;
    }
    // Reached only by a value outside the enumerators, which a cast can produce.
    return LOG_NOTICE;
}

// Decided once: the journal keeps its socket open, and openlog(LOG_NDELAY) connects once.
LogTransport transport()
{
    static const LogTransport chosen = [] {
        // The probe asks for write permission, so a socket this process may not write to counts as
        // absent.
        const LogTransport t = SystemLog::chooseTransport(::access("/run/systemd/journal/socket", W_OK) == 0,
                                                          ::access("/dev/log", W_OK) == 0);
        if (t == LogTransport::Syslog)
            openlog(nullptr, LOG_NDELAY | LOG_PID, LOG_USER);
        return t;
    }();
    return chosen;
}

void writeToSystemLog(const LogRecord& record, const QByteArray& line)
{
    switch (transport()) {
    case LogTransport::Journal: {
        const QByteArray message = record.message.toUtf8();
        const QByteArray subsystem = record.subsystem.toUtf8();
        const QByteArray category = record.category.toUtf8();
        // Each format is followed by its own argument and the null ends the list; without it the
        // call would read past its arguments. The message goes without the "[subsystem:category]"
        // prefix, as both travel as fields.
        sd_journal_send("MESSAGE=%s", message.constData(), "PRIORITY=%i", syslogPriority(record.level), "SUBSYSTEM=%s",
                        subsystem.constData(), "CATEGORY=%s", category.constData(), "SYSLOG_IDENTIFIER=%s",
                        subsystem.constData(), nullptr);
        break;
    }
    case LogTransport::Syslog:
        // The fixed "%s" keeps percent signs in a message from being read as conversions.
        syslog(syslogPriority(record.level), "%s", line.constData());
        break;
    case LogTransport::None:
        break;
    }
}

// A switch set in code, or else read once from the environment variable `name` ("1" is on).
bool switchIsOn(std::atomic<int>& value, const char* name)
{
    int current = value.load();
    // A setter called earlier has left 0 or 1 here, and then the environment is not consulted.
    if (current < 0) {
        current = qEnvironmentVariableIntValue(name) == 1 ? 1 : 0;
        value = current;
    }
    return current == 1;
}

bool echoToStandardError()
{
    static const bool echo = qEnvironmentVariableIntValue("DZ_LOG_STDERR") == 1;
    return echo;
}

} // namespace

Logger::Logger(QString subsystem, QString category) : m_subsystem(std::move(subsystem)), m_category(std::move(category))
{
}

void Logger::write(LogLevel level, QStringView format, std::initializer_list<LogArg> args) const
{
    if (!SystemLog::isWanted(level))
        return;
    // Masking happens before the record exists, so sinks receive the same redacted text as the
    // system log.
    SystemLog::write({m_subsystem, m_category, level, SystemLog::render(format, args, SystemLog::showsPrivate())});
}

void SystemLog::setShowPrivate(bool show) { g_showPrivate = show ? 1 : 0; }

bool SystemLog::showsPrivate() { return switchIsOn(g_showPrivate, "DZ_LOG_SHOW_PRIVATE"); }

void SystemLog::setDebugEnabled(bool enabled) { g_debug = enabled ? 1 : 0; }

bool SystemLog::debugEnabled() { return switchIsOn(g_debug, "DZ_LOG_DEBUG"); }

bool SystemLog::isWanted(LogLevel level) { return reachesSystemLog(level) || g_sinkCount.load() > 0; }

LogTransport SystemLog::chooseTransport(bool journalRuns, bool syslogSocketExists)
{
    if (journalRuns)
        return LogTransport::Journal;
    return syslogSocketExists ? LogTransport::Syslog : LogTransport::None;
}

int SystemLog::addSink(Sink sink)
{
    auto& reg = registry();
    QMutexLocker lock(&reg.mutex);
    // Tokens count up and are not handed out again, so an old token cannot remove a later sink.
    const int token = reg.nextToken++;
    reg.sinks.append({token, std::move(sink)});
    ++g_sinkCount;
    return token;
}

void SystemLog::removeSink(int token)
{
    auto& reg = registry();
    QMutexLocker lock(&reg.mutex);
    // removeIf returns how many entries went, 0 for an unknown token, which keeps the count in
    // step with the list.
    g_sinkCount -= int(reg.sinks.removeIf([token](const auto& entry) { return entry.first == token; }));
}

// Single pass, so an argument that itself contains "%1" is never expanded again.
QString SystemLog::render(QStringView format, std::initializer_list<LogArg> args, bool showPrivate)
{
    QString out;
    out.reserve(format.size() + 16);
    const auto* argv = args.begin();
    const qsizetype argc = qsizetype(args.size());
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // With two arguments, "%2" becomes the second, "%12" the first followed by "2", while
        // "%3", "%0" and a "%" at the end stay as written.
        if (c == u'%' && i + 1 < format.size() && format[i + 1].isDigit() && format[i + 1] != u'0') {
            const int index = format[i + 1].digitValue() - 1;
            if (index < argc) {
                const LogArg& arg = argv[index];
                out += (arg.isPublic || showPrivate) ? arg.text : QStringLiteral("<private>");
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

void SystemLog::write(const LogRecord& record)
{
    if (reachesSystemLog(record.level)) {
        // The arg overload with three strings replaces in one pass, so a "%1" inside the message
        // is left alone.
        const QByteArray line =
            QStringLiteral("[%1:%2] %3").arg(record.subsystem, record.category, record.message).toUtf8();
        writeToSystemLog(record, line);
        if (echoToStandardError())
            std::fprintf(stderr, "%s\n", line.constData());
    }

    // Sinks are copied under the lock and called after its release, so a sink can add or remove
    // sinks without deadlocking. One removed by another thread meanwhile may still get this
    // record.
    QList<Sink> sinks;
    {
        auto& reg = registry();
        QMutexLocker lock(&reg.mutex);
        for (const auto& entry : reg.sinks)
            sinks.append(entry.second);
    }
    for (const auto& sink : sinks)
        sink(record);
}

} // namespace Platform

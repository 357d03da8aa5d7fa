#pragma once

#include <QString>

#include <concepts>
#include <functional>
#include <initializer_list>

namespace Platform {

enum class LogLevel { Debug, Info, Default, Error };

// One argument of a log sentence; private ones are written as "<private>".
struct LogArg {
    QString text;
    bool isPublic = false;
};

inline LogArg pub(const QString& text) { return {text, true}; }
inline LogArg priv(const QString& text) { return {text, false}; }
template <std::integral T> LogArg pub(T value) { return {QString::number(value), true}; }
template <std::integral T> LogArg priv(T value) { return {QString::number(value), false}; }
inline LogArg pub(double value) { return {QString::number(value), true}; }
inline LogArg pub(bool value) { return {value ? QStringLiteral("true") : QStringLiteral("false"), true}; }

struct LogRecord {
    QString subsystem;
    QString category;
    LogLevel level = LogLevel::Default;
    QString message; // as written, private arguments already redacted

    bool operator==(const LogRecord&) const = default;
};

// A log channel: the app's subsystem and one category. Sentences use %1..%9 for their arguments.
class Logger {
public:
    Logger(QString subsystem, QString category);

    const QString& subsystem() const { return m_subsystem; }
    const QString& category() const { return m_category; }

    void debug(QStringView format, std::initializer_list<LogArg> args = {}) const
    {
        write(LogLevel::Debug, format, args);
    }
    void info(QStringView format, std::initializer_list<LogArg> args = {}) const
    {
        write(LogLevel::Info, format, args);
    }
    void notice(QStringView format, std::initializer_list<LogArg> args = {}) const
    {
        write(LogLevel::Default, format, args);
    }
    void error(QStringView format, std::initializer_list<LogArg> args = {}) const
    {
        write(LogLevel::Error, format, args);
    }

    void write(LogLevel level, QStringView format, std::initializer_list<LogArg> args) const;

private:
    QString m_subsystem;
    QString m_category;
};

// Where records reach the system log: the journal with the subsystem and category as fields when
// it runs, else one kept connection to the syslog socket, else nowhere.
enum class LogTransport { Journal, Syslog, None };

// The process-wide log: writes to the system log and to every registered sink.
class SystemLog {
public:
    using Sink = std::function<void(const LogRecord&)>;

    // Developer switch: private arguments are written in full. Also on when DZ_LOG_SHOW_PRIVATE=1.
    static void setShowPrivate(bool show);
    static bool showsPrivate();

    // Debug records reach the system log only while this is on (DZ_LOG_DEBUG=1), as the platform's
    // log keeps them out of its store by default. Sinks always get them.
    static void setDebugEnabled(bool enabled);
    static bool debugEnabled();
    // Whether a record of this level goes to the system log.
    static bool reachesSystemLog(LogLevel level) { return level != LogLevel::Debug || debugEnabled(); }
    // Whether writing a record of this level has any effect; lets callers skip rendering it.
    static bool isWanted(LogLevel level);

    static LogTransport chooseTransport(bool journalRuns, bool syslogSocketExists);

    static int addSink(Sink sink);
    static void removeSink(int token);

    static QString render(QStringView format, std::initializer_list<LogArg> args, bool showPrivate);
    static void write(const LogRecord& record);
};

} // namespace Platform

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace DodiZavudiKit {

// A crash report the core writes to its standard error: {"fatal"|"unhandled": name, "at": [frames]}.
// The parser is strict, so only names and frames of harmless characters are ever logged in the clear.
struct CoreCrashLine {
    enum class Kind { fatal, unhandled };

    Kind kind = Kind::fatal;
    QString name;
    QStringList at;

    static std::optional<CoreCrashLine> parse(const QString& line);

    // "fatal TypeError at main core.mjs:10:5 < run core.mjs:2:1"
    QString logText() const;

    bool operator==(const CoreCrashLine&) const = default;
};

// How a process end reads in the log.
struct CoreExit {
    static QString describe(int status, bool signal);
};

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/Foundation/JSONValue.h"

#include <QByteArray>
#include <QString>

namespace DodiZavudiKit {

// The figures of one first import: phase durations in seconds and the peak footprint in MiB, each
// rounded to 0.1, the days and records imported, and where it ran.
struct ImportMetrics {
    double anchorsSeconds = 0;
    double recentSeconds = 0;
    double historySeconds = 0;
    qint64 recentDays = 0;
    qint64 historyDays = 0;
    qint64 records = 0;
    double peakFootprintMB = 0;
    QString deviceModel;
    QString osVersion;

    static inline const QString fileName = QStringLiteral("import-metrics.json");

    // Every key is required.
    static ImportMetrics decode(const JSONValue& value);
    JSONValue encode() const;
    // The file's content: one indented object with its keys sorted.
    QByteArray fileContents() const;
    // The one summary line of the system log.
    QString logLine() const;

    // Creates the parent folders and replaces the file atomically; throws FileError.
    void write(const QString& path) const;
    // Writes the file and logs the summary line; a failed write is logged, never thrown.
    void publish(const QString& path) const;

    bool operator==(const ImportMetrics&) const = default;
};

} // namespace DodiZavudiKit

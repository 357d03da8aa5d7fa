#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace DodiZavudiKit {

// Where the system's diagnostic reports are kept: named by their time, at most 20 of them.
struct DiagnosticsFiles {
    static constexpr int maxFiles = 20;

    struct Entry {
        QString path;
        QDateTime modified;
    };
    struct Slot {
        QString path;                     // where the new report goes
        std::optional<QString> replacing; // the oldest report, removed once the new one is written

        bool operator==(const Slot&) const = default;
    };

    static QString directory(const QString& dataFolder);
    static bool isReportFile(const QString& fileName);
    static Slot slot(const QDateTime& date, const QString& folder, const QList<Entry>& existing);

    // Saves one report: the new file is written in full first, and only then does the oldest give way,
    // so a failed write never costs an old report. Throws Platform::FileError.
    static QString save(const QByteArray& report, const QDateTime& date, const QString& dataFolder);
};

} // namespace DodiZavudiKit

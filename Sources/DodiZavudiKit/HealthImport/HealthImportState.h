#pragma once

#include "DodiZavudiKit/Foundation/JSONValue.h"

#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>

#include <optional>

namespace DodiZavudiKit {

using HealthAnchors = QMap<QString, QByteArray>;

// What the importer remembers between runs: anchors, first-import progress, last refresh.
struct HealthImportState {
    static inline const QString workoutAnchorKey = QStringLiteral("HKWorkoutTypeIdentifier");
    static constexpr qint64 currentWorkoutDataVersion = 2;

    HealthAnchors anchors;
    std::optional<HealthAnchors> pendingAnchors;
    std::optional<QString> firstImportToday;
    std::optional<QString> firstImportDoneThrough;
    bool firstImportComplete = false;
    std::optional<QDateTime> lastRefresh;
    std::optional<qint64> workoutDataVersion;

    bool operator==(const HealthImportState&) const = default;

    static HealthImportState fresh() { return {}; }

    JSONValue encode() const;
    static HealthImportState decode(const JSONValue& value);
};

// "healthkit-import.json": a damaged or missing file reads as the fresh state; writes replace it whole.
class HealthImportStateFile {
public:
    static inline const QString fileName = QStringLiteral("healthkit-import.json");

    explicit HealthImportStateFile(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }
    HealthImportState load() const;
    void save(const HealthImportState& state) const; // throws on failure, the old file staying whole
    void reset() const { save(HealthImportState::fresh()); }

private:
    QString m_path;
};

} // namespace DodiZavudiKit

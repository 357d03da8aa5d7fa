#pragma once

#include "DodiZavudiKit/Models/Settings/SettingsSnapshot.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QTimeZone>

#include <functional>
#include <optional>

namespace DodiZavudiKit {

// The line this app shows for itself among the family's apps: never synced, or when it last did.
struct HealthSyncStatus {
    using Lookup = std::function<QString(const QString& key, const QHash<QString, QString>& values)>;

    static std::optional<QDateTime> lastSync(const std::optional<LiveStatus>& status);
    static std::optional<QDateTime> latest(const QList<std::optional<QString>>& texts);
    // Two-digit hour (never AM/PM) and minute; day and two-digit month too when not on `now`'s day.
    // Order and separators are the locale's for exactly these fields.
    static QString timeText(const QDateTime& date, const QDateTime& now, const QTimeZone& zone, const QLocale& locale);
    static QString line(const std::optional<QDateTime>& lastSync, const QDateTime& now, const QTimeZone& zone,
                        const QLocale& locale, const Lookup& text);
};

} // namespace DodiZavudiKit

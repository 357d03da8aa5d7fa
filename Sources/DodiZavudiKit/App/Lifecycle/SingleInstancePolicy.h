#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace DodiZavudiKit {

// The single-instance rule: whether to check, and which running process counts as the other instance.
struct SingleInstance {
    static inline const QString relaunchArgument = QStringLiteral("--relaunch");

    struct RunningApp {
        QString bundleId;
        qint64 pid = 0;
    };

    // A relaunched instance never gives way to the old one that is still shutting down.
    static bool shouldCheck(const QStringList& arguments) { return !arguments.contains(relaunchArgument); }

    static std::optional<qint64> other(qint64 ownPID, const QList<RunningApp>& running, const QString& bundleId)
    {
        for (const RunningApp& app : running)
            if (app.bundleId == bundleId && app.pid != ownPID)
                return app.pid;
        return std::nullopt;
    }
};

} // namespace DodiZavudiKit

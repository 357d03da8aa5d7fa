#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace DodiZavudiKit {

// A development build may keep all its data under a folder named by the environment, so it never
// touches the user's real data. Release builds ignore the variable.
struct DevDataRoot {
    static inline const QString environmentKey = QStringLiteral("LUMO_HEALTH_DEV_DATA_ROOT");

    static QString appData(bool isDev, const QProcessEnvironment& environment, const QString& standard);
    static bool isIsolated(bool isDev, const QProcessEnvironment& environment);
};

} // namespace DodiZavudiKit

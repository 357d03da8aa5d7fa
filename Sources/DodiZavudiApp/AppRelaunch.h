#pragma once

#include <QCoro/QCoroTask>

namespace DodiZavudiApp {

class CoreModel;

// Stops the core, opens a new instance and ends this one; one relaunch at a time.
struct AppRelaunch {
    static inline const QString argument = QStringLiteral("--relaunch");

    static QCoro::Task<> relaunch(CoreModel& model);
};

} // namespace DodiZavudiApp

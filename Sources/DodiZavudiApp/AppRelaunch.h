#pragma once

#include <QCoro/QCoroTask>

#include <functional>

namespace DodiZavudiApp {

class CoreModel;

// Stops the core, opens a new instance with "--relaunch" and ends this one through the normal
// shut-down; one relaunch at a time. When the new instance cannot be started this one stays, with the
// core stopped, so the start view shows.
struct AppRelaunch {
    static inline const QString argument = QStringLiteral("--relaunch");

    static QCoro::Task<> relaunch(CoreModel& model);
    static bool running();
    // How this instance ends once the new one runs; the application delegate sets its shut-down.
    static std::function<void()>& terminate();
};

} // namespace DodiZavudiApp

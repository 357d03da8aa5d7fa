/*
 * Hands quitting to the installed action if there is one; otherwise stops the core in a detached
 * coroutine and quits, a second call being ignored.
 */
#include "DodiZavudiApp/AppQuit.h"

#include "DodiZavudiApp/CoreModel.h"

#include <QCoreApplication>
#include <QTimer>

namespace DodiZavudiApp {

std::function<void()>& AppQuit::terminate()
{
    static std::function<void()> action;
    return action;
}

void AppQuit::quit(CoreModel& model)
{
    if (terminate()) {
        terminate()();
        return;
    }
    static bool quitting = false;
    if (std::exchange(quitting, true))
        return;
    // Armed before the stop begins, so a stop that never returns cannot hold the app open.
    QTimer::singleShot(limit, QCoreApplication::instance(), &QCoreApplication::quit);
    [](CoreModel& stopping) -> QCoro::Task<> {
        try {
            co_await stopping.process().stop();
        } catch (...) {
        }
        QCoreApplication::quit();
    }(model);
}

} // namespace DodiZavudiApp

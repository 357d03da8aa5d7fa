/*
 * Walks through the steps of the relaunch plan in one coroutine: stopping the core, starting the
 * new instance, ending this one. A file-wide flag marks a relaunch under way and turns further
 * calls away until the loop is left.
 */
#include "DodiZavudiApp/AppRelaunch.h"

#include "DodiZavudiApp/CoreModel.h"

#include "DodiZavudiKit/App/Identity/AppIdentity.h"
#include "DodiZavudiKit/App/Lifecycle/RelaunchPlan.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace DodiZavudiApp {

using DodiZavudiKit::RelaunchPlan;

namespace {
bool relaunching = false;
} // namespace

bool AppRelaunch::running() { return relaunching; }

std::function<void()>& AppRelaunch::terminate()
{
    static std::function<void()> action = [] { QCoreApplication::quit(); };
    return action;
}

QCoro::Task<> AppRelaunch::relaunch(CoreModel& model)
{
    if (std::exchange(relaunching, true))
        co_return;
    QPointer<CoreModel> self(&model);
    // The model is checked again before each step, because it may be deleted while the coroutine
    // waits for the core to stop.
    for (const RelaunchPlan::Step step : RelaunchPlan::steps()) {
        if (!self)
            break;
        if (step == RelaunchPlan::Step::stopCore) {
            co_await model.process().stop();
        } else if (step == RelaunchPlan::Step::openNewInstance) {
            const Platform::RelaunchOutcome outcome = model.workspace().relaunch({argument});
            if (!outcome.started) {
                Platform::Logger(
                    DodiZavudiKit::AppIdentity::current().logSubsystem(),
                    QStringLiteral("app"))
                        .error(u"Neustart fehlgeschlagen: %1 %2",
                               {Platform::pub(QStringLiteral("POSIX")), Platform::pub(QString::number(outcome.error))});
                // Ties this branch to the plan: if the plan names another follow-up, the build
                // stops here.
                static_assert(RelaunchPlan::afterOpenFailed == RelaunchPlan::Step::showCoreStopped);
                model.setCoreStopped(true);
                break;
            }
        } else if (step == RelaunchPlan::Step::terminate) {
            // Runs from the event loop and not from here, so the coroutine has cleared its flag
            // before the shut-down begins.
            QTimer::singleShot(0, QCoreApplication::instance(), terminate());
        }
    }
    relaunching = false;
}

} // namespace DodiZavudiApp

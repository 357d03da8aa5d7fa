#include "DodiZavudiApp/AppRelaunch.h"

#include "DodiZavudiApp/CoreModel.h"

#include <QCoreApplication>
#include <QPointer>

namespace DodiZavudiApp {

namespace {
bool relaunching = false;
} // namespace

QCoro::Task<> AppRelaunch::relaunch(CoreModel& model)
{
    if (relaunching)
        co_return;
    relaunching = true;
    QPointer<CoreModel> self(&model);
    model.setCoreStopped(true);
    co_await model.process().stop();
    if (!self)
        co_return;
    // The new instance starts its own core; this one ends whether or not it could be opened.
    model.workspace().relaunch({argument});
    QCoreApplication::quit();
}

} // namespace DodiZavudiApp

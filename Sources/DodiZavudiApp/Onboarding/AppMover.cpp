/*
 * Returns the path Qt reports for the running executable and answers a move request with
 * copyFailed.
 */
#include "DodiZavudiApp/Onboarding/AppMover.h"

#include <QCoreApplication>

namespace DodiZavudiApp {

QString AppMover::originalPath() const { return QCoreApplication::applicationFilePath(); }

QCoro::Task<std::optional<AppMoving::MoveError>> AppMover::moveAndRelaunch() { co_return MoveError::copyFailed; }

} // namespace DodiZavudiApp

#pragma once

#include <QCoro/QCoroTask>

namespace DodiZavudiUI {

// Lets a control start a store operation and forget it: the store reports failures through its own
// state, so whatever escapes the operation is logged here and dropped.
QCoro::Task<> startStoreTask(QCoro::Task<> operation);

} // namespace DodiZavudiUI

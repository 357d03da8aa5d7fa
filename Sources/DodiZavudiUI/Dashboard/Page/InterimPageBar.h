#pragma once

#include "DodiZavudiKit/Models/Dashboard/DashboardPageID.h"

#include <functional>

class QWidget;

namespace DodiZavudiUI {

// The dashboard's pages down the side of the interim window, one capsule button each, until the
// dashboard window brings its sidebar.
QWidget* interimPageBar(std::function<void(DodiZavudiKit::DashboardPageID)> select);

} // namespace DodiZavudiUI

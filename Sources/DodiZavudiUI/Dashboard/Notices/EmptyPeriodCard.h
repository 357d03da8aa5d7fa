#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardNotice.h"
#include "DodiZavudiUI/Components/DashboardHeaderControls.h"

#include <QWidget>

namespace DodiZavudiUI {

// A period without data: the core's explanation and, when the core labels one, a button that opens
// the data-status settings.
class EmptyPeriodCard : public QWidget {
    Q_OBJECT

public:
    EmptyPeriodCard(const DodiZavudiKit::EmptyPeriodHint& hint, ShowSettings showSettings, QWidget* parent = nullptr);
};

} // namespace DodiZavudiUI

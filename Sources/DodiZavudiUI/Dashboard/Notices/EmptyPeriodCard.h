#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardNotice.h"
#include "DodiZavudiUI/Components/DashboardHeaderControls.h"

#include <QWidget>

namespace DodiZavudiUI {

class DashboardButton;

// A period without data: the core's explanation and, when the core labels one, a button that opens
// the data-status settings.
class EmptyPeriodCard : public QWidget {
    Q_OBJECT

public:
    EmptyPeriodCard(const DodiZavudiKit::EmptyPeriodHint& hint, ShowSettings showSettings, QWidget* parent = nullptr);

    DashboardButton* settingsButton() const { return m_button; }

private:
    DashboardButton* m_button = nullptr;
};

} // namespace DodiZavudiUI

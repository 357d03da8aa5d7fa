#pragma once

#include "DodiZavudiKit/Dashboard/DashboardStore.h"

#include <QWidget>

namespace DodiZavudiUI {

// The last card of the dashboard: where the data comes from, the calculation rule, a disclaimer and
// the product mark. The section title is only the card's accessible name.
class SourcesCard : public QWidget {
    Q_OBJECT

public:
    SourcesCard(const DodiZavudiKit::DashboardStore& store, const DodiZavudiKit::SourcesSection& sources,
                QWidget* parent = nullptr);
};

} // namespace DodiZavudiUI

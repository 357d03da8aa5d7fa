#pragma once

#include "DodiZavudiKit/Models/Chart/ChartView.h"

namespace DodiZavudiKit {

// What a phone chart says above its plot: the selected day's figures, else the tab's headline.
struct PhoneChartReadout {
    QString label;
    QString value;
    std::optional<QString> day; // present when the readout is about one day

    // Nothing when no point with rows is selected and the tab has no headline.
    static std::optional<PhoneChartReadout> of(const ChartTab& tab, std::optional<qint64> selected);

    bool operator==(const PhoneChartReadout&) const = default;
};

} // namespace DodiZavudiKit

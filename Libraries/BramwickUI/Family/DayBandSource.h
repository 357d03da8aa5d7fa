#pragma once

#include "BramwickUI/Family/DayBandEntry.h"
#include "BramwickUICore/Family/LinkDayChoice.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QTimeZone>

#include <functional>
#include <optional>

namespace BramwickUI {

// Where the day band's entries come from: this app's own, and each sibling's as far as it answers.
struct DayBandSource {
    using Own = std::function<QCoro::Task<QList<DayBandEntry>>(BramwickUICore::LinkDayChoice)>;
    using Sibling = std::function<QCoro::Task<std::optional<QList<DayBandEntry>>>(BramwickTokens::FamilyApp,
                                                                                  BramwickUICore::LinkDayChoice)>;

    QList<BramwickTokens::FamilyApp> siblings;
    Own own;
    Sibling sibling;

    // Asks everybody at once and gathers in the order the answers come, then clips and sorts.
    QCoro::Task<QList<DayBandEntry>> entries(BramwickUICore::LinkDayChoice day, QDateTime now, QTimeZone zone) const;

    // Entries cut to the day, sorted by start and then kind; equal ones keep their order.
    static QList<DayBandEntry> clip(const QList<DayBandEntry>& entries, BramwickUICore::LinkDayChoice day,
                                    const QDateTime& now, const QTimeZone& zone);
};

} // namespace BramwickUI

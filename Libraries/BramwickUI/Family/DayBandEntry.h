#pragma once

#include "BramwickTokens/FamilyApp.h"
#include "BramwickUICore/Family/DayBandKind.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace BramwickUI {

// Where the owning app would open an entry; the band hands it on and never reads it.
struct DayBandOpenTarget {
    QString view;
    QString id;
    bool operator==(const DayBandOpenTarget&) const = default;
};

// One thing on the day band: a span from start to end, or a moment at its start.
struct DayBandEntry {
    std::optional<QString> id;
    BramwickTokens::FamilyApp app = BramwickTokens::FamilyApp::dodiZavudi;
    BramwickUICore::DayBandKind kind = BramwickUICore::DayBandKind::span;
    QDateTime start;
    std::optional<QDateTime> end; // none for moments and for spans still running
    QString title;
    std::optional<QString> detail;
    std::optional<DayBandOpenTarget> open;

    // The one line of the hover tip and of the accessible name.
    QString tip(const QString& appName) const;
    // What a sibling may show: no id, no detail, no open target.
    DayBandEntry withoutPrivateFields() const;

    bool operator==(const DayBandEntry&) const = default;
};

} // namespace BramwickUI

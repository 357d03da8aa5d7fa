#pragma once

#include "BramwickTokens/FamilyApp.h"

#include <QHash>
#include <QString>

namespace BramwickUI {

// The day band's texts; the app builds its own from its text keys.
struct DayBandStrings {
    QString today;
    QString yesterday;
    QString showYesterday;
    QString showToday;
    QHash<BramwickTokens::FamilyApp, QString> appNames;

    // The app's display name, else its identifier word.
    QString appName(BramwickTokens::FamilyApp app) const;

    static const QHash<BramwickTokens::FamilyApp, QString>& defaultAppNames();
    static const DayBandStrings& german();

    bool operator==(const DayBandStrings&) const = default;
};

} // namespace BramwickUI

#pragma once

#include "DodiZavudiKit/Models/Settings/OwnClientSource.h"

#include <QString>

namespace DodiZavudiApp {

// The fixed web addresses the source pages' help links open, all in one place; each opens through
// the settings store, which opens https addresses only.
struct SourceHelpLinks {
    static QString appleShortcutsGuide();
    static QString withingsDeveloperPortal();
    static QString withingsAccount();
    static QString stravaAPISettings();
    static QString ultrahumanPortal();
    static QString ultrahumanPartnerAPI();
    static QString intervalsSettings();
    static QString developerPage(DodiZavudiKit::OwnClientSource source);

    static QStringList all();
};

} // namespace DodiZavudiApp

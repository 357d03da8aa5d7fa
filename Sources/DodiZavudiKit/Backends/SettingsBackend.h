#pragma once

#include "DodiZavudiKit/Models/Settings/DashboardLayoutModels.h"
#include "DodiZavudiKit/Texts/Messages.h"
#include "DodiZavudiKit/Models/Settings/ProfileModels.h"
#include "DodiZavudiKit/Models/Settings/SettingsActionModels.h"
#include "DodiZavudiKit/Models/Settings/SettingsSnapshot.h"
#include "DodiZavudiKit/Models/Settings/UnitsModels.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace DodiZavudiKit {

// How the settings store reaches the core. Every operation may fail: the core client's failures are
// RPCError, a core that is not running fails with its own error.
class SettingsBackend {
public:
    using Timeout = std::optional<std::chrono::milliseconds>;

    virtual ~SettingsBackend() = default;

    virtual QCoro::Task<SettingsSnapshot> snapshot(Timeout timeout) = 0;
    virtual QCoro::Task<ActionResult> action(QString name, std::optional<JSONValue> payload, FolderChoice folder,
                                             Timeout timeout) = 0;
    virtual QCoro::Task<ActionResult> withingsComplete(QString url, Timeout timeout) = 0;
    virtual QCoro::Task<UnitsState> units(MacUnitDefaults mac, Timeout timeout) = 0;
    virtual QCoro::Task<UnitsState> setUnits(MacUnitDefaults mac, UnitChoices choices, Timeout timeout) = 0;
    virtual QCoro::Task<ProfileFields> profile(Timeout timeout) = 0;
    virtual QCoro::Task<ProfileFields> setProfile(ManualProfilePatch patch, Timeout timeout) = 0;
    virtual QCoro::Task<ProfileParseResult> parseProfile(ProfileNumberField field, QString input, HeightUnit heightUnit,
                                                         Timeout timeout) = 0;
    virtual QCoro::Task<DashboardLayout> layout(Timeout timeout) = 0;
    virtual QCoro::Task<DashboardLayout> setLayout(DashboardLayout layout, Timeout timeout) = 0;
    virtual QCoro::Task<LocaleResult> setLocale(QString preference, Timeout timeout) = 0;
    virtual QCoro::Task<SettingsGuide> guide(Timeout timeout) = 0;
    // The core's resolved application language.
    virtual QCoro::Task<QString> resolvedLocale(Timeout timeout) = 0;
    virtual QCoro::Task<Messages> messages(QString locale) = 0;
};

} // namespace DodiZavudiKit

/*
 * Declares the asynchronous operations through which settings are read and changed in the core.
 * Each returns a task, so results and failures alike reach the caller when it awaits. The
 * operations that change units, profile, layout or locale answer with a value of their own, which
 * lets the caller take over the core's state instead of assuming that its input was stored as
 * sent.
 */
#pragma once

#include "DodiZavudiKit/Models/Settings/DashboardLayoutModels.h"
#include "DodiZavudiKit/Models/Settings/ProfileModels.h"
#include "DodiZavudiKit/Models/Settings/SettingsActionModels.h"
#include "DodiZavudiKit/Models/Settings/SettingsSnapshot.h"
#include "DodiZavudiKit/Models/Settings/UnitsModels.h"
#include "DodiZavudiKit/Texts/Messages.h"

#include "DodiZavudiKit/Backends/TimeLimit.h"

#include <QCoro/QCoroTask>

namespace DodiZavudiKit {

// How the settings store reaches the core. Every operation may fail: the core client's failures are
// RPCError, a core that is not running fails with its own error.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;

    virtual QCoro::Task<SettingsSnapshot> snapshot(TimeLimit limit) = 0;
    // Arguments are passed by value throughout, because a coroutine keeps copies of value
    // parameters, while a reference could dangle once the caller's temporary is gone.
    virtual QCoro::Task<ActionResult> action(QString name, std::optional<JSONValue> payload, FolderChoice folder,
                                             TimeLimit limit) = 0;
    virtual QCoro::Task<ActionResult> withingsComplete(QString url, TimeLimit limit) = 0;
    virtual QCoro::Task<UnitsState> units(MacUnitDefaults mac, TimeLimit limit) = 0;
    virtual QCoro::Task<UnitsState> setUnits(MacUnitDefaults mac, UnitChoices choices, TimeLimit limit) = 0;
    virtual QCoro::Task<ProfileFields> profile(TimeLimit limit) = 0;
    virtual QCoro::Task<ProfileFields> setProfile(ManualProfilePatch patch, TimeLimit limit) = 0;
    virtual QCoro::Task<ProfileParseResult> parseProfile(ProfileNumberField field, QString input, HeightUnit heightUnit,
                                                         TimeLimit limit) = 0;
    virtual QCoro::Task<DashboardLayout> layout(TimeLimit limit) = 0;
    virtual QCoro::Task<DashboardLayout> setLayout(DashboardLayout layout, TimeLimit limit) = 0;
    virtual QCoro::Task<LocaleResult> setLocale(QString preference, TimeLimit limit) = 0;
    virtual QCoro::Task<SettingsGuide> guide(TimeLimit limit) = 0;
    // The core's resolved application language.
    virtual QCoro::Task<QString> resolvedLocale(TimeLimit limit) = 0;
    // Unlike the operations above, this one takes no limit from the caller.
    virtual QCoro::Task<Messages> messages(QString locale) = 0;
};

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiApp/Settings/SettingsPageFactory.h"

namespace DodiZavudiApp {

// The pages of the data sources, by section: ultrahuman, withings, strava, oura, polar, whoop,
// intervals, apple, android and workouts.
SettingsPageMakers sourceSettingsPages();

} // namespace DodiZavudiApp

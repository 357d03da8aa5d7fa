/*
 * Maps each data source's settings section to a function that builds its page. Nothing is
 * constructed while the map is made; a page comes into being when its maker is called with a
 * context, from which it takes the store. Most sections have a page class of their own, while
 * Oura, Polar and WHOOP share one class that is told its source.
 */
#include "DodiZavudiApp/SourceSettings/SourcePages.h"

#include "DodiZavudiApp/SourceSettings/AndroidSection.h"
#include "DodiZavudiApp/SourceSettings/AppleHealthSection.h"
#include "DodiZavudiApp/SourceSettings/IntervalsSection.h"
#include "DodiZavudiApp/SourceSettings/OwnClientSection.h"
#include "DodiZavudiApp/SourceSettings/StravaSection.h"
#include "DodiZavudiApp/SourceSettings/UltrahumanSection.h"
#include "DodiZavudiApp/SourceSettings/WithingsSection.h"
#include "DodiZavudiApp/SourceSettings/WorkoutsSection.h"

namespace DodiZavudiApp {

using DodiZavudiKit::OwnClientSource;
using DodiZavudiUI::SettingsSection;

namespace {

// Fits page classes whose constructor can be called with the store alone. No parent is passed, so
// placing the new widget is up to the caller of the maker.
template <typename Page> SettingsPageMaker page()
{
    return [](const SettingsPageContext& context) -> QWidget* { return new Page(context.store); };
}

SettingsPageMaker ownClientPage(OwnClientSource source)
{
    // The source is captured by value because the maker is called after this function has
    // returned.
    return [source](const SettingsPageContext& context) -> QWidget* {
        return new OwnClientSection(context.store, source);
    };
}

} // namespace

SettingsPageMakers sourceSettingsPages()
{
    return {
        {SettingsSection::apple, page<AppleHealthSection>()},
        {SettingsSection::android, page<AndroidSection>()},
        {SettingsSection::workouts, page<WorkoutsSection>()},
        {SettingsSection::withings, page<WithingsSection>()},
        {SettingsSection::strava, page<StravaSection>()},
        {SettingsSection::oura, ownClientPage(OwnClientSource::oura)},
        {SettingsSection::polar, ownClientPage(OwnClientSource::polar)},
        {SettingsSection::whoop, ownClientPage(OwnClientSource::whoop)},
        {SettingsSection::ultrahuman, page<UltrahumanSection>()},
        {SettingsSection::intervals, page<IntervalsSection>()},
    };
}

} // namespace DodiZavudiApp

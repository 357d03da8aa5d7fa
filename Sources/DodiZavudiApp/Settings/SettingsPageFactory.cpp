/*
 * Maps settings sections to functions that build their pages, so a page comes into being only when
 * its maker is called with a context. ownSettingsPages() lists six pages of the application, and
 * allSettingsPages() merges the map from sourceSettingsPages() into them.
 */
#include "DodiZavudiApp/Settings/SettingsPageFactory.h"

#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Settings/AboutSection.h"
#include "DodiZavudiApp/Settings/DashboardSection.h"
#include "DodiZavudiApp/Settings/GeneralSection.h"
#include "DodiZavudiApp/Settings/PrivacySection.h"
#include "DodiZavudiApp/Settings/ProfileSection.h"
#include "DodiZavudiApp/Settings/StatusSection.h"
#include "DodiZavudiApp/SourceSettings/SourcePages.h"

#include "Platform/Defaults.h"

namespace DodiZavudiApp {

// A null pointer in the context means the standard defaults, so callers get a usable reference
// either way.
Platform::Defaults& SettingsPageContext::appDefaults() const
{
    return defaults ? *defaults : Platform::Defaults::standard();
}

SettingsPageMakers ownSettingsPages()
{
    using DodiZavudiUI::SettingsSection;
    return {
        {SettingsSection::allgemein, [](const SettingsPageContext& context) { return new GeneralSection(context); }},
        {SettingsSection::datenstand,
         [](const SettingsPageContext& context) { return new StatusSection(context.store); }},
        {SettingsSection::dashboard,
         [](const SettingsPageContext& context) {
             // Capturing the address of the model keeps the callback independent of the context,
             // but the model must outlive the page. customizeDashboard is tested at the click, so
             // it may be set after the page was made.
             CoreModel* model = &context.model;
             return new DashboardSection(context.store, [model] {
                 if (model->customizeDashboard)
                     model->customizeDashboard();
             });
         }},
        {SettingsSection::profil, [](const SettingsPageContext& context) { return new ProfileSection(context.store); }},
        {SettingsSection::ueber, [](const SettingsPageContext& context) { return new AboutSection(context); }},
        {SettingsSection::privatsphaere,
         [](const SettingsPageContext& context) { return new PrivacySection(context.model, context.store); }},
    };
}

SettingsPageMakers allSettingsPages()
{
    SettingsPageMakers makers = ownSettingsPages();
    const SettingsPageMakers sources = sourceSettingsPages();
    // QMap::insert() replaces the value of an existing key, so a source page would win over an own
    // page of the same section.
    for (auto it = sources.begin(); it != sources.end(); ++it)
        makers.insert(it.key(), it.value());
    return makers;
}

} // namespace DodiZavudiApp

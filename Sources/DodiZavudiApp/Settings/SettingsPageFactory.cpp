#include "DodiZavudiApp/Settings/SettingsPageFactory.h"

#include "DodiZavudiApp/Settings/GeneralSection.h"
#include "DodiZavudiApp/SourceSettings/SourcePages.h"

#include "Platform/Defaults.h"

namespace DodiZavudiApp {

Platform::Defaults& SettingsPageContext::appDefaults() const { return defaults ? *defaults : Platform::Defaults::standard(); }

SettingsPageMakers ownSettingsPages()
{
    using DodiZavudiUI::SettingsSection;
    return {
        {SettingsSection::allgemein, [](const SettingsPageContext& context) { return new GeneralSection(context); }},
    };
}

SettingsPageMakers allSettingsPages()
{
    SettingsPageMakers makers = ownSettingsPages();
    const SettingsPageMakers sources = sourceSettingsPages();
    for (auto it = sources.begin(); it != sources.end(); ++it)
        makers.insert(it.key(), it.value());
    return makers;
}

} // namespace DodiZavudiApp

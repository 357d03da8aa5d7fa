#include "DodiZavudiApp/Settings/SettingsPageFactory.h"

#include "DodiZavudiApp/SourceSettings/SourcePages.h"

namespace DodiZavudiApp {

SettingsPageMakers ownSettingsPages() { return {}; }

SettingsPageMakers allSettingsPages()
{
    SettingsPageMakers makers = ownSettingsPages();
    const SettingsPageMakers sources = sourceSettingsPages();
    for (auto it = sources.begin(); it != sources.end(); ++it)
        makers.insert(it.key(), it.value());
    return makers;
}

} // namespace DodiZavudiApp

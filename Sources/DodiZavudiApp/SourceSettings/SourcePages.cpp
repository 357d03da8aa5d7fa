#include "DodiZavudiApp/SourceSettings/SourcePages.h"

namespace DodiZavudiApp {

SettingsPageMakers sourceSettingsPages() { return {}; }

} // namespace DodiZavudiApp

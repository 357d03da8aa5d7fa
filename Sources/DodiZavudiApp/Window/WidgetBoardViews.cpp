#include "DodiZavudiApp/Window/WidgetBoardViews.h"

namespace DodiZavudiApp {

// Until the board's views are in, the pages keep their sections.
WidgetBoardViews WidgetBoardViews::standard() { return {}; }

} // namespace DodiZavudiApp

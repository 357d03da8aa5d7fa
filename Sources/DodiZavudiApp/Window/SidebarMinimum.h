#pragma once

#include "Platform/Clock.h"

class QSplitter;
class QWidget;

namespace DodiZavudiApp {

// Repairs the sidebar of a window's split view once it exists: the column's width limits are set,
// and a sidebar restored narrower than its minimum is widened to the larger of minimum and ideal. A
// window whose split view is not there yet is looked at again 0.25 s later, nine looks in all.
struct SidebarMinimum {
    static constexpr int lastAttempt = 8;
    static constexpr std::chrono::milliseconds retryDelay{250};

    // The retries hold the window weakly: a window closed meanwhile ends them.
    static void enforce(QWidget* window, int min, int ideal, int max, int attempt = 0,
                        Platform::Clock& clock = Platform::Clock::system());
    // The first split view with more than one pane, depth first; none for no view.
    static QSplitter* splitView(QWidget* view);
    // One attempt on a found split view.
    static void repair(QSplitter& split, int min, int ideal, int max);
};

} // namespace DodiZavudiApp

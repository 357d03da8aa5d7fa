#pragma once

namespace DodiZavudiKit {

// Hides the sidebar while the chart focus view is open and shows it again afterwards, but only when
// the plan hid it and the user has not toggled it since.
struct FocusSidebarPlan {
    bool hiddenForFocus = false;

    // Whether the sidebar is to be visible now.
    bool focusChanged(bool open, bool sidebarVisible)
    {
        if (open) {
            if (sidebarVisible)
                hiddenForFocus = true;
            return false;
        }
        if (hiddenForFocus) {
            hiddenForFocus = false;
            return true;
        }
        return sidebarVisible;
    }

    void userToggled() { hiddenForFocus = false; }

    bool operator==(const FocusSidebarPlan&) const = default;
};

} // namespace DodiZavudiKit

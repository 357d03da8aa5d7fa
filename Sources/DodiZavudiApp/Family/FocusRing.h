#pragma once

namespace DodiZavudiApp {

// The style's own focus frames are switched off for the whole process, once; keyboard focus shows
// only through the dashboard's focus rings.
struct FocusRing {
    static void disableEverywhere();
    static bool isDisabled();
};

} // namespace DodiZavudiApp

#pragma once

namespace BramwickUI {

// Lays out at once whatever waits to be laid out, up to the window. Each widget laid out asks its
// parent next, by a request of its own, so a change deep in a page otherwise reaches the window one
// pass of the event loop, and one paint of a half-placed page, per level.
void settlePendingLayouts();

} // namespace BramwickUI

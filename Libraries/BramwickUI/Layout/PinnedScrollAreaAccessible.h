#pragma once

namespace BramwickUI {

class PinnedScrollArea;

// Qt's scroll area interface lists only the visible area and the scroll bars, so the pinned header,
// a child of the area itself, would be missing from the tree: this one reads the header first, then
// the visible area and the vertical scroll bar.
void installPinnedScrollAreaAccessible();

} // namespace BramwickUI

#pragma once

class QWidget;

namespace BramwickUI {

// Puts the Tab stops of `madeLate`, a widget given to a parent already in its window, where the widget
// tree places them: after the stops that come before it in the tree. Reparented into a window, a widget
// otherwise comes last in the window's tab order, wherever it stands.
void followTreeInTabOrder(QWidget* madeLate);

} // namespace BramwickUI

#pragma once

class QLayout;

namespace DodiZavudiUI {

// Removes every item of the layout and deletes the widgets it held.
void clearLayout(QLayout* layout);

} // namespace DodiZavudiUI

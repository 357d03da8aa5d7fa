#pragma once

namespace BramwickUI {

// On Linux Qt names a combo box by its current text, leaving the name that says what is being picked
// to a label relation few readers follow: a family pop-up is named by its accessible name (its row's
// label) and reads its current choice as its value.
void installFamilyPickerAccessible();

} // namespace BramwickUI

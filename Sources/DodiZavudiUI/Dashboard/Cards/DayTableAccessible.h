#pragma once

namespace DodiZavudiUI {

// Gives the painted day table rows to assistive technology as children of the rows widget: each
// row's label, its selected state and a press action that opens its day.
void installDayTableAccessibility();

} // namespace DodiZavudiUI

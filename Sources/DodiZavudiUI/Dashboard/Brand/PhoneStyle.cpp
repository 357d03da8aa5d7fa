/*
 * Defines the environment key that phoneStyleOf reads, defaulting to false.
 */
#include "DodiZavudiUI/Dashboard/Brand/PhoneStyle.h"

namespace DodiZavudiUI {

const BramwickUI::EnvironmentKey<bool> phoneStyle{"PhoneStyleKey", [] { return false; }};

} // namespace DodiZavudiUI

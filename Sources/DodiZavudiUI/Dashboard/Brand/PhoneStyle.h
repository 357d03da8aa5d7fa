#pragma once

#include "BramwickUI/Environment.h"

namespace DodiZavudiUI {

// Set by a host that presents the dashboard views in a phone layout; the desktop never sets it.
extern const BramwickUI::EnvironmentKey<bool> phoneStyle;

inline bool phoneStyleOf(const QWidget* widget) { return BramwickUI::Environment::of(widget).value(phoneStyle); }

} // namespace DodiZavudiUI

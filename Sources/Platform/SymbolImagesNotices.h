#pragma once

#include <QString>

#include <map>

namespace Platform {

// The drawings of the settings window's status symbols (warnings, confirmations, release notes), in
// the same form as the other symbols.
const std::map<QString, QString>& noticeSymbolDrawings();

} // namespace Platform

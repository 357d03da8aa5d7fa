#pragma once

#include <QString>

#include <optional>

namespace BramwickLinkCore {

// The case of an enumeration for its raw text, exact and case-sensitive, or nothing.
template <typename E> std::optional<E> fromRaw(const QString& text);

} // namespace BramwickLinkCore

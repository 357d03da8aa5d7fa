#pragma once

#include <QObject>

#include <type_traits>
#include <utility>

namespace DodiZavudiKit {

// Writes an observed field of a store and emits the field's change signal, only when the value differs.
// True when it changed.
template <typename Owner, typename T>
bool assign(Owner* owner, T& field, std::type_identity_t<T> value, void (Owner::*changed)())
{
    if (field == value)
        return false;
    field = std::move(value);
    Q_EMIT(owner->*changed)();
    return true;
}

} // namespace DodiZavudiKit

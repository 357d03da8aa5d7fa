#pragma once

#include "DodiZavudiKit/Foundation/FreeElsewhere.h"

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

// As assign, for a large value: the one let go (the old value, or the new one when both are equal) is
// freed elsewhere.
template <typename Owner, typename T>
bool assignFreeingElsewhere(Owner* owner, T& field, std::type_identity_t<T> value, void (Owner::*changed)())
{
    if (field == value) {
        freeElsewhere(std::move(value));
        return false;
    }
    std::swap(field, value);
    freeElsewhere(std::move(value));
    Q_EMIT(owner->*changed)();
    return true;
}

} // namespace DodiZavudiKit

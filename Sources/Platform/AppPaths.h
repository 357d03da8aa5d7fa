#pragma once

#include <QString>

namespace Platform {

// The user's folders as the app uses them (the XDG locations on Linux).
struct AppPaths {
    static QString home();
    // Where apps keep their data ("Application Support"): $XDG_DATA_HOME, usually ~/.local/share.
    static QString applicationSupport();
    // Where apps keep their preferences: $XDG_CONFIG_HOME, usually ~/.config.
    static QString configuration();
    // Where apps keep what they can make again ("Caches"): $XDG_CACHE_HOME, usually ~/.cache.
    static QString caches();
    // A folder only this user can enter, for staging and sockets: in the per-user runtime folder when
    // it is sound, otherwise a fresh randomly named folder; created once per process with mode 0700.
    static QString privateTemporaryFolder();
    // The per-user runtime folder ($XDG_RUNTIME_DIR) when it exists, belongs to this user and has
    // mode 0700; empty otherwise.
    static QString runtimeFolder();
};

} // namespace Platform

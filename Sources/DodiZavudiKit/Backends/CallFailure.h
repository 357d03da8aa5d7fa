#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace DodiZavudiKit {

// What a failed core call amounts to for a store: how it failed and which text tells it. Any thrown
// failure maps to one; what is not a core call's failure is `other`.
struct CallFailure {
    enum class Kind {
        disconnected,   // the channel to the core went away
        timedOut,       // the call ran out of its time limit
        coreNotRunning, // the core was not running (or stopped) when the call was made
        coreError,      // the core answered with an error
        other,
    };

    Kind kind = Kind::other;
    // The core's own error text (its error name for named errors); empty unless `coreError`.
    QString coreMessage;
    // The text key of a named core error that has one of its own.
    std::optional<QString> coreErrorKey;

    static QString genericKey();

    static CallFailure of(const std::exception& error);
    static CallFailure of(const std::exception_ptr& error);

    // The key of the text that tells the failure: a lost core, a time-out, the named error's own text,
    // else the generic one.
    QString textKey() const;
    // The channel went away or timed out, or the core was not running: worth trying again later.
    bool interruptsWork() const;
    // The core refused because another process holds the shared store's lock.
    bool isSharedStoreBusy() const;
    // The core's error names the shared store.
    bool namesSharedStore() const;
};

} // namespace DodiZavudiKit

/*
 * Sorts a thrown failure into a kind and finds the text key for it. The exception_ptr overload
 * rethrows to reach the typed one, which tests for a stopped core first, then for the two RPC
 * errors that mean a lost channel or a time-out, and takes what is left as the core's answer. Only
 * such an answer fills the message and perhaps the key, on which the shared-store tests rely.
 */
#include "DodiZavudiKit/Backends/CallFailure.h"

#include "DodiZavudiKit/Backends/CoreState.h"
#include "DodiZavudiKit/Backends/RPCError.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// Text keys for the core's named errors (the error name as the message).
std::optional<QString> namedErrorKey(const RPCError& error)
{
    static const QHash<QString, QString> table{
        {u"SharedStoreReadOnlyError"_s, u"main.shared.readOnly"_s},
        {u"SharedDataLockedError"_s, u"main.shared.locked"_s},
        {u"SharedDataKeyUnavailable"_s, u"health.settings.shared.unavailable"_s},
        {u"SharedManifestCorruptError"_s, u"main.shared.manifestCorrupt"_s},
        {u"SharedSecretsCorruptError"_s, u"main.shared.secretsCorrupt"_s},
        {u"SharedSettingsCorruptError"_s, u"main.shared.settingsCorrupt"_s},
        {u"HealthMonthCorruptError"_s, u"main.shared.monthCorrupt"_s},
        {u"HealthProfileCorruptError"_s, u"main.shared.profileCorrupt"_s},
        {u"FileLockTimeoutError"_s, u"main.shared.busy"_s},
    };
    // The name counts only together with this code; the same message under another code gets no
    // key.
    if (error.code() != RPCError::namedErrorCode)
        return std::nullopt;
    const auto it = table.constFind(error.message());
    if (it == table.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace

QString CallFailure::genericKey() { return u"macos.error.generic"_s; }

CallFailure CallFailure::of(const std::exception& error)
{
    if (dynamic_cast<const CoreProcessError*>(&error))
        return {Kind::coreNotRunning, {}, std::nullopt};
    const auto* rpc = dynamic_cast<const RPCError*>(&error);
    if (!rpc)
        return {};
    // Disconnection and time-out are RPCErrors too, so they must be picked out before the final
    // return would label them as core answers.
    if (*rpc == RPCError::disconnected())
        return {Kind::disconnected, {}, std::nullopt};
    if (*rpc == RPCError::timeout())
        return {Kind::timedOut, {}, std::nullopt};
    return {Kind::coreError, rpc->message(), namedErrorKey(*rpc)};
}

CallFailure CallFailure::of(const std::exception_ptr& error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return of(failure);
    } catch (...) {
    }
    // Reached for a null pointer and for a thrown object not derived from std::exception; both
    // count as other.
    return {};
}

QString CallFailure::textKey() const
{
    switch (kind) {
    case Kind::disconnected:
        return u"macos.error.disconnected"_s;
    case Kind::timedOut:
        return u"macos.error.timeout"_s;
    case Kind::coreError:
        return coreErrorKey.value_or(genericKey());
    case Kind::coreNotRunning:
    case Kind::other:
        break;
    }
    return genericKey();
}

bool CallFailure::interruptsWork() const
{
    return kind == Kind::disconnected || kind == Kind::timedOut || kind == Kind::coreNotRunning;
}

// An empty optional never equals the string, so failures without a key give false.
bool CallFailure::isSharedStoreBusy() const { return coreErrorKey == u"main.shared.busy"_s; }

// "SharedStoreReadOnlyError" matches this prefix, "SharedDataLockedError" does not.
bool CallFailure::namesSharedStore() const { return coreMessage.startsWith(u"SharedStore"_s); }

} // namespace DodiZavudiKit

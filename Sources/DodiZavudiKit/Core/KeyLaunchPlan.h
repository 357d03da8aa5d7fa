#pragma once

#include "DodiZavudiKit/Core/SharedDataKeyStore.h"

#include "Platform/SystemLog.h"

#include <exception>
#include <optional>
#include <variant>

namespace DodiZavudiKit {

// How the core starts at a launch: with the shared data key, or locked with a reason.
struct KeyLaunchPlan {
    enum class LockReason { noKey, readFailed, createFailed };

    class Decision {
    public:
        static Decision start(DataKey key) { return Decision(std::move(key)); }
        static Decision locked(LockReason reason) { return Decision(reason); }

        // The key of a start; null when locked.
        const DataKey* key() const { return std::get_if<DataKey>(&m_value); }
        std::optional<LockReason> lockReason() const;

        bool operator==(const Decision& other) const { return m_value == other.m_value; }

    private:
        explicit Decision(DataKey key) : m_value(std::move(key)) {}
        explicit Decision(LockReason reason) : m_value(reason) {}
        std::variant<DataKey, LockReason> m_value;
    };

    // The outcome of SharedDataKeyStore::ensure: a key or none, or the failure it threw.
    static Decision decide(std::optional<DataKey> key);
    static Decision decide(const std::exception_ptr& failure);

    static std::optional<QString> logLine(const Decision& decision);
    static Platform::SecretBytes coreLine(const Decision& decision);

    // The decision at one core launch: a new key only while the shared folder below `appData` holds
    // no encrypted data; a locked start is logged on `keyLog`.
    static Decision launchDecision(const SharedDataKeyStore& store, const QString& appData,
                                   const Platform::Logger& keyLog);
};

} // namespace DodiZavudiKit

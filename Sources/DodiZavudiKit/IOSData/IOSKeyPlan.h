#pragma once

#include "DodiZavudiKit/IOSData/KeyStore.h"

namespace DodiZavudiKit {

// What a phone start does with the key it read and the data folder it found.
namespace IOSKeyPlan {

enum class LockReason { notReadableNow, failed };

class Decision {
public:
    enum class Kind { start, locked, createAndStart, createAndReimport };

    static Decision start(Platform::SecretBytes key) { return Decision(Kind::start, std::move(key), {}); }
    static Decision locked(LockReason reason) { return Decision(Kind::locked, {}, reason); }
    static Decision createAndStart() { return Decision(Kind::createAndStart, {}, {}); }
    static Decision createAndReimport() { return Decision(Kind::createAndReimport, {}, {}); }

    Kind kind() const { return m_kind; }
    const Platform::SecretBytes& key() const { return m_key; }
    Platform::SecretBytes takeKey() { return std::move(m_key); }
    LockReason reason() const { return m_reason; }
    // Encrypted data that no stored key opens: it is wiped and imported again.
    bool discardsExistingData() const { return m_kind == Kind::createAndReimport; }

    bool operator==(const Decision& other) const;

private:
    Decision(Kind kind, Platform::SecretBytes key, LockReason reason)
        : m_kind(kind), m_key(std::move(key)), m_reason(reason)
    {
    }

    Kind m_kind;
    Platform::SecretBytes m_key;
    LockReason m_reason = LockReason::failed;
};

LockReason lockReason(const KeyStoreError& error);
Decision decide(KeyStore::ReadResult read, bool folderHasEncryptedData);

} // namespace IOSKeyPlan

} // namespace DodiZavudiKit

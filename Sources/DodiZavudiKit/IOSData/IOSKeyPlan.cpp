/*
 * Turns the result of reading the key, plus whether encrypted data exists, into one start
 * decision, without touching the store or the folder itself.
 */
#include "DodiZavudiKit/IOSData/IOSKeyPlan.h"

namespace DodiZavudiKit::IOSKeyPlan {

namespace {
constexpr qsizetype keySize = 32;
}

bool Decision::operator==(const Decision& other) const
{
    // Only the value that belongs to the kind is compared; the other holds a default.
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Kind::start:
        return m_key == other.m_key;
    case Kind::locked:
        return m_reason == other.m_reason;
    case Kind::createAndStart:
    case Kind::createAndReimport:
        return true;
    }
    return false;
}

LockReason lockReason(const KeyStoreError& error)
{
    return error.kind() == KeyStoreError::Kind::notReadableNow ? LockReason::notReadableNow : LockReason::failed;
}

Decision decide(KeyStore::ReadResult read, bool folderHasEncryptedData)
{
    // A read error outranks the folder flag: an unreadable key may still exist, so it must not
    // lead to createAndReimport.
    if (const auto* error = std::get_if<KeyStoreError>(&read))
        return Decision::locked(lockReason(*error));
    auto& key = std::get<std::optional<Platform::SecretBytes>>(read);
    if (!key)
        return folderHasEncryptedData ? Decision::createAndReimport() : Decision::createAndStart();
    // An item of another length is damaged; it is never overwritten.
    if (key->size() != keySize)
        return Decision::locked(LockReason::failed);
    return Decision::start(std::move(*key));
}

} // namespace DodiZavudiKit::IOSKeyPlan

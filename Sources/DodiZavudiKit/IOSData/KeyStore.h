#pragma once

#include "Platform/KeyToolRunner.h"

#include <QByteArrayView>

#include <exception>
#include <optional>
#include <variant>

namespace DodiZavudiKit {

// A key store's failure: refused for the moment (a locked keyring), or any other status.
class KeyStoreError : public std::exception {
public:
    enum class Kind { failed, notReadableNow };

    static constexpr qint32 duplicateItem = -25299;
    static constexpr qint32 interactionNotAllowed = -25308;

    static KeyStoreError failed(qint32 status) { return {Kind::failed, status}; }
    static KeyStoreError notReadableNow() { return {Kind::notReadableNow, interactionNotAllowed}; }

    Kind kind() const { return m_kind; }
    qint32 status() const { return m_status; }
    const char* what() const noexcept override { return "KeyStoreError"; }
    bool operator==(const KeyStoreError& other) const { return m_kind == other.m_kind && m_status == other.m_status; }

private:
    KeyStoreError(Kind kind, qint32 status) : m_kind(kind), m_status(status) {}

    Kind m_kind;
    qint32 m_status;
};

// Where the phone build keeps its data key. Calls block: the caller runs them off the GUI thread.
class KeyStore {
public:
    // The stored key, or none when no item exists.
    using ReadResult = std::variant<std::optional<Platform::SecretBytes>, KeyStoreError>;

    virtual ~KeyStore() = default;
    // Throw KeyStoreError.
    virtual std::optional<Platform::SecretBytes> read() = 0;
    // Never replaces an existing item.
    virtual void add(QByteArrayView key) = 0;
    // Removing a missing item is no error.
    virtual void remove() = 0;

    ReadResult readResult();
};

} // namespace DodiZavudiKit

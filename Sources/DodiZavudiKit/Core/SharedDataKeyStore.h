#pragma once

#include "Platform/KeyToolRunner.h"

#include <QByteArrayView>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace DodiZavudiKit {

// The 32 bytes of the shared data key; only ever held in wiped buffers.
using DataKey = Platform::SecretBytes;

// The shared data key as a keychain item: read, created when allowed (never over an existing item),
// and turned into the core's data-key line. Blocks while the key tool runs.
class SharedDataKeyStore {
public:
    static constexpr qsizetype keySize = 32;
    static const QString service;
    static const QString account;

    class Failure : public std::exception {
    public:
        enum class Kind { securityTool, createFailed, invalidKey };

        static Failure securityTool(qint32 status) { return {Kind::securityTool, status}; }
        static Failure createFailed(qint32 status) { return {Kind::createFailed, status}; }
        static Failure invalidKey() { return {Kind::invalidKey, 0}; }

        Kind kind() const { return m_kind; }
        qint32 status() const { return m_status; }
        const char* what() const noexcept override;
        bool operator==(const Failure& other) const { return m_kind == other.m_kind && m_status == other.m_status; }

    private:
        Failure(Kind kind, qint32 status) : m_kind(kind), m_status(status) {}
        Kind m_kind;
        qint32 m_status;
    };

    // `serviceName` names the item and is its label too.
    SharedDataKeyStore(std::shared_ptr<Platform::KeyToolRunner> runner, QString serviceName);

    // The stored key, or none when there is no item. Throws Failure or the runner's start error.
    std::optional<DataKey> read() const;
    // The stored key; without one, a new random key when allowed. Throws Failure or the read's error.
    std::optional<DataKey> ensure(bool allowCreate) const;

    static Platform::SecretBytes encodeHex(QByteArrayView bytes);
    // Pairs of hexadecimal digits in either case; none for anything else.
    static std::optional<Platform::SecretBytes> decodeHex(QByteArrayView text);
    // {"type":"data-key","key":"<Base64>"} or, without a key, {"type":"data-key","key":null}; then a line feed.
    static Platform::SecretBytes coreLine(const DataKey* key);
    // Whether the shared folder below the application-support folder holds encrypted data. A manifest
    // that exists but cannot be read or parsed counts as encrypted: a lost key must not be replaced.
    static bool sharedFolderIsEncrypted(const QString& appData);
    // What the manifest says: encrypted or not; none when it exists but cannot be read or parsed.
    static std::optional<bool> manifestSaysEncrypted(const QString& appData);

private:
    std::shared_ptr<Platform::KeyToolRunner> m_runner;
    QString m_service;
};

} // namespace DodiZavudiKit

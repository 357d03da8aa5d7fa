/*
 * Keeps the shared data key as hexadecimal text in an item reached through the key tool runner,
 * and tells from the shared folder's manifest whether encryption is in use. ensure() starts with
 * read() and goes on to create a key only when no item was found and the caller allows it. Both
 * pass key material through SecretBytes, with encodeHex() on the way in and decodeHex() on the way
 * out. coreLine() turns a key, or its absence, into one JSON line. The manifest checks are
 * separate from the store and touch only the file system.
 */
#include "DodiZavudiKit/Core/SharedDataKeyStore.h"

#include "DodiZavudiKit/Foundation/JSONValue.h"

#include <QDir>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>

#include <sys/stat.h>

namespace DodiZavudiKit {

using Platform::KeyToolStatus;
using Platform::SecretBytes;

const QString SharedDataKeyStore::service = QStringLiteral("Lumo Health Shared Data Key");
const QString SharedDataKeyStore::account = QStringLiteral("v1");

namespace {

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // Setting bit 0x20 folds upper case onto lower: 'B' (0x42) becomes 'b' (0x62), giving 1 + 10 =
    // 11. Holds only for characters isHexDigit() accepts.
    return (c | 0x20) - 'a' + 10;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && isSpace(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isSpace(text.back()))
        text.chop(1);
    return text;
}

// Here readable means only that the path exists; opening or parsing it can still fail later.
enum class Manifest { absent, unreadable, readable };

// Only a manifest that is surely not there is absent; any other failure to look at it is unreadable.
Manifest manifestState(const QString& path)
{
    struct stat info {};
    // lstat() does not follow links, so a dangling link counts as present and then fails at open,
    // instead of passing for absent.
    if (lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT ? Manifest::absent : Manifest::unreadable;
    return Manifest::readable;
}

} // namespace

const char* SharedDataKeyStore::Failure::what() const noexcept
{
    switch (m_kind) {
    case Kind::securityTool:
        return "key tool failed";
    case Kind::createFailed:
        return "key creation failed";
    case Kind::invalidKey:
        return "stored key is invalid";
    }
    return "";
}

SharedDataKeyStore::SharedDataKeyStore(std::shared_ptr<Platform::KeyToolRunner> runner, QString serviceName)
    : m_runner(std::move(runner)), m_service(std::move(serviceName))
{
}

std::optional<DataKey> SharedDataKeyStore::read() const
{
    const Platform::KeyToolResult result = m_runner->find(m_service, account);
    switch (result.status) {
    case KeyToolStatus::missing:
        return std::nullopt;
    case KeyToolStatus::timeout:
        throw Failure::securityTool(-1);
    case KeyToolStatus::found:
        break;
    default:
        throw Failure::securityTool(result.toolStatus);
    }
    // decodeHex() refuses white space, so a line feed around the output must go first. A valid key
    // is exactly 64 digits, giving 32 bytes.
    std::optional<SecretBytes> key = decodeHex(trimmed(result.output.view()));
    if (!key || key->size() != keySize)
        throw Failure::invalidKey();
    return key;
}

std::optional<DataKey> SharedDataKeyStore::ensure(bool allowCreate) const
{
    if (std::optional<DataKey> stored = read())
        return stored;
    if (!allowCreate)
        return std::nullopt;

    DataKey fresh(keySize);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(fresh.data()), int(keySize)) != 1)
        throw Failure::createFailed(-1);
    Platform::KeyToolResult added;
    try {
        added = m_runner->add(m_service, account, m_service, encodeHex(fresh.view()));
    } catch (...) {
        // An exception from the runner becomes a Failure here, whereas read() lets it through.
        throw Failure::createFailed(-1);
    }
    switch (added.status) {
    case KeyToolStatus::found:
        // Prefers what the store now holds over the local copy; fresh is returned only if the item
        // is not found.
        if (std::optional<DataKey> readBack = read())
            return readBack;
        return fresh;
    case KeyToolStatus::exists:
        // An item appeared after the first read. Its key wins and fresh is dropped, so both
        // creators end up with the same key.
        return read();
    case KeyToolStatus::timeout:
        throw Failure::createFailed(-1);
    default:
        throw Failure::createFailed(added.toolStatus);
    }
}

SecretBytes SharedDataKeyStore::encodeHex(QByteArrayView bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    SecretBytes text(bytes.size() * 2);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text.data()[2 * i] = digits[byte >> 4];
        text.data()[2 * i + 1] = digits[byte & 0x0f];
    }
    return text;
}

std::optional<SecretBytes> SharedDataKeyStore::decodeHex(QByteArrayView text)
{
    // Empty text passes and decodes to zero bytes; read() rejects that by its size check.
    if (text.size() % 2 != 0)
        return std::nullopt;
    for (const char c : text)
        if (!isHexDigit(c))
            return std::nullopt;
    SecretBytes bytes(text.size() / 2);
    // "4f" gives 4 << 4 | 15 = 79.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes.data()[i] = char(hexValue(text[2 * i]) << 4 | hexValue(text[2 * i + 1]));
    return bytes;
}

SecretBytes SharedDataKeyStore::coreLine(const DataKey* key)
{
    SecretBytes line;
    line.append(R"({"type":"data-key","key":)");
    if (key) {
        // Base64 of n bytes takes 4 * ceil(n / 3) characters; the encoder adds a terminating zero.
        SecretBytes base64(4 * ((key->size() + 2) / 3) + 1);
        // For 32 bytes the buffer is 4 * 11 + 1 = 45 and length is 44, as the count leaves out the
        // terminating zero.
        const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()),
                                           reinterpret_cast<const unsigned char*>(key->data()), int(key->size()));
        line.append("\"");
        line.append(base64.view().first(length));
        line.append("\"");
    } else {
        line.append("null");
    }
    line.append("}\n");
    return line;
}

std::optional<bool> SharedDataKeyStore::manifestSaysEncrypted(const QString& appData)
{
    const QString path = QDir(appData).filePath(QStringLiteral("Lumo Health Shared/manifest.json"));
    switch (manifestState(path)) {
    case Manifest::absent:
        return false;
    case Manifest::unreadable:
        return std::nullopt;
    case Manifest::readable:
        break;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.readAll();
    // readAll() has no error result of its own, so a read cut short shows only here.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    JSONValue manifest;
    try {
        manifest = JSONValue::parse(text);
    } catch (const JSONError&) {
        return std::nullopt;
    }
    const JSONValue::Object* object = manifest.ifObject();
    // The member's presence alone decides; its value is not looked at.
    return object && object->contains(QStringLiteral("encryption"));
}

bool SharedDataKeyStore::sharedFolderIsEncrypted(const QString& appData)
{
    return manifestSaysEncrypted(appData).value_or(true);
}

} // namespace DodiZavudiKit

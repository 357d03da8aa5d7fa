/*
 * Provides the script's cryptographic and process functions on top of OpenSSL, Qt and POSIX calls.
 * Each function checks its arguments first and answers EINVAL before any cryptographic work if
 * they don't fit. Encryption, decryption, HMAC and random bytes are answered within the call. Key
 * derivation is split: the call checks and queues, a pool thread computes, and work posted to the
 * host's thread calls the script back. Sleeping goes through a replaceable Sleeper and holds up
 * the calling thread when the built-in one is used.
 */
#include "DodiZavudiKit/JSCore/JSCorePlatform.h"

#include "DodiZavudiKit/JSCore/JSHostGlobals.h"

#include <QThreadPool>
#include <QUuid>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cmath>
#include <ctime>
#include <memory>
#include <unistd.h>

namespace DodiZavudiKit::JSCorePlatform {
namespace {

// AES-256 takes exactly 32 key bytes, and 16 bytes is the full GCM tag. The buffers and the calls
// below rely on both sizes, so the length checks must stay ahead of them.
constexpr int keySize = 32;
constexpr int tagSize = 16;
constexpr int shortestNonce = 1;
constexpr int longestPbkdf2Iterations = 10000000;
constexpr double longestSleepMs = 60000;

// The shared answer for a tag of the wrong length and for data that fails verification, so the
// script can't tell the two apart. Its code is empty; the message is what identifies it.
Outcome authenticationFailed()
{
    return Outcome::err(QString(), QStringLiteral("Unsupported state or unable to authenticate data"));
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// A context keyed for AES-256-GCM with `nonce`; none when the nonce is refused.
CipherContext gcmContext(const QByteArray& key, const QByteArray& nonce, bool encrypt)
{
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Both OpenSSL functions have the same signature, so one setup sequence serves either
    // direction.
    const auto init = encrypt ? EVP_EncryptInit_ex : EVP_DecryptInit_ex;
    // The order matters: the cipher is chosen first, then the nonce length, and key and nonce are
    // loaded last. Without the length step OpenSSL would assume 12 bytes and misread a nonce of
    // another size. The chain stops at the first failure, and the unique_ptr frees the context.
    if (!context || nonce.size() < shortestNonce ||
        init(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, int(nonce.size()), nullptr) != 1 ||
        init(context.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
             reinterpret_cast<const unsigned char*>(nonce.constData())) != 1)
        return CipherContext(nullptr, EVP_CIPHER_CTX_free);
    return context;
}

const unsigned char* bytesOf(const QByteArray& data)
{
    return reinterpret_cast<const unsigned char*>(data.constData());
}

// Takes key, nonce, additional data and plaintext, in that order. All four must be byte arrays;
// the additional data may be empty but not left out. GCM requires the caller to use a fresh nonce
// for each message under the same key.
Outcome encrypt(Arguments arguments)
{
    const auto key = bytes(arguments, 0), nonce = bytes(arguments, 1), aad = bytes(arguments, 2),
               plain = bytes(arguments, 3);
    if (!key || !nonce || !aad || !plain || key->size() != keySize)
        return Outcome::invalidArgument();
    const CipherContext context = gcmContext(*key, *nonce, true);
    if (!context)
        return Outcome::invalidArgument();
    QByteArray cipher(plain->size(), '\0'), tag(tagSize, '\0');
    int length = 0, finalLength = 0;
    auto* out = reinterpret_cast<unsigned char*>(cipher.data());
    // The first update has no output buffer, which marks its input as additional data:
    // authenticated but not encrypted. It must come before the text. The second update overwrites
    // length, so out + length is the end of the ciphertext. The tag can be read only after the
    // final step.
    if (EVP_EncryptUpdate(context.get(), nullptr, &length, bytesOf(*aad), int(aad->size())) != 1 ||
        EVP_EncryptUpdate(context.get(), out, &length, bytesOf(*plain), int(plain->size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), out + length, &finalLength) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, tagSize, tag.data()) != 1)
        return Outcome::err(QStringLiteral("EIO"), QStringLiteral("encryption failed"));
    // GCM adds no padding, so 20 bytes of plaintext give 20 bytes of ciphertext, with the 16-byte
    // tag returned separately.
    return Outcome::ok({Fields{{QStringLiteral("cipher"), {cipher}}, {QStringLiteral("tag"), {tag}}}});
}

// Takes the arguments of encrypt with ciphertext in place of plaintext, and the tag as a fifth.
Outcome decrypt(Arguments arguments)
{
    const auto key = bytes(arguments, 0), nonce = bytes(arguments, 1), aad = bytes(arguments, 2),
               cipher = bytes(arguments, 3), tag = bytes(arguments, 4);
    if (!key || !nonce || !aad || !cipher || !tag || key->size() != keySize)
        return Outcome::invalidArgument();
    const CipherContext context = gcmContext(*key, *nonce, false);
    if (!context)
        return Outcome::invalidArgument();
    // Only full-length tags: a short one would make forgery cheap.
    if (tag->size() != tagSize)
        return authenticationFailed();
    QByteArray plain(cipher->size(), '\0');
    int length = 0, finalLength = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    // OpenSSL's control call takes a non-const pointer, hence the copy of the tag.
    QByteArray expected = *tag;
    // The updates already write plaintext before anything is verified. The tag is compared in the
    // final step, so it has to be set before that, and plain may be returned only once that step
    // succeeds.
    if (EVP_DecryptUpdate(context.get(), nullptr, &length, bytesOf(*aad), int(aad->size())) != 1 ||
        EVP_DecryptUpdate(context.get(), out, &length, bytesOf(*cipher), int(cipher->size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, tagSize, expected.data()) != 1 ||
        EVP_DecryptFinal_ex(context.get(), out + length, &finalLength) != 1)
        return authenticationFailed();
    return Outcome::ok({plain});
}

Outcome hmacSha256(Arguments arguments)
{
    const auto key = bytes(arguments, 0), data = bytes(arguments, 1);
    if (!key || !data)
        return Outcome::invalidArgument();
    QByteArray tag(32, '\0');
    unsigned length = 0;
    static const unsigned char emptyKey = 0;
    // An empty key is passed as a non-null pointer with length 0. The 32-byte buffer matches the
    // SHA-256 output.
    if (!HMAC(EVP_sha256(), key->isEmpty() ? &emptyKey : bytesOf(*key), int(key->size()), bytesOf(*data),
              size_t(data->size()), reinterpret_cast<unsigned char*>(tag.data()), &length))
        return Outcome::err(QStringLiteral("EIO"), QStringLiteral("hmac failed"));
    return Outcome::ok({tag});
}

// A missing or non-numeric count gives an empty array, while a negative one is EINVAL. Fractions
// are cut off, so 16.7 asks for 16 bytes.
Outcome randomBytes(Arguments arguments)
{
    if (arguments.empty() || !jsc_value_is_number(arguments[0]))
        return Outcome::ok({QByteArray()});
    const int count = jsc_value_to_int32(arguments[0]);
    if (count < 0)
        return Outcome::invalidArgument();
    QByteArray random(count, '\0');
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(random.data()), count) != 1)
        return Outcome::err(QStringLiteral("EIO"), QStringLiteral("random bytes unavailable"));
    return Outcome::ok({random});
}

// Answers at once whether the derivation started; the key comes later through `done`, derived off the
// host's thread so that other requests are answered meanwhile.
Outcome pbkdf2Sha256(Arguments arguments, const PostToHost& post)
{
    const auto password = bytes(arguments, 0), salt = bytes(arguments, 1);
    const bool countGiven = arguments.size() > 2 && jsc_value_is_number(arguments[2]);
    const double iterations = countGiven ? jsc_value_to_double(arguments[2]) : 0;
    // The range test is negated as a whole so that NaN is refused too: each comparison with NaN is
    // false. A missing count became 0 and fails here as well. The trunc test refuses values such
    // as 1.5, and the upper limit keeps the later cast to int within range.
    if (!password || !salt || !(iterations >= 1 && iterations <= longestPbkdf2Iterations) ||
        iterations != std::trunc(iterations) || arguments.size() < 4 || !jsc_value_is_function(arguments[3]))
        return Outcome::invalidArgument();
    // Script values are touched on the host's thread only: the worker merely carries the pointer.
    auto* done = new JSValueHandle(JSValueHandle::retain(arguments[3]));
    auto secret = std::make_shared<QByteArray>(*password);
    // The lambda must be copyable to fit a std::function. Copying it copies the raw pointer, not
    // the handle, so the script value's reference count isn't touched on the pool thread.
    QThreadPool::globalInstance()->start([post, done, secret, salt = *salt, count = int(iterations)] {
        auto key = std::make_shared<QByteArray>(32, '\0');
        const bool derived =
            PKCS5_PBKDF2_HMAC(secret->constData(), int(secret->size()), bytesOf(salt), int(salt.size()), count,
                              EVP_sha256(), 32, reinterpret_cast<unsigned char*>(key->data())) == 1;
        secret->fill('\0');
        post([done, key, derived] {
            // Ownership of the handle is taken here, so it is also released on the host's thread,
            // after the callback has run.
            const std::unique_ptr<JSValueHandle> callback(done);
            JSCContext* context = jsc_value_get_context(callback->get());
            const Outcome outcome = derived
                                        ? Outcome::ok({*key})
                                        : Outcome::err(QStringLiteral("EIO"), QStringLiteral("key derivation failed"));
            key->fill('\0');
            const JSValueHandle answer = toJS(outcome, context);
            JSValueHandle::adopt(jsc_value_function_call(callback->get(), JSC_TYPE_VALUE, answer.get(), G_TYPE_NONE));
        });
    });
    // This ok holds null and means just that the work was queued. A failed derivation is reported
    // to the callback as "err".
    return Outcome::ok();
}

// Splits the time into whole seconds and nanoseconds: 1500.5 ms becomes 1 s and 500500000 ns. If a
// signal interrupts the sleep, nanosleep stores the time left in remaining, and the loop sleeps
// for that rather than starting over.
void sleepFor(double milliseconds)
{
    const double seconds = std::trunc(milliseconds / 1000);
    timespec remaining{time_t(seconds), long(std::trunc(std::fmod(milliseconds, 1000) * 1000000))};
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
}

} // namespace

// Only the key derivation keeps post, since it alone answers after its call has returned.
Table cryptoFunctions(PostToHost post)
{
    Table table;
    table[QStringLiteral("randomBytes")] = [](Arguments arguments, JSCContext*) { return randomBytes(arguments); };
    table[QStringLiteral("randomUUID")] = [](Arguments, JSCContext*) {
        return Outcome::ok({QUuid::createUuid().toString(QUuid::WithoutBraces).toLower()});
    };
    table[QStringLiteral("hmacSha256")] = [](Arguments arguments, JSCContext*) { return hmacSha256(arguments); };
    table[QStringLiteral("aesGcmEncrypt")] = [](Arguments arguments, JSCContext*) { return encrypt(arguments); };
    table[QStringLiteral("aesGcmDecrypt")] = [](Arguments arguments, JSCContext*) { return decrypt(arguments); };
    table[QStringLiteral("pbkdf2Sha256")] = [post](Arguments arguments, JSCContext*) {
        return pbkdf2Sha256(arguments, post);
    };
    return table;
}

Table processFunctions(Sleeper sleeper)
{
    if (!sleeper)
        sleeper = sleepFor;
    Table table;
    table[QStringLiteral("pid")] = [](Arguments, JSCContext*) { return Outcome::ok({double(::getpid())}); };
    table[QStringLiteral("sleep")] = [sleeper](Arguments arguments, JSCContext*) {
        const double wanted =
            !arguments.empty() && jsc_value_is_number(arguments[0]) ? jsc_value_to_double(arguments[0]) : 0;
        // Zero, negative numbers, NaN and infinity return at once. Longer waits are cut to the
        // limit, so 90000 sleeps for 60000 ms.
        if (wanted > 0 && std::isfinite(wanted))
            sleeper(std::min(wanted, longestSleepMs));
        return Outcome::ok();
    };
    table[QStringLiteral("now")] = [](Arguments, JSCContext*) { return Outcome::ok({monotonicMilliseconds()}); };
    return table;
}

} // namespace DodiZavudiKit::JSCorePlatform

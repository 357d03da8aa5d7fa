/*
 * Keeps secret bytes in one heap block with a single owner and overwrites that block before
 * letting it go. Appending grows the block through reserve, while the destructor and move
 * assignment both wipe through clear. Wiping covers the whole capacity, not just the bytes in use.
 */
#include "Platform/KeyToolRunner.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace Platform {

SecretBytes::SecretBytes(qsizetype size)
{
    reserve(size);
    std::memset(m_data.get(), 0, size_t(size));
    m_size = size;
}

SecretBytes SecretBytes::copyOf(QByteArrayView bytes)
{
    SecretBytes copy;
    copy.append(bytes);
    return copy;
}

SecretBytes::~SecretBytes() { clear(); }

SecretBytes::SecretBytes(SecretBytes&& other) noexcept
    : m_data(std::move(other.m_data)), m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0))
{
}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept
{
    // Without this test a self-move would clear the buffer and lose the secret.
    if (this != &other) {
        clear();
        m_data = std::move(other.m_data);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

void SecretBytes::append(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    // At least doubling keeps repeated appends cheap: 10 bytes in a block of 16 plus 8 more need
    // 18, so 32 are reserved.
    if (m_size + bytes.size() > m_capacity)
        reserve(std::max(m_size + bytes.size(), m_capacity * 2));
    std::memcpy(m_data.get() + m_size, bytes.data(), size_t(bytes.size()));
    m_size += bytes.size();
}

void SecretBytes::clear()
{
    // OPENSSL_cleanse, because a compiler may drop a plain memset on memory that is about to be
    // freed.
    if (m_data)
        OPENSSL_cleanse(m_data.get(), size_t(m_capacity));
    m_data.reset();
    m_size = 0;
    m_capacity = 0;
}

bool SecretBytes::operator==(const SecretBytes& other) const
{
    if (m_size != other.m_size)
        return false;
    return m_size == 0 || CRYPTO_memcmp(m_data.get(), other.m_data.get(), size_t(m_size)) == 0;
}

void SecretBytes::reserve(qsizetype capacity)
{
    // A new block and a wiped old one: growing never leaves a copy behind.
    auto grown = std::make_unique<char[]>(size_t(std::max<qsizetype>(capacity, 1)));
    if (m_data) {
        std::memcpy(grown.get(), m_data.get(), size_t(m_size));
        OPENSSL_cleanse(m_data.get(), size_t(m_capacity));
    }
    m_data = std::move(grown);
    m_capacity = std::max<qsizetype>(capacity, 1);
}

} // namespace Platform

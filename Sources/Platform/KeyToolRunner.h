#pragma once

#include <QByteArrayView>
#include <QString>

#include <memory>
#include <stdexcept>

namespace Platform {

// Bytes of a secret with a single owner: never copied implicitly, wiped before their memory is
// released (also when the buffer grows).
class SecretBytes {
public:
    SecretBytes() = default;
    explicit SecretBytes(qsizetype size); // zero-filled
    static SecretBytes copyOf(QByteArrayView bytes);
    ~SecretBytes();

    SecretBytes(SecretBytes&& other) noexcept;
    SecretBytes& operator=(SecretBytes&& other) noexcept;
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    void append(QByteArrayView bytes);
    void clear();

    char* data() { return m_data.get(); }
    const char* data() const { return m_data.get(); }
    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    QByteArrayView view() const { return {m_data.get(), m_size}; }

    // Constant time for buffers of equal size.
    bool operator==(const SecretBytes& other) const;

private:
    void reserve(qsizetype capacity);

    std::unique_ptr<char[]> m_data;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};

// What a key tool run found: the item and its secret (after an add: the item was stored, its secret
// need not come back), no item, an item that already exists (add), another failure with the tool's
// status, or the time limit.
enum class KeyToolStatus { found, missing, exists, other, timeout };

struct KeyToolResult {
    KeyToolStatus status = KeyToolStatus::other;
    int toolStatus = 0; // the tool's exit status (the signal number when a signal ended it)
    SecretBytes output; // the secret of a found item
};

// The tool could not be started.
class KeyToolStartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The platform's key tool for generic-password items named by service and account. Every call blocks
// until the tool ends or its time limit passes, may run on any thread, and throws KeyToolStartError
// when the tool cannot be started. Secrets travel on the tool's standard input, never in its
// arguments, and are never logged.
class KeyToolRunner {
public:
    virtual ~KeyToolRunner() = default;

    // found (with the secret), missing, other or timeout.
    virtual KeyToolResult find(const QString& service, const QString& account) = 0;
    // Stores a new item unless one exists: found once stored, exists, other or timeout.
    virtual KeyToolResult add(const QString& service, const QString& account, const QString& label,
                              const SecretBytes& secret) = 0;
};

} // namespace Platform

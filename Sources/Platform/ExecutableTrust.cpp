/*
 * Identifies a running process by the path and SHA-256 of its executable and compares both with a
 * table parsed from a setting. inspect() checks the peer's user, opens its file through /proc and
 * gets the digest from a process-wide cache or by hashing. satisfies() then holds that result
 * against the table entry. The cache is shared between threads, so its members are used only under
 * its mutex.
 */
#include "Platform/ExecutableTrust.h"

#include "Platform/BundleInfo.h"

#include <QCryptographicHash>
#include <QFile>

#include <deque>
#include <fcntl.h>
#include <limits.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace Platform {

namespace {

using FileKey = std::tuple<dev_t, ino_t, off_t, qint64, qint64>;

// The digests in the order they were added, the oldest first.
struct DigestCache {
    std::mutex mutex;
    std::map<FileKey, QByteArray> digests;
    std::deque<FileKey> order;

    void add(const FileKey& key, const QByteArray& digest)
    {
        // Two threads may hash the same file at once. The second add must not queue the key again,
        // or map and queue would no longer match.
        if (!digests.emplace(key, digest).second)
            return;
        order.push_back(key);
        // Adding a 33rd digest drops the first; a lookup does not renew an entry's place.
        while (order.size() > ExecutableTrust::digestCacheCapacity) {
            digests.erase(order.front());
            order.pop_front();
        }
    }
};

DigestCache& digestCache()
{
    static DigestCache cache;
    return cache;
}

QByteArray sha256OfDescriptor(int fd)
{
    QFile file;
    // The descriptor stays the caller's to close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result().toHex();
}

QByteArray cachedDigest(int fd)
{
    // Size and identity come from the open descriptor, not from a path, so they describe the very
    // file that is hashed.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > ExecutableTrust::maxExecutableBytes)
        return {};
    const FileKey key{info.st_dev, info.st_ino, info.st_size, qint64(info.st_mtim.tv_sec),
                      qint64(info.st_mtim.tv_nsec)};
    DigestCache& cache = digestCache();
    {
        const std::lock_guard lock(cache.mutex);
        if (const auto it = cache.digests.find(key); it != cache.digests.end())
            return it->second;
    }
    // Hashed outside the lock, so a large file does not hold up other lookups. A failure is not
    // cached and is tried again next time.
    const QByteArray digest = sha256OfDescriptor(fd);
    if (!digest.isEmpty()) {
        const std::lock_guard lock(cache.mutex);
        cache.add(key, digest);
    }
    return digest;
}

QByteArray exeLink(const PeerCredentials& peer) { return "/proc/" + QByteArray::number(peer.pid()) + "/exe"; }

} // namespace

ExecutableTrust ExecutableTrust::fromBundle()
{
    return parse(BundleInfo::main().string(QStringLiteral("BramwickLinkTrustTable")).value_or(QString()));
}

ExecutableTrust ExecutableTrust::parse(const QString& setting)
{
    QHash<QString, Entry> table;
    for (const QString& item : setting.split(u';', Qt::SkipEmptyParts)) {
        const QStringList fields = item.trimmed().split(u'|');
        // A malformed item is skipped and the rest still count. The digest needs 64 characters,
        // the length of a SHA-256 in hex, and is lower-cased below to match toHex().
        if (fields.size() != 3 || fields[0].isEmpty() || !fields[1].startsWith(u'/') || fields[2].size() != 64)
            continue;
        table.insert(fields[0], Entry{fields[1], fields[2].toLower().toLatin1()});
    }
    return ExecutableTrust(std::move(table));
}

std::optional<QString> ExecutableTrust::runningPath(const PeerCredentials& peer)
{
    if (peer.uid() != ::geteuid())
        return std::nullopt;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(exeLink(peer).constData(), target, sizeof(target) - 1);
    if (length <= 0)
        return std::nullopt;
    // readlink writes no terminating zero, so the returned length bounds the string.
    return QString::fromLocal8Bit(target, length);
}

std::optional<ExecutableTrust::RunningExecutable> ExecutableTrust::inspect(const PeerCredentials& peer)
{
    const std::optional<QString> path = runningPath(peer);
    if (!path)
        return std::nullopt;
    // Opening through the link reaches the file the process runs, even if another file now lies at
    // its path.
    const int fd = ::open(exeLink(peer).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    const QByteArray digest = cachedDigest(fd);
    ::close(fd);
    // Read through a pid: only meaningful while the pinned process is still the one behind it.
    if (digest.isEmpty() || !peer.isAlive())
        return std::nullopt;
    return RunningExecutable{*path, digest};
}

QByteArray ExecutableTrust::sha256OfFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const QByteArray digest = sha256OfDescriptor(fd);
    ::close(fd);
    return digest;
}

void ExecutableTrust::clearDigestCache()
{
    DigestCache& cache = digestCache();
    const std::lock_guard lock(cache.mutex);
    cache.digests.clear();
    cache.order.clear();
}

bool ExecutableTrust::satisfies(const RunningExecutable& executable, const QString& identifier) const
{
    // names() comes first because value() gives an empty entry for an unknown identifier.
    return names(executable.path, identifier) && m_table.value(identifier).sha256 == executable.sha256;
}

bool ExecutableTrust::names(const QString& path, const QString& identifier) const
{
    const auto it = m_table.constFind(identifier);
    return it != m_table.constEnd() && it->path == path;
}

} // namespace Platform

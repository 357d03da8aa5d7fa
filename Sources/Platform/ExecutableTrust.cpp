#include "Platform/ExecutableTrust.h"

#include "Platform/BundleInfo.h"

#include <QCryptographicHash>
#include <QFile>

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

std::mutex cacheMutex;
std::map<FileKey, QByteArray>& digestCache()
{
    static std::map<FileKey, QByteArray> cache;
    return cache;
}

QByteArray sha256OfDescriptor(int fd)
{
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result().toHex();
}

QByteArray cachedDigest(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    const FileKey key{info.st_dev, info.st_ino, info.st_size, qint64(info.st_mtim.tv_sec), qint64(info.st_mtim.tv_nsec)};
    {
        const std::lock_guard lock(cacheMutex);
        if (const auto it = digestCache().find(key); it != digestCache().end())
            return it->second;
    }
    const QByteArray digest = sha256OfDescriptor(fd);
    if (!digest.isEmpty()) {
        const std::lock_guard lock(cacheMutex);
        digestCache()[key] = digest;
    }
    return digest;
}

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
        if (fields.size() != 3 || fields[0].isEmpty() || !fields[1].startsWith(u'/') || fields[2].size() != 64)
            continue;
        table.insert(fields[0], Entry{fields[1], fields[2].toLower().toLatin1()});
    }
    return ExecutableTrust(std::move(table));
}

std::optional<ExecutableTrust::RunningExecutable> ExecutableTrust::inspect(const PeerCredentials& peer)
{
    if (peer.uid() != ::geteuid())
        return std::nullopt;
    const QByteArray exe = "/proc/" + QByteArray::number(peer.pid()) + "/exe";
    char target[PATH_MAX];
    const ssize_t length = ::readlink(exe.constData(), target, sizeof(target) - 1);
    if (length <= 0)
        return std::nullopt;
    const int fd = ::open(exe.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    const QByteArray digest = cachedDigest(fd);
    ::close(fd);
    // Read through a pid: only meaningful while the pinned process is still the one behind it.
    if (digest.isEmpty() || !peer.isAlive())
        return std::nullopt;
    return RunningExecutable{QString::fromLocal8Bit(target, length), digest};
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
    const std::lock_guard lock(cacheMutex);
    digestCache().clear();
}

bool ExecutableTrust::satisfies(const RunningExecutable& executable, const QString& identifier) const
{
    const auto it = m_table.constFind(identifier);
    return it != m_table.constEnd() && it->path == executable.path && it->sha256 == executable.sha256;
}

} // namespace Platform

/*
 * Gives the script its file system functions as thin layers over POSIX calls. Paths are checked
 * before use, and an unusable one answers EINVAL, except in "exists", which says false. Results
 * pass through nullOrErrno or Outcome::fromErrno, so errno has to be read before another call can
 * change it. Whole-file reads and writes open and close their own descriptor, whereas "open" hands
 * one to the script, which must pass it to "close" itself.
 */
#include "DodiZavudiKit/JSCore/JSCorePlatform.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DodiZavudiKit::JSCorePlatform {
namespace {

// The first two are requests from which the system removes the umask bits: 0666 under a umask of
// 022 creates 0644. chmod isn't subject to the umask, so its default applies as written.
constexpr unsigned folderMode = 0777;
constexpr unsigned fileMode = 0666;
constexpr unsigned chmodMode = 0600;
constexpr qsizetype readStep = 65536;

// A path is a string without NUL: one would silently cut the path short at the system call.
std::optional<QByteArray> path(Arguments arguments, size_t index)
{
    auto text = string(arguments, index);
    if (text && text->contains('\0'))
        return std::nullopt;
    return text;
}

Outcome nullOrErrno(int result) { return result == 0 ? Outcome::ok() : Outcome::fromErrno(errno); }

// Repeats a call that a signal interrupted before it did anything. It suits calls that report
// failure as a negative number and set errno.
template <typename Call> auto retryingInterrupts(Call call)
{
    decltype(call()) result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

// "/a/b" gives "/a", "/a" gives "/", and "a" gives an empty path. The last two are where the walk
// in makeFolders ends.
QByteArray parentOf(const QByteArray& folder)
{
    const qsizetype slash = folder.lastIndexOf('/');
    return slash <= 0 ? QByteArray(slash == 0 ? "/" : "") : folder.left(slash);
}

// Creates a folder with its missing parents and answers with the topmost one it had to create, or
// null if the folder was there. For "/a/b/c" with only "/a" present, missing holds "/a/b/c" and
// "/a/b"; they are created in reverse order and the answer is "/a/b".
Outcome makeFolders(const QByteArray& target, unsigned folderModeBits)
{
    const auto existing = isDirectory(target);
    if (existing)
        return *existing ? Outcome::ok()
                         : Outcome::err(QStringLiteral("EEXIST"), QStringLiteral("file already exists"));
    std::vector<QByteArray> missing;
    for (QByteArray current = target; !current.isEmpty() && current != "/"; current = parentOf(current)) {
        const auto folder = isDirectory(current);
        if (!folder) {
            missing.push_back(current);
            continue;
        }
        // An existing non-folder on the way up can't hold children, so this stops before anything
        // is created.
        if (!*folder)
            return Outcome::err(QStringLiteral("ENOTDIR"), QStringLiteral("not a directory"));
        break;
    }
    // Parents were collected last, so the reverse walk creates them first. EEXIST is tolerated
    // because another process may have made the folder since the check, and because a path ending
    // in a slash lists the same folder twice.
    for (auto folder = missing.rbegin(); folder != missing.rend(); ++folder)
        if (::mkdir(folder->constData(), folderModeBits) != 0 && errno != EEXIST)
            return Outcome::fromErrno(errno);
    // The target can appear between the first check and the walk. Then nothing was collected, and
    // back() on an empty vector would be undefined.
    if (missing.empty())
        return Outcome::ok();
    return Outcome::ok({QString::fromUtf8(missing.back())});
}

// Reads until end of file instead of trusting a size from stat. A regular file of 100000 bytes
// typically takes reads of 65536, 34464 and 0.
Outcome readAll(const QByteArray& file)
{
    const int fd = retryingInterrupts([&] { return ::open(file.constData(), O_RDONLY | O_CLOEXEC); });
    if (fd < 0)
        return Outcome::fromErrno(errno);
    QByteArray content;
    for (;;) {
        const qsizetype start = content.size();
        content.resize(start + readStep);
        const ssize_t count = retryingInterrupts([&] { return ::read(fd, content.data() + start, size_t(readStep)); });
        if (count < 0) {
            // close may overwrite errno, so the read's error is saved first.
            const int error = errno;
            ::close(fd);
            return Outcome::fromErrno(error);
        }
        // Drops the unused part of the step, so that the next read continues right behind the
        // data. At end of file, count is 0 and the whole step goes.
        content.resize(start + count);
        if (count == 0)
            break;
    }
    ::close(fd);
    return Outcome::ok({content});
}

// Writes all of `data`; 0 or the failing write's errno.
int writeAll(int fd, const QByteArray& data)
{
    qsizetype written = 0;
    // write may accept fewer bytes than offered, so the loop goes on from the first unwritten
    // byte.
    while (written < data.size()) {
        const ssize_t count =
            retryingInterrupts([&] { return ::write(fd, data.constData() + written, size_t(data.size() - written)); });
        if (count < 0)
            return errno;
        written += count;
    }
    return 0;
}

Outcome writeFile(Arguments arguments)
{
    const auto file = path(arguments, 0);
    const auto data = bytes(arguments, 1);
    if (!file || !data)
        return Outcome::invalidArgument();
    // An existing file is emptied by the open itself, before any data is written. The mode matters
    // only when the file is created.
    const int fd = retryingInterrupts([&] {
        return ::open(file->constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode(arguments, 2, fileMode));
    });
    if (fd < 0)
        return Outcome::fromErrno(errno);
    const int error = writeAll(fd, *data);
    ::close(fd);
    return error == 0 ? Outcome::ok() : Outcome::fromErrno(error);
}

std::vector<QByteArray> entriesOf(DIR* directory)
{
    std::vector<QByteArray> names;
    // The "." and ".." entries must be left out: remove would otherwise descend into the folder
    // itself and its parent.
    while (const dirent* entry = ::readdir(directory)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    return names;
}

Outcome listFolder(const QByteArray& folder)
{
    DIR* directory = ::opendir(folder.constData());
    if (!directory)
        return Outcome::fromErrno(errno);
    auto names = entriesOf(directory);
    ::closedir(directory);
    // readdir promises no order. Sorting the raw bytes makes the list stable and independent of
    // the locale.
    std::sort(names.begin(), names.end());
    QStringList texts;
    for (const auto& name : names)
        texts.append(QString::fromUtf8(name));
    return Outcome::ok({texts});
}

// A symbolic link is removed itself, never followed.
Outcome remove(const QByteArray& target, bool recursive, bool force)
{
    struct stat info {};
    // force excuses a missing target and nothing else; a permission error, say, is still reported.
    if (::lstat(target.constData(), &info) != 0)
        return errno == ENOENT && force ? Outcome::ok() : Outcome::fromErrno(errno);
    if (!S_ISDIR(info.st_mode))
        return nullOrErrno(::unlink(target.constData()));
    if (!recursive)
        return Outcome::err(QStringLiteral("ERR_FS_EISDIR"), QStringLiteral("Path is a directory"));
    DIR* directory = ::opendir(target.constData());
    if (!directory)
        return Outcome::fromErrno(errno);
    // The names are collected and the folder closed before descending, so nesting doesn't hold a
    // descriptor per level and entries aren't deleted under a running listing.
    const auto names = entriesOf(directory);
    ::closedir(directory);
    for (const auto& name : names) {
        // The first failure ends the removal: entries already deleted stay deleted, and the folder
        // itself is kept. With force, an entry that vanished since the listing counts as removed.
        Outcome removed = remove(target + '/' + name, true, force);
        if (std::holds_alternative<Outcome::Error>(removed.result))
            return removed;
    }
    return nullOrErrno(::rmdir(target.constData()));
}

// Accepts three mode strings and refuses the rest. "wx" adds O_EXCL, so opening fails with EEXIST
// if the path is already there.
std::optional<int> openFlags(const QByteArray& flags)
{
    if (flags == "r")
        return O_RDONLY;
    if (flags == "w")
        return O_WRONLY | O_CREAT | O_TRUNC;
    if (flags == "wx")
        return O_WRONLY | O_CREAT | O_TRUNC | O_EXCL;
    return std::nullopt;
}

// A function of one path argument.
Function onPath(std::function<Outcome(const QByteArray&, Arguments)> work)
{
    return [work](Arguments arguments, JSCContext*) {
        const auto file = path(arguments, 0);
        return file ? work(*file, arguments) : Outcome::invalidArgument();
    };
}

} // namespace

Table fsFunctions()
{
    Table table;
    table[QStringLiteral("exists")] = [](Arguments arguments, JSCContext*) {
        const auto file = path(arguments, 0);
        // An unusable path answers false, not an error. access follows symbolic links, so a link
        // whose target is gone doesn't exist either.
        return Outcome::ok({file && ::access(file->constData(), F_OK) == 0});
    };
    table[QStringLiteral("mkdir")] = onPath([](const QByteArray& folder, Arguments arguments) {
        const unsigned bits = arguments.size() >= 3 ? mode(arguments, 2, folderMode) : folderMode;
        // The recursive form accepts an existing folder, while the plain call below reports EEXIST
        // for it.
        if (flag(arguments, 1))
            return makeFolders(folder, bits);
        return nullOrErrno(::mkdir(folder.constData(), bits));
    });
    table[QStringLiteral("readFile")] = onPath([](const QByteArray& file, Arguments) { return readAll(file); });
    table[QStringLiteral("writeFile")] = [](Arguments arguments, JSCContext*) { return writeFile(arguments); };
    table[QStringLiteral("readdir")] = onPath([](const QByteArray& folder, Arguments) { return listFolder(folder); });
    table[QStringLiteral("stat")] = onPath([](const QByteArray& file, Arguments) {
        struct stat info {};
        if (::stat(file.constData(), &info) != 0)
            return Outcome::fromErrno(errno);
        // Whole seconds and nanoseconds combine into fractional milliseconds: 5 s and 250000000 ns
        // give 5250. The mode returned beside it includes the file type bits, not just the
        // permissions.
        const double mtimeMs = double(info.st_mtim.tv_sec) * 1000 + double(info.st_mtim.tv_nsec) / 1e6;
        return Outcome::ok(
            {Fields{{QStringLiteral("mtimeMs"), {mtimeMs}}, {QStringLiteral("mode"), {double(info.st_mode)}}}});
    });
    table[QStringLiteral("rename")] = [](Arguments arguments, JSCContext*) {
        const auto from = path(arguments, 0);
        const auto to = path(arguments, 1);
        return from && to ? nullOrErrno(::rename(from->constData(), to->constData())) : Outcome::invalidArgument();
    };
    table[QStringLiteral("unlink")] =
              onPath([](const QByteArray& file, Arguments) { return nullOrErrno(::unlink(file.constData())); });
    table[QStringLiteral("rm")] = onPath([](const QByteArray& target, Arguments arguments) {
        return remove(target, flag(arguments, 1), flag(arguments, 2));
    });
    table[QStringLiteral("rmdir")] =
              onPath([](const QByteArray& folder, Arguments) { return nullOrErrno(::rmdir(folder.constData())); });
    table[QStringLiteral("chmod")] = onPath([](const QByteArray& file, Arguments arguments) {
        return nullOrErrno(::chmod(file.constData(), mode(arguments, 1, chmodMode)));
    });
    table[QStringLiteral("open")] = [](Arguments arguments, JSCContext*) {
        const auto file = path(arguments, 0);
        const auto flags = string(arguments, 1);
        const auto system = flags ? openFlags(*flags) : std::nullopt;
        if (!file || !system)
            return Outcome::invalidArgument();
        const int fd = retryingInterrupts(
            [&] { return ::open(file->constData(), *system | O_CLOEXEC, mode(arguments, 2, fileMode)); });
        return fd < 0 ? Outcome::fromErrno(errno) : Outcome::ok({double(fd)});
    };
    table[QStringLiteral("write")] = [](Arguments arguments, JSCContext*) {
        const auto data = bytes(arguments, 1);
        if (arguments.size() < 2 || !data)
            return Outcome::invalidArgument();
        const int fd = descriptor(arguments, 0);
        // A single write, unlike writeFile: the count may be smaller than the data, and the script
        // has to send the rest.
        const ssize_t count = retryingInterrupts([&] { return ::write(fd, data->constData(), size_t(data->size())); });
        return count < 0 ? Outcome::fromErrno(errno) : Outcome::ok({double(count)});
    };
    table[QStringLiteral("fsync")] = [](Arguments arguments, JSCContext*) {
        return nullOrErrno(::fsync(descriptor(arguments, 0)));
    };
    table[QStringLiteral("close")] = [](Arguments arguments, JSCContext*) {
        // Not repeated after an interrupt: Linux has released the descriptor by then, and a second
        // close could hit a file that has since been given the same number.
        return nullOrErrno(::close(descriptor(arguments, 0)));
    };
    return table;
}

} // namespace DodiZavudiKit::JSCorePlatform

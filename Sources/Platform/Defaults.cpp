/*
 * Keeps the settings of a domain in memory as one JSON object and mirrors them to a file that
 * several processes may change. Getters go through raw(), which compares the file's stamp with the
 * remembered one and reloads on a difference. Setters go through write(), which does the same
 * under a lock, changes one key and saves the whole object. Both ways end by comparing the old and
 * the new object and signalling each key that differs. The stamp has to be taken again after a
 * read or write, or the next access would reload for nothing.
 */
#include "Platform/Defaults.h"

#include "Platform/JSONEngine.h"

#include "Platform/AppPaths.h"
#include "Platform/AtomicFile.h"
#include "Platform/BundleInfo.h"
#include "Platform/FileError.h"
#include "Platform/PrivateFolder.h"
#include "Platform/SystemLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// Binary values are stored as {"$data": "<base64>"}, so they stay apart from dictionaries.
const QString kDataTag = QStringLiteral("$data");

// The tag must be the sole key: an object with a second key beside it counts as a dictionary.
bool isDataValue(const QJsonValue& value)
{
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    return object.size() == 1 && object.value(kDataTag).isString();
}

const Logger& log()
{
    static const Logger logger(BundleInfo::main().bundleIdentifier(), QStringLiteral("app"));
    return logger;
}

// Serialises read-modify-write between processes that share a domain.
class FileLock {
public:
    // The lock sits on a neighbouring file because the settings file itself can be renamed away by
    // readFile() while the lock is held. flock waits until the other holder lets go.
    explicit FileLock(const QString& path)
        : m_fd(::open(QFile::encodeName(path + u".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
        if (m_fd >= 0)
            ::flock(m_fd, LOCK_EX);
    }
    ~FileLock()
    {
        // Closing the descriptor also gives up the flock, so there is no separate unlock.
        if (m_fd >= 0)
            ::close(m_fd);
    }

private:
    int m_fd;
};

// Qt's JSON reader drops a byte-order mark at the start of a string, so two keys can become one; the
// app's engine keeps it as the character it is. A leading mark before the value is skipped.
struct QJsonBuilder {
    using Value = QJsonValue;

    static QJsonValue null() { return QJsonValue(QJsonValue::Null); }
    static QJsonValue boolean(bool value) { return QJsonValue(value); }
    static QJsonValue number(double value) { return QJsonValue(value); }
    static QJsonValue string(QString value) { return QJsonValue(std::move(value)); }
    static QJsonValue array(std::span<QJsonValue> items)
    {
        QJsonArray array;
        for (const QJsonValue& item : items)
            array.append(item);
        return array;
    }
    static QJsonValue object(std::span<QString> keys, std::span<QJsonValue> values)
    {
        QJsonObject object;
        // Keys and values run in parallel. When a key occurs twice, the later value replaces the
        // earlier one.
        for (std::size_t i = 0; i < keys.size(); ++i)
            object.insert(keys[i], values[i]);
        return object;
    }
};

std::optional<QJsonValue> parseJson(const QByteArray& bytes)
{
    QJsonBuilder builder;
    try {
        return JSONEngine::read(bytes, {.skipLeadingByteOrderMark = true}, builder);
    } catch (const JSONEngine::Failure&) {
        // Callers see a syntax error as an empty optional; readFile() treats it like a document
        // whose top level is not an object.
        return std::nullopt;
    }
}

} // namespace

QString Defaults::filePath(const QString& domain)
{
    return AppPaths::configuration() + u"/bramwick/" + domain + u".json";
}

Defaults& Defaults::standard() { return suite(BundleInfo::main().bundleIdentifier()); }

Defaults& Defaults::suite(const QString& name)
{
    static QMutex mutex;
    static QHash<QString, Defaults*> instances;
    // Lookup and creation share one critical section, so two threads asking for the same domain
    // get the same object.
    QMutexLocker lock(&mutex);
    const QString path = filePath(name);
    auto it = instances.find(path);
    if (it == instances.end())
        it = instances.insert(path, new Defaults(path, QCoreApplication::instance()));
    return **it;
}

Defaults::Defaults(const QString& filePath, QObject* parent)
    : QObject(parent), m_path(QFileInfo(filePath).absoluteFilePath())
{
    // The folder is prepared before addPath() below, since a path that does not exist cannot be
    // watched.
    const QString folder = QFileInfo(m_path).absolutePath();
    try {
        PrivateFolder::ensure(folder);
    } catch (const FileError& error) {
        log().error(u"Einstellungsordner nicht nutzbar: %1", {priv(QString::fromUtf8(error.what()))});
    }
    m_values = readFile();
    // Taken after the read because readFile() may move the file aside; the stamp is then that of a
    // missing file.
    m_stamp = currentStamp();
    // The folder is watched rather than the file, because a watch on a file ends once that file is
    // renamed or removed.
    m_watcher.addPath(folder);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { reloadIfChanged(); });
}

QJsonValue Defaults::raw(const QString& key) const
{
    // Even a getter can therefore replace m_values and emit valueChanged before it returns.
    const_cast<Defaults*>(this)->reloadIfChanged();
    return m_values.value(key);
}

// Only a missing key reads as undefined, so a stored JSON null counts as contained.
bool Defaults::contains(const QString& key) const { return !raw(key).isUndefined(); }

std::optional<QString> Defaults::string(const QString& key) const
{
    const QJsonValue v = raw(key);
    return v.isString() ? std::optional(v.toString()) : std::nullopt;
}

std::optional<qint64> Defaults::integer(const QString& key) const
{
    const QJsonValue v = raw(key);
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // The limit is 2 to the power of 53, up to which a double holds every whole number exactly. So
    // 3.0 reads as 3, while 2.5 and 1e16 read as absent.
    if (d != std::floor(d) || std::abs(d) > 9.007199254740992e15)
        return std::nullopt;
    return v.toInteger();
}

std::optional<double> Defaults::doubleValue(const QString& key) const
{
    const QJsonValue v = raw(key);
    return v.isDouble() ? std::optional(v.toDouble()) : std::nullopt;
}

std::optional<bool> Defaults::boolean(const QString& key) const
{
    const QJsonValue v = raw(key);
    return v.isBool() ? std::optional(v.toBool()) : std::nullopt;
}

std::optional<QByteArray> Defaults::data(const QString& key) const
{
    const QJsonValue v = raw(key);
    if (!isDataValue(v))
        return std::nullopt;
    return QByteArray::fromBase64(v.toObject().value(kDataTag).toString().toLatin1());
}

std::optional<QStringList> Defaults::stringArray(const QString& key) const
{
    const QJsonValue v = raw(key);
    if (!v.isArray())
        return std::nullopt;
    QStringList out;
    for (const QJsonValue& item : v.toArray()) {
        // One element of another type makes the whole array absent instead of shortening the list.
        // An empty array still gives an empty list.
        if (!item.isString())
            return std::nullopt;
        out.append(item.toString());
    }
    return out;
}

std::optional<QJsonObject> Defaults::dictionary(const QString& key) const
{
    const QJsonValue v = raw(key);
    return (v.isObject() && !isDataValue(v)) ? std::optional(v.toObject()) : std::nullopt;
}

void Defaults::setString(const QString& key, const QString& value) { write(key, QJsonValue(value)); }
void Defaults::setInteger(const QString& key, qint64 value) { write(key, QJsonValue(value)); }
void Defaults::setDouble(const QString& key, double value) { write(key, QJsonValue(value)); }
void Defaults::setBoolean(const QString& key, bool value) { write(key, QJsonValue(value)); }
void Defaults::setData(const QString& key, const QByteArray& value)
{
    write(key, QJsonObject{{kDataTag, QString::fromLatin1(value.toBase64())}});
}
void Defaults::setStringArray(const QString& key, const QStringList& value)
{
    write(key, QJsonArray::fromStringList(value));
}
void Defaults::setDictionary(const QString& key, const QJsonObject& value) { write(key, value); }
void Defaults::remove(const QString& key) { write(key, std::nullopt); }

void Defaults::write(const QString& key, const std::optional<QJsonValue>& value)
{
    // Copied before a possible reload, so that changes by other processes picked up here are
    // signalled together with this one.
    const QJsonObject before = m_values;
    {
        FileLock lock(m_path);
        // Another process may have written since the last read. Without this reload, saving the
        // whole object would undo its keys.
        if (currentStamp() != m_stamp) {
            m_values = readFile();
            m_stamp = currentStamp();
        }
        // A value the file already holds is not written again: each write waits for the disk.
        const bool unchanged =
            value ? m_values.contains(key) && m_values.value(key) == *value : !m_values.contains(key);
        if (!unchanged) {
            if (value)
                m_values.insert(key, *value);
            else
                m_values.remove(key);
            try {
                AtomicFile::write(m_path, QJsonDocument(m_values).toJson(QJsonDocument::Indented));
            } catch (const FileError& error) {
                log().error(u"Einstellungen nicht gespeichert: %1", {priv(QString::fromUtf8(error.what()))});
            }
            m_stamp = currentStamp();
        }
    }
    // Signalled after the lock's scope has ended: a slot that sets a value opens the lock file
    // anew, and its flock would wait forever for the one still held here.
    emitDifferences(before, m_values);
}

void Defaults::reloadIfChanged()
{
    if (currentStamp() == m_stamp)
        return;
    const QJsonObject before = m_values;
    {
        FileLock lock(m_path);
        m_values = readFile();
        m_stamp = currentStamp();
    }
    emitDifferences(before, m_values);
}

QJsonObject Defaults::readFile()
{
    QFile file(m_path);
    // A missing file is the normal state before the first write and gives an empty object without
    // a log entry.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        log().error(u"Einstellungsdatei nicht lesbar: %1", {priv(m_path)});
        // Failing to open the file says nothing about its content, so the values already in memory
        // stay in force.
        return m_values;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    if (const std::optional<QJsonValue> value = parseJson(bytes); value && value->isObject())
        return value->toObject();

    // The suffix is the time in seconds. QFile::rename does not replace an existing file, so if
    // the name is already taken the branch for a failed move runs.
    const QString aside = m_path + u".corrupt-" + QString::number(QDateTime::currentSecsSinceEpoch());
    if (QFile::rename(m_path, aside)) {
        m_movedAside = aside;
        log().error(u"Einstellungsdatei beschädigt, beiseitegelegt: %1", {priv(aside)});
    } else {
        log().error(u"Einstellungsdatei beschädigt und nicht verschiebbar: %1", {priv(m_path)});
    }
    return {};
}

Defaults::Stamp Defaults::currentStamp() const
{
    struct stat st {};
    // A missing file gets the default stamp of three -1 fields, so its appearance or removal shows
    // up as a change.
    if (::stat(QFile::encodeName(m_path).constData(), &st) != 0)
        return {};
    // Seconds and nanoseconds are joined into one number: 5 s and 20 ns become 5000000020. The
    // inode reveals a replaced file even when size and time are equal.
    return {qint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

void Defaults::emitDifferences(const QJsonObject& before, const QJsonObject& after)
{
    // Names are collected before anything is emitted, because `after` is m_values itself and a
    // slot that writes a key would change it during the loops. From {a:1, b:2} to {b:3, c:4} the
    // list is b, c, then a.
    QStringList changed;
    for (auto it = after.begin(); it != after.end(); ++it)
        if (before.value(it.key()) != it.value())
            changed.append(it.key());
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!after.contains(it.key()))
            changed.append(it.key());
    for (const QString& key : changed)
        Q_EMIT valueChanged(key);
}

} // namespace Platform

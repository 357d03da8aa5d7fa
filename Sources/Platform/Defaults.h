#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QStringList>

#include <optional>

namespace Platform {

// Typed user defaults of one domain, kept as a JSON file. A value stored with one type reads as absent
// through a getter of another type. Every write is atomic and merges with what other processes wrote;
// a file that cannot be parsed is moved aside (and logged), never silently overwritten.
class Defaults : public QObject {
    Q_OBJECT

public:
    // The application's own defaults and a suite shared by the family's apps. One instance per domain.
    static Defaults& standard();
    static Defaults& suite(const QString& name);
    // Where a domain's file lies: <configuration>/bramwick/<domain>.json.
    static QString filePath(const QString& domain);

    explicit Defaults(const QString& filePath, QObject* parent = nullptr);

    std::optional<QString> string(const QString& key) const;
    std::optional<qint64> integer(const QString& key) const;
    std::optional<double> doubleValue(const QString& key) const;
    std::optional<bool> boolean(const QString& key) const;
    std::optional<QByteArray> data(const QString& key) const;
    std::optional<QStringList> stringArray(const QString& key) const;
    std::optional<QJsonObject> dictionary(const QString& key) const;
    bool contains(const QString& key) const;

    void setString(const QString& key, const QString& value);
    void setInteger(const QString& key, qint64 value);
    void setDouble(const QString& key, double value);
    void setBoolean(const QString& key, bool value);
    void setData(const QString& key, const QByteArray& value);
    void setStringArray(const QString& key, const QStringList& value);
    void setDictionary(const QString& key, const QJsonObject& value);
    void remove(const QString& key);

    const QString& path() const { return m_path; }
    // Where the last unreadable file was moved; empty when none was.
    const QString& movedAsidePath() const { return m_movedAside; }

Q_SIGNALS:
    // A key's value changed, by this process or by another one.
    void valueChanged(const QString& key);

private:
    struct Stamp {
        qint64 inode = -1;
        qint64 size = -1;
        qint64 mtimeNs = -1;
        bool operator==(const Stamp&) const = default;
    };

    QJsonValue raw(const QString& key) const;
    void write(const QString& key, const std::optional<QJsonValue>& value);
    void reloadIfChanged();
    QJsonObject readFile();
    Stamp currentStamp() const;
    void emitDifferences(const QJsonObject& before, const QJsonObject& after);

    QString m_path;
    QJsonObject m_values;
    Stamp m_stamp;
    QString m_movedAside;
    QFileSystemWatcher m_watcher;
};

} // namespace Platform

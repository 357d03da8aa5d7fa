#pragma once

#include <QHash>
#include <QString>

namespace DodiZavudiKit {

// The text table the core delivers for one language. A lookup never fails: a missing key shows the
// key, a placeholder without a value and any stray brace stay as written.
class Messages {
public:
    using Values = QHash<QString, QString>;

    Messages() = default;
    Messages(QString locale, QHash<QString, QString> table);

    const QString& locale() const { return m_locale; }
    const QHash<QString, QString>& table() const { return m_table; }

    // The key's template with every "{name}" that has a value filled in; "app" is the application's
    // name unless `values` brings its own.
    QString text(const QString& key, const Values& values, const QString& appName) const;

    bool operator==(const Messages&) const = default;

private:
    static QString fill(const QString& pattern, const Values& values);

    QString m_locale;
    QHash<QString, QString> m_table;
};

} // namespace DodiZavudiKit

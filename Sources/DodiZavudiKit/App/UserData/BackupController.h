#pragma once

#include "DodiZavudiKit/Backends/BackupCore.h"

#include <QCalendar>
#include <QDate>
#include <QHash>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace DodiZavudiKit {

struct BackupResult {
    enum class Kind { restored, created, wrongPassword, passwordTooShort, mismatch, failed };

    Kind kind = Kind::failed;
    qint64 count = 0; // restored only

    bool operator==(const BackupResult&) const = default;

    static BackupResult restored(qint64 count) { return {Kind::restored, count}; }
    static BackupResult of(Kind kind) { return {kind, 0}; }
};

// Runs one backup or restore at a time through the core and turns every outcome into a result.
// Passwords are handed to the core in normalisation form C and kept nowhere.
class BackupController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    using CoreProvider = std::function<QCoro::Task<std::shared_ptr<BackupCore>>()>;
    using TextLookup = std::function<QString(const QString& key, const QHash<QString, QString>& values)>;

    static constexpr int minPasswordLength = 8;
    static inline const QString fileExtension = QStringLiteral("lumohealthbackup");

    explicit BackupController(CoreProvider core, QObject* parent = nullptr);

    bool running() const { return m_running; }

    // Counted in UTF-16 units after canonical composition.
    static bool isLongEnough(const QString& password);
    static std::optional<BackupResult> check(const QString& password, const QString& repeat);
    static bool isAvailable(bool coreReady, bool demo, bool running) { return coreReady && !demo && !running; }
    static QString suggestedFileName(const QDate& date, const QCalendar& calendar = QCalendar());
    static QString message(const BackupResult& result, const TextLookup& text);

    QCoro::Task<BackupResult> create(const QString& path, const QString& password);
    QCoro::Task<BackupResult> restore(const QString& path, const QString& password);

Q_SIGNALS:
    void runningChanged(bool running);

private:
    using Operation = std::function<QCoro::Task<BackupResult>(BackupCore&)>;

    QCoro::Task<BackupResult> perform(const QString& password, Operation operation);
    void setRunning(bool running);

    CoreProvider m_core;
    bool m_running = false;
};

} // namespace DodiZavudiKit

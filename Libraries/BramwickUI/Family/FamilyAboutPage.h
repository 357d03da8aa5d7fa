#pragma once

#include "Platform/Clock.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

namespace BramwickUI {

class FamilyNote;

inline const QString makerDomain = QStringLiteral("bramwick.ch");
inline const QUrl makerSiteURL{QStringLiteral("https://bramwick.ch")};

struct FamilyAboutStrings {
    QString version, updatesHeader, autoCheck, checkNow, updatesNote, updatesOff, bramwickHeader, madeBy, dataHeader,
        thirdParty, licenses, terms, privacy, counting, diagnostics, saveDiagnostics, done, copied;

    static FamilyAboutStrings german();
    bool operator==(const FamilyAboutStrings&) const = default;
};

struct FamilyAboutUpdates {
    bool isConfigured = false;
    bool isRunning = false;
    bool canCheck = false;
    std::function<bool()> automaticallyChecks;
    std::function<void(bool)> setAutomaticallyChecks;
    std::function<void()> checkNow;
};

// The family's About page: who the app is, how it stays up to date, who made it, the caller's own
// rows, and data and licences. Every text is shown as plain text; only the maker line's **bold** is
// drawn bold. The save confirmation shows for 2 s after a save that reports success, counted again
// from each later success.
class FamilyAboutPage : public QWidget {
    Q_OBJECT

public:
    using SaveDiagnostics = std::function<QCoro::Task<bool>()>;

    struct UpdatesState {
        bool toggleEnabled;
        bool buttonEnabled;
        bool showsUpdatesNote;
        bool operator==(const UpdatesState&) const = default;
    };

    FamilyAboutPage(const QString& appName, const QString& version, const QString& build,
                    std::optional<QString> licenseLine, FamilyAboutUpdates updates, const QStringList& thirdParty,
                    const QString& licensesText, const QUrl& termsURL, const QUrl& privacyURL,
                    SaveDiagnostics saveDiagnostics, std::optional<QString> dataNote, const FamilyAboutStrings& strings,
                    QWidget* extra = nullptr, QWidget* parent = nullptr,
                    Platform::Clock& clock = Platform::Clock::system());

    static QString copyright(const QDateTime& now);
    static UpdatesState updatesState(const FamilyAboutUpdates& updates);
    // The maker line as rich text built from escaped pieces: only **…** becomes bold.
    static QString madeByMarkup(const QString& format, const QString& appName);

    bool showsCopied() const { return m_showsCopied; }
    void showLicenses();

private:
    void runDiagnostics();
    void setShowsCopied(bool shows);

    Platform::Clock& m_clock;
    QString m_licensesText;
    FamilyAboutStrings m_strings;
    SaveDiagnostics m_saveDiagnostics;
    bool m_showsCopied = false;
    qint64 m_copiedRun = 0;
    FamilyNote* m_copied = nullptr;
    QPointer<QDialog> m_sheet;
};

} // namespace BramwickUI

#pragma once

#include "DodiZavudiKit/Backends/SettingsBackend.h"
#include "DodiZavudiKit/Backends/SettingsHost.h"
#include "DodiZavudiKit/Dashboard/TakeOverAction.h"
#include "DodiZavudiKit/Foundation/ObservedField.h"
#include "DodiZavudiKit/Models/Dashboard/ActionNotice.h"
#include "DodiZavudiKit/Models/Settings/SettingsSourceRules.h"
#include "DodiZavudiKit/Models/Settings/UnitDimension.h"
#include "DodiZavudiKit/Settings/SettingsStoreModels.h"

#include "Platform/Clock.h"

#include <QObject>

#include <exception>
#include <functional>
#include <set>

namespace DodiZavudiKit {

using namespace Qt::StringLiterals;

// State of the check that the Withings sign-in hosts resolve to this computer.
enum class WithingsHostsState { checking, ok, missing };

// The settings state behind the settings window, the source pages and the onboarding, on the GUI
// thread. Every observed field has its own change signal, emitted only when the value changes; every
// change goes to the core, and the core's answer becomes the new value. Its operations never throw.
class SettingsStore : public QObject {
    Q_OBJECT

public:
    using Duration = std::chrono::milliseconds;

    struct Setup {
        std::shared_ptr<SettingsBackend> backend;
        std::shared_ptr<SettingsHost> host;
        Messages messages;
        QString appName;
        bool builtinWithings = false;
        bool builtinStrava = false;
        Duration copiedDuration{1800};
        // Asked afresh before every units request.
        std::function<MacUnitDefaults()> macUnits = [] { return MacUnitDefaults::current(); };
        Platform::Clock* clock = &Platform::Clock::system();
        // The application's own data folders; a folder the core names after deleting all data is
        // trashed only inside one of them.
        QStringList dataFolders;
    };

    explicit SettingsStore(Setup setup, QObject* parent = nullptr);
    // connect() and disconnect() below are the sources'; QObject's stay reachable.
    using QObject::connect;
    using QObject::disconnect;
    ~SettingsStore() override;

    // State, loading and events

    const std::optional<SettingsSnapshot>& snapshot() const { return m_snapshot; }
    const std::optional<UnitsState>& units() const { return m_units; }
    const std::optional<ProfileFields>& profile() const { return m_profile; }
    const std::optional<DashboardLayout>& layout() const { return m_layout; }
    const std::optional<SettingsGuide>& guide() const { return m_guide; }
    const std::optional<QString>& busy() const { return m_busy; }
    const std::optional<QString>& notice() const { return m_notice; }
    bool noticeIsError() const { return m_noticeIsError; }
    const std::optional<QString>& report() const { return m_report; }
    const std::optional<ImportProgress>& importProgress() const { return m_importProgress; }
    bool dataFixRunning() const { return m_dataFixRunning; }
    const std::optional<QString>& copiedKey() const { return m_copiedKey; }
    WithingsHostsState withingsHosts() const { return m_withingsHosts; }
    const Messages& messages() const { return m_messages; }
    bool snapshotLoadFailed() const { return m_snapshotLoadFailed; }
    std::optional<SourceID> connecting() const { return m_connecting; }
    bool lumoWrites() const { return m_lumoWrites; }
    const QString& appName() const { return m_appName; }
    bool builtinWithings() const { return m_builtinWithings; }
    bool builtinStrava() const { return m_builtinStrava; }
    // The manual take-over of the writer role; the core model installs its operation.
    TakeOverAction& takeOver() { return m_takeOver; }

    void setDataFixRunning(bool running);
    void setLumoWrites(bool writes);
    void setOnMessagesChanged(std::function<void(const Messages&)> callback)
    {
        m_onMessagesChanged = std::move(callback);
    }
    void setOnSyncSucceeded(std::function<void()> callback) { m_onSyncSucceeded = std::move(callback); }

    bool isBusy() const { return m_busy.has_value(); }
    std::optional<QString> inboxFolder() const;
    std::optional<QString> workoutFolder() const;
    std::optional<QString> snapshotLoadError() const;

    QString text(const QString& key, const Messages::Values& values = {}) const;

    QCoro::Task<> load();
    QCoro::Task<> reloadSnapshot();
    QCoro::Task<> reloadUnits();
    QCoro::Task<> reloadProfile();
    QCoro::Task<> reloadLayout();
    QCoro::Task<> reloadGuide();
    // Returns once the reloads the event asks for have finished.
    QCoro::Task<> handle(QString event, JSONValue data);

    // Shared-store state

    bool keyUnavailable() const;
    std::optional<QString> sharedNotice() const;
    QString sharedStateText() const;
    bool showsSharedNote() const;

    // Named actions

    // One action at a time: dropped while another runs.
    QCoro::Task<> run(QString action, std::optional<JSONValue> payload, FolderChoice folder, QString busyKey);
    static Duration timeout(const QString& action);
    QString errorText(const std::exception_ptr& error) const;
    void clearNotice();
    QCoro::Task<> pick(QString kind);
    void copy(const QString& text, const QString& key);
    void open(const QString& link);

    // Units, profile, layout and language

    QCoro::Task<> setUnits(UnitChoices choices);
    QCoro::Task<> setProfile(ManualProfilePatch patch);
    // Throws the call's failure.
    QCoro::Task<ProfileParseResult> parseProfile(ProfileNumberField field, QString input);
    QCoro::Task<> setLayout(DashboardLayout layout);
    QCoro::Task<> setLocale(QString preference);

    // Deleting all data

    QCoro::Task<> deleteAllData();

    // Source connections

    static QString sourceName(SourceID source) { return SettingsSourceRules::name(source); }
    static bool isPreviewSource(SourceID source) { return SettingsSourceRules::isPreview(source); }
    static QList<FetchRange> fetchRanges(SourceID source) { return SettingsSourceRules::fetchRanges(source); }
    static QString fetchBusyKey(SourceID source, FetchRange range)
    {
        return SettingsSourceRules::fetchBusyKey(source, range);
    }
    static QString fetchLabelKey(SourceID source, FetchRange range)
    {
        return SettingsSourceRules::fetchLabelKey(source, range);
    }

    bool isConnected(SourceID source) const;
    bool hasOwnClient(SourceID source) const;
    bool canConnect(SourceID source) const;
    bool canFetch(SourceID source) const;
    bool canDisconnect(SourceID source) const { return canFetch(source); }
    QString connectionText(SourceID source) const;
    QString clientIdLabel(SourceID source) const;
    QString clientSecretLabel(SourceID source) const;
    QString keyLabel(SourceID source) const;
    std::optional<QString> redirectURI(SourceID source) const;
    bool canSaveOwnClient(SourceID source, const QString& id, const QString& secret) const;
    bool canSaveKey(const QString& key) const;

    QCoro::Task<> connect(SourceID source);
    QCoro::Task<> cancelLogin();
    QCoro::Task<> disconnect(SourceID source);
    // True once the action ran, whatever the core answered; false when the store was busy. The
    // secrets are sent and not kept.
    QCoro::Task<bool> saveOwnClient(SourceID source, QString id, QString secret);
    QCoro::Task<bool> saveKey(SourceID source, QString key);
    QCoro::Task<> ultrahumanFields();
    QCoro::Task<> fetch(SourceID source, FetchRange range);
    // The browser's return from the Withings sign-in; taken only while that sign-in runs.
    QCoro::Task<bool> completeWithings(QString url);
    QCoro::Task<> withingsSectionOpened();

    // Imports and inbox

    static inline const QString appleSampleCopyKey = u"appleSample"_s;

    QString inboxFolderText() const;
    QString workoutFolderText() const;
    bool isImportRunning() const;
    std::optional<double> importFraction() const;
    bool showsLargeFileNote() const;
    bool importCancelled() const;
    bool showsImportDiagnostic() const;
    bool canRereadInbox() const;
    std::optional<QString> appleShortcutSample() const;
    QStringList appleShortcutSteps() const;

    QCoro::Task<> pickInboxFolder() { return pick(u"inbox"_s); }
    QCoro::Task<> pickWorkoutFolder() { return pick(u"workouts"_s); }
    QCoro::Task<> useICloudInbox();
    QCoro::Task<> rereadInbox();
    QCoro::Task<> copyImportDiagnostic();
    QCoro::Task<> cancelImport();
    void copyAppleShortcutSample();
    // Waits while an action other than a re-read or a sync runs, then hands the file to the core.
    QCoro::Task<ActionNotice> addToInbox(QString path);

    // General section: sources and switches

    QList<SourceStatusRow> statusRows() const;
    QCoro::Task<> sync();
    bool sourceGapHints() const;
    QCoro::Task<> setSourceGapHints(bool enabled);
    bool workoutOnlineExtras() const;
    QCoro::Task<> setWorkoutOnlineExtras(bool enabled);
    // Quietly: no busy text, no notice. The answer's ok flag, false when the call failed.
    QCoro::Task<bool> saveWorkoutOnlineExtrasOff();
    BestsWindowChoice bestsWindow() const;
    QCoro::Task<> setBestsWindow(BestsWindowChoice choice);

    // General section: section layout

    QString sectionName(DashboardSectionID section) const;
    QString sectionText(const QString& key, DashboardSectionID section) const;
    bool isSectionHidden(DashboardSectionID section) const;
    QCoro::Task<> toggleSection(DashboardSectionID section);
    QCoro::Task<> moveSection(DashboardSectionID section, qsizetype index);
    // The list-editing convention: the target counts positions before the move.
    QCoro::Task<> moveSections(QList<qsizetype> offsets, qsizetype target);
    QCoro::Task<> resetLayout();

    // General section: profile editor

    bool profileCorrupt() const;
    HeightUnit heightUnit() const;
    std::optional<ProfileField<double>> profileValue(ProfileNumberField field) const;
    bool isProfileLocked(ProfileNumberField field) const;
    bool isSexLocked() const;
    QString profileLabel(ProfileNumberField field) const;
    std::optional<QString> profilePrompt(ProfileNumberField field) const;
    // What the row shows for the stored value: the core's input text, empty without one.
    QString profileInputText(ProfileNumberField field) const;
    std::optional<QString> profileSourceText(ProfileNumberField field) const;
    std::optional<QString> sexSourceText() const;
    QList<SettingsChoice> sexChoices() const;
    QString sexChoice() const;
    QCoro::Task<> setSex(QString sex);
    QCoro::Task<ProfileCommitOutcome> commitProfile(ProfileNumberField field, QString input);
    QCoro::Task<> removeProfile(ProfileNumberField field);
    QCoro::Task<> profileSectionOpened() { return reloadProfile(); }

    // General section: units

    std::optional<QString> unitValue(UnitDimension dimension) const;
    QList<SettingsChoice> unitChoices(UnitDimension dimension) const;
    QString unitLabel(UnitDimension dimension) const;
    QCoro::Task<> setUnit(UnitDimension dimension, QString option);
    bool unitsCustom() const;
    QString unitsDefaultText() const;
    QCoro::Task<> resetUnits() { return setUnits({}); }

    // General section: appearance, language and export

    QString appearance() const;
    QString localePreference() const;
    QList<SettingsChoice> appearanceChoices() const;
    QList<SettingsChoice> localeChoices() const;
    QCoro::Task<> setAppearance(QString appearance);
    QCoro::Task<> exportData() { return pick(u"export"_s); }

Q_SIGNALS:
    void snapshotChanged();
    void unitsChanged();
    void profileChanged();
    void layoutChanged();
    void guideChanged();
    void busyChanged();
    void noticeChanged();
    void noticeIsErrorChanged();
    void reportChanged();
    void importProgressChanged();
    void dataFixRunningChanged();
    void copiedKeyChanged();
    void withingsHostsChanged();
    void messagesChanged();
    void snapshotLoadFailedChanged();
    void connectingChanged();
    void lumoWritesChanged();

private:
    static inline const QString workingBusyKey = u"health.settings.busy.working"_s;

    void setSnapshot(SettingsSnapshot snapshot);
    void setNotice(std::optional<QString> notice, bool isError);
    void showNotice(const ActionNotice& notice) { setNotice(notice.message, notice.isError); }
    void setBusy(std::optional<QString> busy, std::optional<QString> action);
    void endBusy() { setBusy(std::nullopt, std::nullopt); }
    // A sign-in's outcome, held back while that sign-in is being cancelled.
    void reportOutcome(const QString& action, const ActionNotice& outcome);
    void takeAnswer(const QString& action, bool revealsFolder, const ActionResult& answer);
    using Reload = QCoro::Task<> (SettingsStore::*)();
    // One after another, while the store exists.
    QCoro::Task<> reloadInTurn(QList<Reload> reloads);
    // The answer replaces the field; a failure leaves it.
    template <typename T>
    QCoro::Task<> reloadInto(QCoro::Task<T> request, std::optional<T> SettingsStore::*field,
                             void (SettingsStore::*changed)());
    QCoro::Task<> reloadMessages();
    void setMessages(const Messages& messages);
    QCoro::Task<> runDeleteAllData(bool locked);
    // True when the core took the patch.
    QCoro::Task<bool> saveProfile(ManualProfilePatch patch);
    QString profileSourceLabel(ProfileSource source) const;
    const SecretsStatus* secrets() const { return m_snapshot ? &m_snapshot->secrets : nullptr; }
    const AppSettings* settings() const { return m_snapshot ? &m_snapshot->settings : nullptr; }

    std::optional<SettingsSnapshot> m_snapshot;
    std::optional<UnitsState> m_units;
    std::optional<ProfileFields> m_profile;
    std::optional<DashboardLayout> m_layout;
    std::optional<SettingsGuide> m_guide;
    std::optional<QString> m_busy;
    std::optional<QString> m_notice;
    bool m_noticeIsError = false;
    std::optional<QString> m_report;
    std::optional<ImportProgress> m_importProgress;
    bool m_dataFixRunning = false;
    std::optional<QString> m_copiedKey;
    WithingsHostsState m_withingsHosts = WithingsHostsState::checking;
    quint64 m_withingsHostsChecks = 0;
    Messages m_messages;
    bool m_snapshotLoadFailed = false;
    std::optional<SourceID> m_connecting;
    bool m_loginCancelled = false;
    std::optional<QString> m_busyAction;
    std::optional<ActionNotice> m_suppressedLoginNotice;
    std::set<ProfileNumberField> m_committingFields;
    std::function<void(const Messages&)> m_onMessagesChanged;
    std::function<void()> m_onSyncSucceeded;
    std::shared_ptr<SettingsBackend> m_backend;
    std::shared_ptr<SettingsHost> m_host;
    QString m_appName;
    bool m_builtinWithings;
    bool m_builtinStrava;
    Duration m_copiedDuration;
    std::function<MacUnitDefaults()> m_macUnits;
    Platform::Clock& m_clock;
    QStringList m_dataFolders;
    Platform::TimerHandle m_copiedReset;
    bool m_lumoWrites = false;
    TakeOverAction m_takeOver;
};

} // namespace DodiZavudiKit

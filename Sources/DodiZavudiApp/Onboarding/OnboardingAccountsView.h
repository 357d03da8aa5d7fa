#pragma once

#include "BramwickUI/ClickableControl.h"
#include "DodiZavudiApp/Onboarding/OnboardingTexts.h"
#include "DodiZavudiKit/Onboarding/OnboardingAccount.h"
#include "DodiZavudiKit/Onboarding/OnboardingFlow.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace DodiZavudiApp {

class OnboardingField;
class OnboardingSpinner;

// One account tile: its symbol (a tick once connected, a spinner while its set-up runs) and name.
class OnboardingAccountTile : public BramwickUI::ClickableControl {
    Q_OBJECT

public:
    struct State {
        bool connected = false;
        bool selected = false;
        bool waitingHere = false;
        bool dimmed = false;
    };

    OnboardingAccountTile(DodiZavudiKit::OnboardingAccount account, QWidget* parent = nullptr);

    const DodiZavudiKit::OnboardingAccount& account() const { return m_account; }
    const State& state() const { return m_state; }
    void setState(State state, const QString& successText);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DodiZavudiKit::OnboardingAccount m_account;
    State m_state;
    OnboardingSpinner* m_spinner;
};

// The onboarding's accounts page: tiles of the supported accounts, a simple and an advanced list, and
// below them the form of the chosen one (sign-in, key, or own client). Each action waits through the
// flow until the account is connected and then reports success.
class OnboardingAccountsView : public QWidget {
    Q_OBJECT

public:
    OnboardingAccountsView(OnboardingTexts t, DodiZavudiKit::OnboardingFlow& flow,
                           DodiZavudiKit::SettingsStore& settings,
                           std::function<void(DodiZavudiKit::OnboardingSource)> onSuccess,
                           std::function<void(DodiZavudiKit::SourceID)> showGuide, QWidget* parent = nullptr);

    std::optional<DodiZavudiKit::SourceID> selected() const { return m_selected; }
    void select(DodiZavudiKit::SourceID source);
    std::optional<DodiZavudiKit::OnboardingAccountForm> formKind() const;

    OnboardingAccountTile* tile(DodiZavudiKit::SourceID source) const;
    QString originHint() const;
    QString errorNotice() const;

    bool canSaveKey() const;
    bool canSaveOwnClient() const;
    QCoro::Task<> signIn(DodiZavudiKit::SourceID source);
    QCoro::Task<> saveKey(DodiZavudiKit::SourceID source);
    QCoro::Task<> saveOwnClientAndSignIn(DodiZavudiKit::SourceID source);

protected:
    void showEvent(QShowEvent* event) override;

private:
    using Self = QPointer<OnboardingAccountsView>;
    using Flow = QPointer<DodiZavudiKit::OnboardingFlow>;
    using Store = QPointer<DodiZavudiKit::SettingsStore>;

    QWidget* tileGrid(const QList<DodiZavudiKit::OnboardingAccount>& tiles);
    void buildGrid();
    void rebuildForm();
    void dropForm();
    QWidget* guide(DodiZavudiKit::SourceID source);
    void refresh();
    // Ends the wait this page began and reports a newly connected account.
    static void finish(const Self& self, const Flow& flow, const Store& settings);
    QCoro::Task<> loadOnShow();

    OnboardingTexts m_t;
    Flow m_flow;
    Store m_settings;
    std::function<void(DodiZavudiKit::OnboardingSource)> m_onSuccess;
    std::function<void(DodiZavudiKit::SourceID)> m_showGuide;
    std::optional<DodiZavudiKit::SourceID> m_selected;
    std::optional<DodiZavudiKit::OnboardingAccountForm> m_builtKind;

    QVBoxLayout* m_layout;
    QLabel* m_hint;
    QWidget* m_grid = nullptr;
    std::pair<bool, bool> m_gridFlags{false, false};
    QList<OnboardingAccountTile*> m_tiles;
    QWidget* m_form = nullptr;
    OnboardingField* m_keyField = nullptr;
    OnboardingField* m_clientIdField = nullptr;
    OnboardingField* m_clientSecretField = nullptr;
    QAbstractButton* m_formButton = nullptr;
    QLabel* m_notice = nullptr;
};

} // namespace DodiZavudiApp

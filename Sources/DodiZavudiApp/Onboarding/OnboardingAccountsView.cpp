/*
 * Shows the accounts as a grid of tiles, with one form below for the selected tile, and passes
 * sign-ins, keys and own clients to the settings store. Signals of the flow and the store, and
 * typing in a form, lead to refresh(), which derives the page from those two and the selection and
 * rebuilds the grid or form only when its kind has changed. The three account actions share one
 * course: beginWaiting() on the flow, await the store, then finish(). The page may go during an
 * await, so they work on local copies and test these before use.
 */
#include "DodiZavudiApp/Onboarding/OnboardingAccountsView.h"

#include "BramwickUI/StartTask.h"
#include "DodiZavudiApp/Onboarding/OnboardingButtons.h"
#include "DodiZavudiApp/Onboarding/OnboardingColumn.h"
#include "DodiZavudiApp/Onboarding/OnboardingField.h"
#include "DodiZavudiApp/Onboarding/OnboardingLayers.h"
#include "DodiZavudiApp/Onboarding/OnboardingSpinner.h"
#include "DodiZavudiApp/Onboarding/OnboardingText.h"
#include "DodiZavudiKit/Onboarding/LumoOriginHint.h"
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"
#include "Platform/SymbolImages.h"

#include <QGridLayout>
#include <QPainter>

namespace DodiZavudiApp {

using namespace Qt::StringLiterals;
using namespace DodiZavudiKit;
namespace Theme = DodiZavudiUI::OnboardingTheme;

namespace {

constexpr int tileWidth = 126;
constexpr int tileHeight = 32;
constexpr int gridWidth = 530;

QColor accentAt(qreal alpha)
{
    QColor colour = Theme::accent();
    colour.setAlphaF(float(alpha));
    return colour;
}

// Trimmed for the test only: three blanks count as empty, but the field keeps them. A null field
// counts as empty too, so a form without that field can never be saved.
bool hasText(const OnboardingField* field) { return field && !field->text().trimmed().isEmpty(); }

} // namespace

OnboardingAccountTile::OnboardingAccountTile(OnboardingAccount account, QWidget* parent)
    : ClickableControl(parent), m_account(std::move(account)), m_spinner(new OnboardingSpinner(12, this))
{
    setFixedSize(tileWidth, tileHeight);
    setFont(onboardingFont(11.5, QFont::Medium));
    setPointingHand(true);
    setFixedFocusPolicy(Qt::TabFocus);
    setFocusRingShown(false); // it draws its own look
    setAccessibleName(m_account.name());
    // Centres the spinner of 12 in a slot of 16 that begins at x = 10, which gives x = 12 and y =
    // (32 - 12) / 2 = 10. paintEvent() draws the symbol in the same square, so the two swap
    // without a jump.
    m_spinner->move(10 + 2, (tileHeight - 12) / 2);
    m_spinner->hide();
}

void OnboardingAccountTile::setState(State state, const QString& successText)
{
    m_state = state;
    m_spinner->setVisible(state.waitingHere);
    // The description is cleared as well as set, so a screen reader does not go on announcing
    // success after the account was disconnected.
    setAccessibleDescription(state.connected ? successText : QString());
    update();
}

void OnboardingAccountTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_state.dimmed)
        painter.setOpacity(0.45);
    // Multiplied, so being pressed adds to being dimmed: 0.45 * 0.85 gives about 0.38.
    if (isDown())
        painter.setOpacity(painter.opacity() * 0.85);
    // The border is centred on the edge of the rectangle. Without the inset of half a pixel, the
    // outer half of the line would fall outside the widget and be cut off.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = Theme::panel();
    // Connected wins over selected for the fill. A tile that is only selected gets the white tint,
    // and the border tells it from an idle one.
    if (m_state.connected)
        fill = accentAt(0.14);
    else if (m_state.selected)
        fill = QColor(255, 255, 255, 28);
    const bool bordered = m_state.connected || m_state.waitingHere || m_state.selected;
    painter.setPen(bordered ? QPen(accentAt(0.5), 1) : Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(bounds, 8, 8);
    // While this account is waited for, the spinner stands where the symbol would be.
    if (!m_state.waitingHere) {
        const QString symbol = m_state.connected ? u"checkmark"_s : m_account.symbol;
        Platform::SymbolImages::paint(painter, QRectF(10 + 2, (tileHeight - 12) / 2.0, 12, 12), symbol,
                                      m_state.connected ? QFont::Bold : QFont::Light, Theme::accent());
    }
    painter.setPen(Qt::white);
    painter.setFont(font());
    // The name starts after the margin of 10, the slot of 16 and a gap of 7, so at x = 33. With 10
    // left free at the right, 126 - 43 = 83 remain, and a longer name is elided.
    const QRectF name(10 + 16 + 7, 0, width() - 10 - 16 - 7 - 10, height());
    painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(m_account.name(), Qt::ElideRight, int(name.width())));
    if (hasFocus()) {
        painter.setPen(QPen(Theme::accent(), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(bounds.adjusted(1, 1, -1, -1), 7, 7);
    }
}

OnboardingAccountsView::OnboardingAccountsView(OnboardingTexts t, OnboardingFlow& flow, SettingsStore& settings,
                                               std::function<void(OnboardingSource)> onSuccess,
                                               std::function<void(SourceID)> showGuide, QWidget* parent)
    : QWidget(parent), m_t(std::move(t)), m_flow(&flow), m_settings(&settings), m_onSuccess(std::move(onSuccess)),
      m_showGuide(std::move(showGuide)), m_layout(new QVBoxLayout(this)),
      m_hint(onboardingText(QString(), {11, QFont::Normal, Theme::secondary(), Qt::AlignHCenter, 530}))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(10);
    // The hint goes in first, because buildGrid() inserts at index 1. A grid that is replaced
    // later thus lands below the hint and above an open form.
    m_layout->addWidget(m_hint, 0, Qt::AlignHCenter);
    buildGrid();
    for (auto signal : {&OnboardingFlow::waitingChanged, &OnboardingFlow::waitingAccountChanged,
                        &OnboardingFlow::lumoOriginChanged, &OnboardingFlow::statusChanged})
        connect(&flow, signal, this, &OnboardingAccountsView::refresh);
    for (auto signal : {&SettingsStore::snapshotChanged, &SettingsStore::noticeChanged,
                        &SettingsStore::noticeIsErrorChanged, &SettingsStore::messagesChanged})
        connect(&settings, signal, this, &OnboardingAccountsView::refresh);
    refresh();
}

QWidget* OnboardingAccountsView::tileGrid(const QList<OnboardingAccount>& tiles)
{
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    // Four tiles and three gaps take 4 * 126 + 3 * 8 = 528 of the 530, so the left margin is 1. A
    // change of the tile width or the gap must keep this from turning negative.
    layout->setContentsMargins((gridWidth - (4 * tileWidth + 3 * 8)) / 2, 0, 0, 0);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(8);
    for (qsizetype i = 0; i < tiles.size(); ++i) {
        auto* tile = new OnboardingAccountTile(tiles[i], grid);
        const SourceID source = tiles[i].source;
        connect(tile, &QAbstractButton::clicked, this, [this, source] { select(source); });
        // Filled row by row, four to a row: index 5 goes to row 1, column 1.
        layout->addWidget(tile, int(i / 4), int(i % 4), Qt::AlignLeft);
        m_tiles.append(tile);
    }
    // A row with fewer than four tiles would otherwise leave columns without a width, and the
    // simple and advanced grids would no longer line up.
    for (int column = 0; column < 4; ++column)
        layout->setColumnMinimumWidth(column, tileWidth);
    grid->setFixedWidth(gridWidth);
    return grid;
}

void OnboardingAccountsView::buildGrid()
{
    const bool withings = m_settings->builtinWithings();
    const bool strava = m_settings->builtinStrava();
    // Remembered so that refresh() can tell when the set of tiles has to be built again.
    m_gridFlags = {withings, strava};
    // Deleting the grid deletes the tiles inside it, so the list of pointers has to be emptied
    // with it. tileGrid() then fills it again, for the advanced tiles too.
    delete m_grid;
    m_tiles.clear();
    auto* column = new OnboardingColumn(8);
    column->add(tileGrid(OnboardingAccount::simpleTiles(withings, strava)));
    const QList<OnboardingAccount> advanced = OnboardingAccount::advancedTiles(withings, strava);
    if (!advanced.isEmpty()) {
        column->add(
            onboardingText(m_t(u"macos.onboarding.accounts.advanced"_s), {10.5, QFont::Normal, Theme::tertiary()}), 4);
        column->add(tileGrid(advanced));
    }
    m_grid = column;
    m_layout->insertWidget(1, m_grid, 0, Qt::AlignHCenter);
}

OnboardingAccountTile* OnboardingAccountsView::tile(SourceID source) const
{
    for (OnboardingAccountTile* tile : m_tiles)
        if (tile->account().source == source)
            return tile;
    return nullptr;
}

std::optional<OnboardingAccountForm> OnboardingAccountsView::formKind() const
{
    if (!m_selected || !m_settings)
        return std::nullopt;
    // The kind depends on the store as well as on the selection, so it can change under the same
    // tile, for example when hasOwnClient() does.
    return OnboardingAccountForms::form(*m_selected, m_settings->builtinWithings(),
                                        m_settings->hasOwnClient(*m_selected));
}

void OnboardingAccountsView::select(SourceID source)
{
    // A second click on the same tile leaves the typed text and the notice alone.
    if (m_selected == source)
        return;
    // Two accounts can need the same kind of form. Without the drop that follows, rebuildForm()
    // would see no change and keep a button that still acts on the former account.
    m_selected = source;
    // A new tile starts with empty inputs.
    dropForm();
    if (m_settings)
        m_settings->clearNotice();
    refresh();
}

QWidget* OnboardingAccountsView::guide(SourceID source)
{
    return new OnboardingLink(m_t(u"macos.onboarding.accounts.guide"_s), 10.5, QFont::Normal, [this, source] {
        if (m_showGuide)
            m_showGuide(source);
    });
}

void OnboardingAccountsView::dropForm()
{
    retireWidget(m_form);
    m_form = nullptr;
    // These point into the form that has just been retired. They must be null until a new form is
    // built, because refresh() and the save actions test them before use.
    m_keyField = m_clientIdField = m_clientSecretField = nullptr;
    m_formButton = nullptr;
    m_notice = nullptr;
    m_builtKind.reset();
}

void OnboardingAccountsView::rebuildForm()
{
    const std::optional<OnboardingAccountForm> kind = formKind();
    // The m_form test matters when no kind applies: both kinds are then empty and equal, and the
    // code goes on to the return further down.
    if (kind == m_builtKind && m_form)
        return;
    // A change of form for the same account keeps what was typed.
    const QString key = m_keyField ? m_keyField->text() : QString();
    const QString clientId = m_clientIdField ? m_clientIdField->text() : QString();
    const QString clientSecret = m_clientSecretField ? m_clientSecretField->text() : QString();
    dropForm();
    m_builtKind = kind;
    if (!kind)
        return;
    const SourceID source = *m_selected;
    const Messages::Values name{{u"name"_s, SettingsStore::sourceName(source)}};
    auto* form = new OnboardingColumn(8);
    form->setMinimumHeight(44);
    // A click handler cannot await, so the task is started on its own; its outcome is seen only
    // through the flow and the store.
    auto start = [](QCoro::Task<> task) { BramwickUI::startTask(std::move(task)); };
    switch (*kind) {
    case OnboardingAccountForm::signIn: {
        auto* button = new OnboardingAccentButton(m_t(u"macos.onboarding.accounts.signIn"_s), true, false,
                                                  [this, source, start] { start(signIn(source)); });
        m_formButton = button;
        form->add(onboardingRow(10, {guide(source), button}));
        break;
    }
    case OnboardingAccountForm::key: {
        m_keyField = new OnboardingField(m_t(u"macos.onboarding.accounts.keyLabel"_s, name), true);
        m_keyField->setFixedWidth(260);
        m_keyField->setText(key);
        auto* button = new OnboardingAccentButton(m_t(u"macos.onboarding.accounts.save"_s), false, false,
                                                  [this, source, start] { start(saveKey(source)); });
        m_formButton = button;
        connect(m_keyField, &QLineEdit::textChanged, this, &OnboardingAccountsView::refresh);
        form->add(onboardingRow(8, {m_keyField, button}));
        form->add(onboardingRow(6, {onboardingText(m_t(u"macos.onboarding.accounts.keyHint"_s, name),
                                                   {10.5, QFont::Normal, Theme::tertiary()}),
                                    guide(source)}));
        break;
    }
    case OnboardingAccountForm::ownClient: {
        form->add(onboardingText(m_t(u"macos.onboarding.accounts.ownClient"_s, name),
                                 {11, QFont::Normal, Theme::secondary(), Qt::AlignHCenter, 520}));
        m_clientIdField = new OnboardingField(m_t(u"macos.onboarding.accounts.clientId"_s), false);
        m_clientSecretField = new OnboardingField(m_t(u"macos.onboarding.accounts.clientSecret"_s), true);
        for (OnboardingField* field : {m_clientIdField, m_clientSecretField}) {
            field->setFixedWidth(170);
            connect(field, &QLineEdit::textChanged, this, &OnboardingAccountsView::refresh);
        }
        m_clientIdField->setText(clientId);
        m_clientSecretField->setText(clientSecret);
        auto* button = new OnboardingAccentButton(m_t(u"macos.onboarding.accounts.saveAndSignIn"_s), false, false,
                                                  [this, source, start] { start(saveOwnClientAndSignIn(source)); });
        m_formButton = button;
        form->add(onboardingRow(8, {m_clientIdField, m_clientSecretField, button}));
        form->add(guide(source));
        break;
    }
    }
    // Shared by the three forms and created empty. refresh(), the only caller, fills or hides it
    // right after this method returns.
    m_notice = onboardingText(QString(), {11, QFont::Normal, Theme::error(), Qt::AlignHCenter, 480});
    form->add(m_notice);
    m_form = form;
    m_layout->addWidget(m_form, 0, Qt::AlignHCenter);
}

bool OnboardingAccountsView::canSaveKey() const { return m_flow && !m_flow->isWaiting() && hasText(m_keyField); }

bool OnboardingAccountsView::canSaveOwnClient() const
{
    return m_flow && !m_flow->isWaiting() && hasText(m_clientIdField) && hasText(m_clientSecretField);
}

QString OnboardingAccountsView::originHint() const { return m_hint->isVisible() ? m_hint->text() : QString(); }

QString OnboardingAccountsView::errorNotice() const
{
    // isHidden() looks at the label alone, so a notice set before the page is on screen already
    // counts. isVisible(), as used in originHint(), is also false while a parent is hidden.
    return m_notice && !m_notice->isHidden() ? m_notice->text() : QString();
}

void OnboardingAccountsView::refresh()
{
    if (!m_flow || !m_settings)
        return;
    // Done before the loop over the tiles, so that newly built ones get their state in the same
    // pass.
    if (m_gridFlags != std::pair(m_settings->builtinWithings(), m_settings->builtinStrava()))
        buildGrid();
    const std::optional<QString> hint =
        LumoOriginHint::text(m_flow->lumoOrigin(), m_settings->messages().locale(),
                             [this](const QString& key, const Messages::Values& values) { return m_t(key, values); });
    setOnboardingText(m_hint, hint.value_or(QString()));
    m_hint->setVisible(hint.has_value());

    const bool waiting = m_flow->isWaiting();
    for (OnboardingAccountTile* tile : m_tiles) {
        const SourceID source = tile->account().source;
        // During a wait every tile is disabled, but only the others are dimmed: the one waited for
        // keeps full strength and shows the spinner. If the flow waits for something that is not
        // among the tiles, all are dimmed.
        const bool waitingHere = m_flow->waitingAccount() == source;
        tile->setEnabled(!waiting);
        tile->setState({m_settings->isConnected(source), m_selected == source, waitingHere, waiting && !waitingHere},
                       m_t(u"macos.onboarding.accounts.success"_s, {{u"name"_s, tile->account().name()}}));
    }
    // This may replace m_formButton and m_notice, so both are read only afterwards. A button
    // exists only with a built kind, which makes the dereference of m_builtKind below valid.
    rebuildForm();
    if (m_formButton) {
        switch (*m_builtKind) {
        case OnboardingAccountForm::signIn:
            m_formButton->setEnabled(!waiting);
            break;
        case OnboardingAccountForm::key:
            m_formButton->setEnabled(canSaveKey());
            break;
        case OnboardingAccountForm::ownClient:
            m_formButton->setEnabled(canSaveOwnClient());
            break;
        }
    }
    if (m_notice) {
        // Only errors are shown, and none during a wait, so the message of the last attempt does
        // not stand beside a running one.
        const bool shows = m_settings->notice() && m_settings->noticeIsError() && !waiting;
        setOnboardingText(m_notice, shows ? *m_settings->notice() : QString());
        m_notice->setVisible(shows);
    }
}

// Works on its arguments and on no member, because it is called after an await, when the page may
// be gone.
void OnboardingAccountsView::finish(const Self& self, const Flow& flow, const Store& settings)
{
    if (!flow || !settings)
        return;
    // finishWaiting() comes first in the condition, so the flow leaves its waiting state even
    // without a page. onSuccess runs only if it returned true and the page still exists.
    if (flow->finishWaiting(OnboardingStatus::fromSettings(*settings)) && self && self->m_onSuccess)
        self->m_onSuccess(OnboardingSource::accounts);
}

QCoro::Task<> OnboardingAccountsView::signIn(SourceID source)
{
    const Self self(this);
    const Flow flow = m_flow;
    const Store settings = m_settings;
    // Tested here although the button is disabled during a wait, since the task could be started
    // by another path. beginWaiting() comes before the first await, so a second call already sees
    // the flow waiting.
    if (!flow || !settings || flow->isWaiting())
        co_return;
    flow->beginWaiting(OnboardingSource::accounts, source);
    co_await settings->connect(source);
    finish(self, flow, settings);
}

QCoro::Task<> OnboardingAccountsView::saveKey(SourceID source)
{
    const Self self(this);
    const Flow flow = m_flow;
    const Store settings = m_settings;
    // canSaveKey() also guarantees that m_keyField is not null when its text is read below.
    if (!flow || !settings || !canSaveKey())
        co_return;
    flow->beginWaiting(OnboardingSource::accounts, source);
    // Handed over exactly as typed.
    const bool accepted = co_await settings->saveKey(source, m_keyField->text());
    // The field is looked up again through self, as the form may have been dropped or rebuilt
    // during the await. A refused key stays in place to be corrected.
    if (accepted && self && self->m_keyField)
        self->m_keyField->setText(QString());
    finish(self, flow, settings);
}

QCoro::Task<> OnboardingAccountsView::saveOwnClientAndSignIn(SourceID source)
{
    const Self self(this);
    const Flow flow = m_flow;
    const Store settings = m_settings;
    if (!flow || !settings || !canSaveOwnClient())
        co_return;
    flow->beginWaiting(OnboardingSource::accounts, source);
    const bool accepted =
        co_await settings->saveOwnClient(source, m_clientIdField->text(), m_clientSecretField->text());
    if (accepted && self) {
        // Each field is tested on its own: saving can change the kind of form, which leaves these
        // pointers null.
        for (OnboardingField* field : {self->m_clientIdField, self->m_clientSecretField})
            if (field)
                field->setText(QString());
    }
    // The sign-in depends on what the store now holds, not on the returned flag: it needs an own
    // client and no error notice. It does not need the page, so it goes ahead even if self is
    // gone. If it is skipped, finish() still ends the wait.
    if (settings && settings->hasOwnClient(source) && !settings->noticeIsError())
        co_await settings->connect(source);
    finish(self, flow, settings);
}

void OnboardingAccountsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs at each show and not just the first, so coming back to the page loads the data again.
    // The event handler itself does not wait for it.
    BramwickUI::startTask(loadOnShow());
}

QCoro::Task<> OnboardingAccountsView::loadOnShow()
{
    const Self self(this);
    const Flow flow = m_flow;
    const Store settings = m_settings;
    // The origin is loaded before the snapshot, one after the other. Neither result is used here:
    // the signals connected in the constructor bring changes to refresh().
    if (flow)
        co_await flow->loadLumoOrigin();
    // The page went away meanwhile: the reload is not wanted any more.
    if (self && settings)
        co_await settings->reloadSnapshot();
}

} // namespace DodiZavudiApp

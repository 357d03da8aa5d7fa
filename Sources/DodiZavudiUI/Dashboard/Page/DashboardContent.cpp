/*
 * Builds the dashboard window's content and works out, from the store's state, which view fills it
 * and which modal lies over it. Changes of the welcome state or the answer run refresh(), which
 * switches the stacked view and then calls refreshModal(). There the wanted modal is computed
 * afresh and compared with the one shown, so a modal is replaced only when the choice changes. The
 * same choice is part of the popup reset key, so opening or closing a modal also closes the info
 * popup. The page is created at the first refresh that has an answer and a hidden welcome, and is
 * kept afterwards.
 */
#include "DodiZavudiUI/Dashboard/Page/DashboardContent.h"

#include "BramwickUI/FirstControl.h"
#include "BramwickUI/Layout/BelowTheFold.h"
#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/StartTask.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Components/DashboardModal.h"
#include "DodiZavudiUI/Components/InfoPopupLayer.h"
#include "DodiZavudiUI/Dashboard/Cards/CompareDialog.h"
#include "DodiZavudiUI/Dashboard/Focus/ChartFocusOverlay.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/FlowLayout.h"
#include "DodiZavudiUI/Dashboard/Style/WindowDragArea.h"

#include <QApplication>
#include <QPainter>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace DodiZavudiUI {

using DodiZavudiKit::DashboardStore;
using DodiZavudiKit::WelcomeState;

// With the compare flag set, an answer present but no compare data in it, and a chart focus open,
// the result is the focus: a compare that cannot be shown falls through instead of blocking the
// other modal.
DashboardModalChoice DashboardModalChoice::resolve(bool compareOpen, WelcomeState welcome, bool hasView,
                                                   bool hasCompare, bool hostShowsFocus,
                                                   std::optional<DodiZavudiKit::ChartSectionID> focusOpen)
{
    const bool hidden = welcome == WelcomeState::hidden;
    if (compareOpen && hidden && hasView && hasCompare)
        return {Kind::compare, std::nullopt};
    // Neither modal appears until the welcome is hidden. The focus does not require an answer
    // here; chartSection() then hands the overlay an empty section.
    if (!hidden || hostShowsFocus || !focusOpen)
        return {};
    return {Kind::focus, focusOpen};
}

WindowSurface::WindowSurface(QWidget* content, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_strip = new WindowDragArea;
    m_strip->setFixedHeight(BramwickUI::wholePoints(DashboardContentStyle::dragStripHeight));
    layout->addWidget(m_strip);
    // The stretch gives the content all the height the fixed strip leaves, and the whole window
    // when the strip is hidden.
    layout->addWidget(content, 1);
}

bool WindowSurface::showsDragStrip() const
{
    const SurfaceHooksRef hooks = hooksOf(this);
    return !hooks || hooks->showsDragStrip;
}

// DashboardContent builds the surface without a parent, so hooks and palette are looked up when it
// is shown, by which time it sits in its window.
void WindowSurface::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_strip->setVisible(showsDragStrip());
    watchPalette(this, m_watch, [this] { followBackground(); });
    followBackground();
}

QBrush WindowSurface::background() const
{
    const SurfaceHooksRef hooks = hooksOf(this);
    return hooks && hooks->pageBackground ? *hooks->pageBackground : QBrush(paletteOf(this).bg);
}

// With this attribute Qt does not prepare the pixels behind the widget, so it may be set only
// while the brush covers them fully. A translucent brush would otherwise be blended over stale
// pixels. It must be worked out again whenever the palette changes.
void WindowSurface::followBackground() { setAttribute(Qt::WA_OpaquePaintEvent, background().isOpaque()); }

void WindowSurface::paintEvent(QPaintEvent* event)
{
    // The cards paint over most of the window; filling below them too costs as much as the cards.
    QPainter painter(this);
    // Pixels left out of the fill have to be painted by the cards themselves, since the surface
    // may be marked opaque and nothing else would renew them.
    const QBrush fill = background();
    for (const QRect& part : event->region() - regionCoveredByCards(this))
        painter.fillRect(part, fill);
}

namespace {

using Style = DashboardContentStyle;

// The button has no parent yet; the layout it is added to gives it one.
DashboardButton* outlineButton(const QString& title, std::function<void()> action)
{
    auto* button = new DashboardButton(ButtonLabel::of(title), OutlineButtonStyle{}, std::move(action));
    button->setPointingHand(true);
    button->ringActivating(OutlineButtonStyle::focusRingShape(), DashboardFocusRingStyle::outlineButton);
    return button;
}

} // namespace

OnboardingPlaceholder::OnboardingPlaceholder(DashboardStore& store, std::function<void()> show, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(BramwickUI::wholePoints(Style::spacing));
    // This stretch and the one at the end share the spare height, which keeps the text and button
    // in the middle.
    layout->addStretch(1);
    auto* text = new DashboardText(store.text(QStringLiteral("macos.onboarding.placeholder.text")), Style::textSize,
                                              QFont::Normal, &DashboardPalette::muted);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addWidget(outlineButton(store.text(QStringLiteral("macos.onboarding.placeholder.button")), std::move(show)),
                                    0, Qt::AlignHCenter);
    layout->addStretch(1);
}

FirstLoadView::FirstLoadView(DashboardStore& store, QWidget* parent) : QWidget(parent), m_store(store)
{
    auto* layout = new QVBoxLayout(this);
    const int padding = BramwickUI::wholePoints(Style::firstLoadPadding);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(BramwickUI::wholePoints(Style::spacing));
    m_message = new DashboardText(QString(), Style::textSize, QFont::Normal, &DashboardPalette::muted);
    layout->addWidget(m_message);
    m_retry = outlineButton(store.text(QStringLiteral("macos.action.retry")),
                                       [this] { BramwickUI::startTask(m_store.retry()); });
    layout->addWidget(m_retry, 0, Qt::AlignLeft);
    layout->addStretch(1);
    connect(&store, &DashboardStore::loadErrorChanged, this, [this] { refresh(); });
    connect(&store, &DashboardStore::loadingChanged, this, [this] { refresh(); });
    connect(&store, &DashboardStore::messagesTableChanged, this, [this] { refresh(); });
    refresh();
}

// Runs for every change of the error, the loading state or the message table, and derives the
// whole view from the store, so the order of those signals does not matter.
void FirstLoadView::refresh()
{
    const std::optional<QString>& error = m_store.loadError();
    m_message->setText(error ? *error : m_store.text(QStringLiteral("health.loading")));
    m_message->setColorRole(error ? &DashboardPalette::danger : &DashboardPalette::muted);
    m_message->setSelectable(error.has_value());
    m_retry->setVisible(error.has_value());
    // If a retry starts while the old error is still set, the message and button stay in place and
    // the button is only disabled, which prevents a second retry during the load.
    m_retry->setControlEnabled(!m_store.loading());
    m_retry->setPointingHand(!m_store.loading());
}

DashboardContent::DashboardContent(DashboardStore& store, DashboardContentOptions options, QWidget* parent)
    : QWidget(parent), m_store(store), m_options(std::move(options))
{
    installDashboardPaletteRoot(this);
    auto* switcher = new QWidget;
    m_stack = new QStackedLayout(switcher);
    m_firstLoad = new FirstLoadView(store);
    m_stack->addWidget(m_firstLoad);
    // The placeholder exists only when the host can open the onboarding. Without it, refresh()
    // falls back to the first-load view.
    if (m_options.showOnboarding) {
        m_onboarding = new OnboardingPlaceholder(store, m_options.showOnboarding);
        m_stack->addWidget(m_onboarding);
    }
    m_surface = new WindowSurface(switcher);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_surface);

    connect(&store, &DashboardStore::welcomeChanged, this, [this] { refresh(); });
    connect(&store, &DashboardStore::viewChanged, this, [this] { refresh(); });
    connect(&store, &DashboardStore::editingLayoutChanged, this, [this] {
        // Editing the layout closes the compare dialog; leaving it reopens nothing.
        if (m_store.editingLayout())
            setCompareOpen(false);
    });
    connect(&store.focus(), &DodiZavudiKit::ChartFocusStore::openChanged, this, [this] { refreshModal(); });
    connect(&store, &DashboardStore::daysChanged, this, [this] { resetPopupsWhenChanged(); });
    connect(&store, &DashboardStore::editingLayoutChanged, this, [this] { resetPopupsWhenChanged(); });
    // Above the page and the modals, so the one popup shows over both.
    m_popups = new InfoPopupLayer(this);
    // The key and the popup layer must be in place before the first refresh(), which compares
    // against the one and may raise the other. Starting from the current key keeps the set-up from
    // counting as a change.
    m_popupReset = popupResetKey();
    // The welcome signal is connected by now, so a change from this task reaches refresh(); the
    // direct call below shows the present state meanwhile.
    BramwickUI::startTask(store.evaluateWelcome());
    refresh();
}

// The options are updated even when there is no page yet, because refresh() builds the page from
// them. The title is therefore copied first and moved only in the last step.
void DashboardContent::setPage(std::optional<DodiZavudiKit::DashboardPageID> page, std::optional<QString> pageTitle)
{
    m_options.page = page;
    m_options.pageTitle = pageTitle;
    if (m_page)
        m_page->setPage(page, std::move(pageTitle));
}

void DashboardContent::openCompare() { setCompareOpen(true); }

// The flag records the wish, not the result. If the answer has no compare data yet, nothing opens
// now, but the flag stays set and the dialog appears when a later answer brings the data.
void DashboardContent::setCompareOpen(bool open)
{
    m_compareOpen = open;
    refreshModal();
}

DashboardModalChoice DashboardContent::modalChoice() const
{
    const auto& view = m_store.view();
    return DashboardModalChoice::resolve(m_compareOpen, m_store.welcome(), view.has_value(), view && view->compare,
                                         m_options.hostShowsFocus, m_store.focus().open());
}

// The key uses the modal choice rather than the compare flag, so asking for a dialog that cannot
// be shown closes no popup.
InfoPopupResetKey DashboardContent::popupResetKey() const
{
    const DashboardModalChoice choice = modalChoice();
    return {m_store.days(), m_store.editingLayout(), choice.kind == DashboardModalChoice::Kind::compare, choice.focus};
}

// refreshModal() comes here on every new answer, so the comparison is what lets a popup survive a
// plain reload. A change of period from 30 to 90 days, for example, gives a different key and
// closes it.
void DashboardContent::resetPopupsWhenChanged()
{
    const InfoPopupResetKey key = popupResetKey();
    if (key == m_popupReset)
        return;
    m_popupReset = key;
    m_popups->closeWhenChanged();
}

// Returns a copy, which stays valid when the store replaces its answer. The result is empty
// without an answer, for an unknown id, or when the section with that id is not a chart.
std::optional<DodiZavudiKit::ChartSection> DashboardContent::chartSection(DodiZavudiKit::ChartSectionID id) const
{
    if (const auto& view = m_store.view())
        for (const auto& candidate : view->sections)
            if (const auto* chart = candidate.as<DodiZavudiKit::ChartSection>(); chart && chart->id == id)
                return *chart;
    return std::nullopt;
}

QString DashboardContent::shownName() const
{
    QWidget* current = m_stack->currentWidget();
    if (current == m_page && m_page)
        return QStringLiteral("page");
    if (current == m_onboarding && m_onboarding)
        return QStringLiteral("onboarding");
    return QStringLiteral("firstLoad");
}

void DashboardContent::refresh()
{
    const auto& view = m_store.view();
    switch (m_store.welcome()) {
    case WelcomeState::unknown:
        m_stack->setCurrentWidget(m_firstLoad);
        break;
    case WelcomeState::shown:
        m_stack->setCurrentWidget(m_onboarding ? static_cast<QWidget*>(m_onboarding) : m_firstLoad);
        break;
    case WelcomeState::hidden:
        if (!view) {
            m_stack->setCurrentWidget(m_firstLoad);
            break;
        }
        // Built once. Its options are copied out of m_options, which stays complete for later use.
        if (!m_page) {
            DashboardPageOptions page{
                m_options.showSettings, [this] { openCompare(); }, m_options.onRefresh,   m_options.onConnectHealth,
                m_options.page,         m_options.pageTitle,       m_options.onSelectPage};
            m_page = new DashboardPage(m_store, std::move(page));
            m_stack->addWidget(m_page);
        }
        {
            // The first paint of a page in a shown window waits only for what it shows.
            const BramwickUI::BelowTheFold::Scope scope(window());
            // The answer goes in before the switch, so the page already has its content when it
            // becomes the current widget.
            m_page->setView(*view);
            m_stack->setCurrentWidget(m_page);
        }
        break;
    }
    // The welcome state and the answer both feed the modal choice, so it is checked again after
    // either changes.
    refreshModal();
}

void DashboardContent::refreshModal()
{
    resetPopupsWhenChanged();
    const DashboardModalChoice choice = modalChoice();
    // An unchanged choice keeps the open modal and whatever the user has entered in it when a new
    // answer arrives. If the modal object has gone while its choice still stands, the guarded
    // pointer is empty and it is built again. Moving from one focus section to another is a
    // different choice and replaces the overlay.
    if (choice == m_shownModal && (m_modal || choice.kind == DashboardModalChoice::Kind::none))
        return;
    m_shownModal = choice;
    // Hidden now, deleted later: the modal may be closing from a click inside it.
    if (m_modal) {
        m_modal->hide();
        m_modal->deleteLater();
        m_modal = nullptr;
    }
    // The compare choice is made only when the answer and its compare part exist, so both can be
    // dereferenced here.
    if (choice.kind == DashboardModalChoice::Kind::compare)
        m_modal = compareModal(m_store.view()->compare->dialog);
    else if (choice.kind == DashboardModalChoice::Kind::focus)
        m_modal = new ChartFocusOverlay(m_store, *choice.focus, chartSection(*choice.focus), this);
    // When one modal replaces another the surface is already disabled, so the remembered focus
    // stays the page's control and is not overwritten by one inside the old modal.
    const bool open = m_modal != nullptr;
    // Disabling the page moves the focus away: it goes back where it was when the modal closes.
    if (open && m_surface->isEnabled())
        m_focusBeforeModal = QApplication::focusWidget();
    // While a modal is open the page takes no clicks or keys.
    m_surface->setEnabled(!open);
    if (m_modal) {
        m_modal->show();
        // The chart focus puts the focus on its box itself, a turn later; else its first control.
        if (choice.kind == DashboardModalChoice::Kind::compare)
            m_modal->setFocus();
        // The modal is the timer's context, so the call is dropped if the modal is deleted first.
        // A widget is not its own ancestor, so focus resting on the box itself also moves on to
        // the first control.
        QTimer::singleShot(0, m_modal, [modal = m_modal.data()] {
            if (!modal->isAncestorOf(QApplication::focusWidget()))
                BramwickUI::focusFirstControl(modal);
        });
        // A new modal is added on top of its siblings, so the popup layer has to be lifted above
        // it again.
        m_popups->raise();
    } else if (QWidget* back = m_focusBeforeModal; back && back->isVisible() && back->isEnabled()) {
        // The surface was enabled again just above; before that, a control inside it would fail
        // the isEnabled() test. A control deleted meanwhile has emptied the pointer, and a hidden
        // one gets no focus.
        m_focusBeforeModal = nullptr;
        back->setFocus(Qt::OtherFocusReason);
    }
}

// Both ways out, dismissing the box and closing from the dialog, clear the compare flag, and
// refreshModal() then removes the modal. Neither deletes it directly.
DashboardModal* DashboardContent::compareModal(const DodiZavudiKit::DashboardCompare::Dialog& dialog)
{
    DashboardModalOptions options;
    options.width = Style::compareWidth;
    options.topInset = Style::compareTopInset;
    options.padding = Style::comparePadding;
    options.label = m_store.text(QStringLiteral("health.compare.title"));
    options.onDismiss = [this] { setCompareOpen(false); };
    // Each opening starts a new draft from the store's current compare, so an unfinished draft
    // goes away with its dialog.
    auto* content = new CompareDialog(m_store, dialog, DodiZavudiKit::CompareDraft(dialog, m_store.compare()),
                                      [this] { setCompareOpen(false); });
    return new DashboardModal(options, content, nullptr, this);
}

} // namespace DodiZavudiUI

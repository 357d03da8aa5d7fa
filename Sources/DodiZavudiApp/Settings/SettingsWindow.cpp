/*
 * Shows the settings content as one of four stacked states: a spinner, a failure text, the same
 * text with a retry button, or the pages. follow() picks the state from the CoreModel when its
 * state, load failure or stores change, and has buildPages() make the split view once the settings
 * store exists. Inside the split view the model is the link: a pick in the sidebar sets the
 * model's section, and the sidebar's selection follows the model's signal. New messages in the
 * store replace the whole split view.
 */
#include "DodiZavudiApp/Settings/SettingsWindow.h"

#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"
#include "DodiZavudiApp/Settings/SettingsDetail.h"
#include "DodiZavudiApp/Settings/WhatsNewCard.h"
#include "DodiZavudiApp/Settings/WhatsNewLaunch.h"
#include "DodiZavudiKit/Texts/FallbackTexts.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/FamilyControls.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Family/FamilySettingsWindow.h"
#include "BramwickUI/StartTask.h"
#include "Platform/BundleInfo.h"
#include "Platform/Defaults.h"

#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace DodiZavudiApp {

using DodiZavudiKit::FallbackKey;
using DodiZavudiKit::FallbackTexts;
using DodiZavudiUI::SettingsSection;
namespace Sections = DodiZavudiUI::SettingsSections;
namespace Groups = DodiZavudiUI::SettingsGroups;

namespace {

// The page surface behind the waiting states and the split.
class SettingsSurface : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        // The colour is looked up for this widget at each paint, so none is kept here that could
        // go stale.
        QPainter painter(this);
        painter.fillRect(rect(), BramwickUI::tokenColor(BramwickTokens::FamilyTokens::surface, this));
    }
};

// Equal stretches above and below hold the content in the middle. The layout makes the holder the
// content's parent; the holder itself has no parent until it is added to the stack.
QWidget* centred(QWidget* content)
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->addStretch(1);
    layout->addWidget(content, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return holder;
}

// The sidebar of the four groups beside the page of the selected section, under the release notes
// while there are unseen ones.
class SettingsSplitView : public QWidget {
public:
    SettingsSplitView(CoreModel& model, DodiZavudiKit::SettingsStore& store, std::function<void()> showSetup,
                      const SettingsWindow::Options& options)
        : m_model(model)
    {
        QList<BramwickUI::FamilySettingsGroup<SettingsSection>> groups;
        for (const DodiZavudiUI::SettingsGroup group : Groups::allCases()) {
            // A group without a title key hands on no title at all, rather than an empty text.
            const std::optional<QString> key = Groups::titleKey(group);
            groups.append({Groups::rawValue(group), key ? std::optional(store.text(*key)) : std::nullopt,
                           Groups::sections(group)});
        }
        // A section's raw value serves as its tag in the sidebar. It must turn back into the
        // section through fromRawValue(), or the pick below is ignored.
        m_sidebar = BramwickUI::familySettingsSidebarList<SettingsSection>(
            groups, [](const SettingsSection& section) { return Sections::rawValue(section); },
            [&store](const SettingsSection& section) { return store.text(Sections::titleKey(section)); },
            [](const SettingsSection& section) { return Sections::symbol(section); });
        m_sidebar->setSelection(Sections::rawValue(model.settingsSection()));
        connect(m_sidebar, &BramwickUI::FamilySidebarList::picked, this, [this](const QString& tag) {
            if (const auto section = Sections::fromRawValue(tag))
                m_model.setSettingsSection(*section);
        });
        // Moves the selection also when the section was changed elsewhere, such as by
        // SettingsWindowController::show().
        connect(&model, &CoreModel::settingsSectionChanged, this,
                [this] { m_sidebar->setSelection(Sections::rawValue(m_model.settingsSection())); });

        auto* column = new QWidget;
        m_column = new QVBoxLayout(column);
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->setSpacing(0);
        m_detail = new SettingsDetail({model, store, options.updates, std::move(showSetup), options.hooks,
                                       options.defaults, options.launchAtLogin},
                                      options.makers);
        m_column->addWidget(m_detail, 1);
        // Null options become the standard defaults and the main bundle here. The pointers are
        // kept in the callback below, so objects given in the options must outlive this view.
        Platform::Defaults* defaults = options.defaults ? options.defaults : &Platform::Defaults::standard();
        const Platform::BundleInfo* bundle = options.bundle ? options.bundle : &Platform::BundleInfo::main();
        m_dismiss = [this, defaults, bundle] {
            m_model.setWhatsNew(std::nullopt);
            WhatsNewLaunch::markSeen(*defaults, *bundle);
        };
        m_store = &store;
        // Shows an entry that was set before this view existed. The call reads m_column, m_store
        // and m_dismiss, so all three have to be set by now.
        followWhatsNew();
        connect(&model, &CoreModel::whatsNewChanged, this, &SettingsSplitView::followWhatsNew);

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(
            new BramwickUI::FamilySettingsSplit(BramwickUI::FamilySettingsMetrics::minimum, m_sidebar, column));
    }

    SettingsDetail* detail() const { return m_detail; }
    QWidget* sidebar() const { return m_sidebar; }

private:
    void followWhatsNew()
    {
        delete m_card;
        m_card = nullptr;
        if (const auto& entry = m_model.whatsNew()) {
            m_card = new WhatsNewCard(*entry, *m_store, m_dismiss);
            // Index 0 puts the card above the page, which was added first. The page has stretch 1
            // and the card 0, so the page takes the height that is left.
            m_column->insertWidget(0, m_card);
        }
    }

    CoreModel& m_model;
    DodiZavudiKit::SettingsStore* m_store = nullptr;
    BramwickUI::FamilySidebarList* m_sidebar;
    QVBoxLayout* m_column;
    SettingsDetail* m_detail;
    WhatsNewCard* m_card = nullptr;
    std::function<void()> m_dismiss;
};

} // namespace

// The three states without pages are made here and kept for the window's whole life. The pages
// need the settings store, so they are left to follow().
SettingsWindow::SettingsWindow(CoreModel& model, std::function<void()> showSetup, Options options, QWidget* parent)
    : QWidget(parent), m_model(model), m_showSetup(std::move(showSetup)), m_options(std::move(options))
{
    auto* surface = new SettingsSurface;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(surface);
    m_states = new QStackedLayout(surface);

    auto* spinner = new DodiZavudiUI::BusySpinner;
    spinner->setFixedSize(24, 24);
    m_waiting = centred(spinner);
    m_failedText = new SettingsLabel(QString(), 13, QFont::Normal, SettingsLabel::primary());
    m_failed = centred(m_failedText);
    auto* retryBox = new QWidget;
    auto* retryStack = new QVBoxLayout(retryBox);
    retryStack->setSpacing(12);
    m_retryText = new SettingsLabel(QString(), 13, QFont::Normal, SettingsLabel::primary());
    retryStack->addWidget(m_retryText, 0, Qt::AlignHCenter);
    m_retryButton = new BramwickUI::CapsuleButtonStyle(QString());
    retryStack->addWidget(m_retryButton, 0, Qt::AlignHCenter);
    // The click only starts the load; which state is shown next is left to follow().
    connect(m_retryButton, &BramwickUI::ClickableControl::clicked, this,
            [this] { BramwickUI::startTask(m_model.retryLoad()); });
    m_retry = centred(retryBox);
    for (QWidget* state : {m_waiting, m_failed, m_retry})
        m_states->addWidget(state);

    // The braced list compiles because the three signals have the same type. Each one leads to a
    // full new reading of the model, so follow() need not know which of them came.
    for (auto changed : {&CoreModel::stateChanged, &CoreModel::loadFailedChanged, &CoreModel::storesMade})
        connect(&model, changed, this, &SettingsWindow::follow);
    // Once the store exists the title is that of the selected section, so a change of section is
    // passed on as a change of title.
    connect(&model, &CoreModel::settingsSectionChanged, this, &SettingsWindow::titleChanged);
    // Signals report later changes only, so the present state is read once here. This also fills
    // the labels made with empty text, and builds the pages at once if the store is already there.
    follow();
}

// Works from the cached app locale and the preferred languages, because it is needed while there
// is no store to ask.
QString SettingsWindow::fallbackLanguage() const
{
    return FallbackTexts::language(m_model.launchCache().appLocale(), m_model.preferredLanguages());
}

QString SettingsWindow::waitingText() const
{
    return FallbackTexts::textWithApp(FallbackKey::coreFailed, fallbackLanguage(), m_model.appName());
}

void SettingsWindow::follow()
{
    const Mode before = m_mode;
    // The order decides when several conditions hold: a store wins over any failure, and a failed
    // core state wins over a failed load. With both failures set and no store, the text appears
    // without the retry button.
    if (m_model.settings())
        m_mode = Mode::pages;
    else if (m_model.state().kind == DodiZavudiKit::CoreState::Kind::Failed)
        m_mode = Mode::failed;
    else if (m_model.loadFailed())
        m_mode = Mode::retry;
    else
        m_mode = Mode::waiting;

    // Before the core's texts exist, the built-in ones speak.
    m_failedText->setText(waitingText());
    m_retryText->setText(waitingText());
    m_retryButton->setTitle(FallbackTexts::textWithApp(FallbackKey::retry, fallbackLanguage(), m_model.appName()));

    // The pages must exist before setCurrentWidget() below uses them. Later calls find m_pages set
    // and keep the same split view.
    if (m_mode == Mode::pages && !m_pages)
        buildPages();
    m_states->setCurrentWidget(m_mode == Mode::pages    ? m_pages.data()
                               : m_mode == Mode::failed ? m_failed
                               : m_mode == Mode::retry  ? m_retry
                                                        : m_waiting);
    // Going from waiting to pages turns the title from the app's name into the section's; a call
    // that ends in the same mode reports nothing.
    if (before != m_mode)
        Q_EMIT titleChanged();
}

void SettingsWindow::buildPages()
{
    // The store is dereferenced unchecked, so this may run only while the model has one. follow()
    // checks for it before the first call.
    DodiZavudiKit::SettingsStore& store = *m_model.settings();
    if (m_pages) {
        // On a rebuild the old view leaves the stack now but is deleted later from the event loop,
        // because this call comes from a connection that has that very view as its context.
        m_states->removeWidget(m_pages);
        m_pages->deleteLater();
    }
    // m_showSetup is copied and not moved, since the next rebuild needs it again.
    m_pages = new SettingsSplitView(m_model, store, m_showSetup, m_options);
    m_states->addWidget(m_pages);
    m_states->setCurrentWidget(m_pages);
    // A new language makes the sidebar and the page again in its texts.
    connect(&store, &DodiZavudiKit::SettingsStore::messagesChanged, m_pages, [this] {
        buildPages();
        Q_EMIT titleChanged();
    });
}

// The cast holds because buildPages() alone sets m_pages, and to a SettingsSplitView. A rebuild
// replaces the view, so callers should ask again rather than keep the pointer.
SettingsDetail* SettingsWindow::detail() const
{
    return m_pages ? static_cast<SettingsSplitView*>(m_pages.data())->detail() : nullptr;
}

QWidget* SettingsWindow::sidebar() const
{
    return m_pages ? static_cast<SettingsSplitView*>(m_pages.data())->sidebar() : nullptr;
}

QString SettingsWindow::title() const
{
    // Asks the model for the store instead of looking at m_mode, so the answer does not depend on
    // follow() having run.
    if (DodiZavudiKit::SettingsStore* store = m_model.settings())
        return store->text(Sections::titleKey(m_model.settingsSection()));
    return m_model.appName();
}

} // namespace DodiZavudiApp

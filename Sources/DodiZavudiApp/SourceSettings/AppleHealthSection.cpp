/*
 * Lays out the Apple Health settings page: the inbox folder, the import state, the reread button
 * and a help section with an expandable shortcut guide. The constructor builds the sections in the
 * order they appear and then connects the buttons, each of which starts a task in the store.
 * refresh carries the store's folder text and button states to the page. The guide is built apart
 * from the rest, by a function handed to a GuideSlot, because its steps and sample come from the
 * store as values that may be absent.
 */
#include "DodiZavudiApp/SourceSettings/AppleHealthSection.h"

#include "DodiZavudiApp/Settings/Components/CopyButton.h"
#include "DodiZavudiApp/Settings/Components/HelpLink.h"
#include "DodiZavudiApp/Settings/Components/NoteText.h"
#include "DodiZavudiApp/Settings/Components/NumberedSteps.h"
#include "DodiZavudiApp/Settings/Components/SettingsFormSection.h"
#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"
#include "DodiZavudiApp/SourceSettings/CodeBox.h"
#include "DodiZavudiApp/SourceSettings/GuideSlot.h"
#include "DodiZavudiApp/SourceSettings/ImportStateSection.h"
#include "DodiZavudiApp/SourceSettings/SourceHelpLinks.h"
#include "DodiZavudiApp/SourceSettings/SourcePageParts.h"

#include "DodiZavudiKit/Settings/SettingsStore.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Controls/Disclosure.h"

#include <QVBoxLayout>

namespace DodiZavudiApp {

using namespace SourcePageParts;
using BramwickUI::CapsuleKind;
using DodiZavudiKit::SettingsStore;

// The folder label is created empty and filled in refresh. The import state is a member of its own
// because it is a whole section that gets the store directly, so refresh leaves it alone.
AppleHealthSection::AppleHealthSection(SettingsStore& store, QWidget* parent)
    : SettingsPage(store, parent), m_folder(plainText(QString(), true)),
      m_iCloud(button(store.text(QStringLiteral("health.help.apple.icloud")), CapsuleKind::primary, "iCloudInbox")),
               m_choose(button(store.text(QStringLiteral("health.settings.chooseFolder")), CapsuleKind::secondary,
                                          "chooseFolder")),
                        m_reread(button(store.text(QStringLiteral("health.inbox.reread")), CapsuleKind::secondary,
                                                   "reread")),
                                 m_importState(new ImportStateSection(store, this))
{
    auto* folder = new SettingsFormSection;
    folder->addRow(m_folder);
    folder->addRow(row({m_iCloud, m_choose, nullptr}));
    addSection(folder);
    addSection(m_importState);

    auto* reread = new SettingsFormSection;
    reread->addRow(row({m_reread, nullptr}));
    reread->addRow(new NoteText(store.text(QStringLiteral("health.inbox.rereadNote"))));
    addSection(reread);
    // helpSection also sets m_shortcut, so it has to run here, before shortcutExpanded can be
    // asked.
    addSection(helpSection());

    startsOnClick(m_iCloud, [&store] { return store.useICloudInbox(); });
    startsOnClick(m_choose, [&store] { return store.pickInboxFolder(); });
    // The store checks again when the task runs, so a press queued behind a change does nothing.
    startsOnClick(m_reread, [&store] { return store.rereadInbox(); });
    follow(store, this, [this] { refresh(); });
}

// Reads the state from the disclosure's header, so there is no second copy that could fall out of
// step with what the user sees.
bool AppleHealthSection::shortcutExpanded() const { return m_shortcut->header()->isOpen(); }

// Builds the help section from top to bottom: the general note, three export steps, the shortcut
// disclosure and the link to the guide. Apart from the guide in its slot, the texts are fixed once
// this has run.
QWidget* AppleHealthSection::helpSection()
{
    const SettingsStore& store = this->store();
    auto* help = SettingsFormSection::titled(store.text(QStringLiteral("health.help.title")));
    help->addRow(new NoteText(store.text(QStringLiteral("health.help.apple.body"))));
    help->addRow(new SettingsLabel(store.text(QStringLiteral("health.help.apple.exportTitle")), 12, QFont::DemiBold,
                                              SettingsLabel::primary()));
    help->addRow(new NumberedSteps(numberedTexts(store, QStringLiteral("health.help.apple.export"), 3)));

    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 4, 0, 0);
    stack->setSpacing(8);
    stack->addWidget(new NoteText(store.text(QStringLiteral("health.help.apple.shortcutNote"))));
    // The slot gets a function, not a finished widget, so the guide can be built from what the
    // store holds when it is called. The function holds this page, so it must not be called after
    // the page is gone.
    stack->addWidget(new GuideSlot(this->store(), [this] { return shortcutGuide(); }));
    followsWidth(content);
    m_shortcut =
        disclosure(store.text(QStringLiteral("health.help.apple.shortcutTitle")), content, false, "shortcutDisclosure");
    help->addRow(m_shortcut);

    help->addRow(row({new HelpLink(
        this->store(), store.text(QStringLiteral("health.help.apple.link")), SourceHelpLinks::appleShortcutsGuide()),
        nullptr}));
    return help;
}

// Builds a new guide widget on each call from the store's current steps and sample. Either part is
// left out when the store has none; with neither, the result is an empty widget, not null.
QWidget* AppleHealthSection::shortcutGuide()
{
    auto* guide = new QWidget;
    auto* stack = new QVBoxLayout(guide);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    SettingsStore& store = this->store();
    const QStringList steps = store.appleShortcutSteps();
    if (!steps.isEmpty())
        stack->addWidget(new NumberedSteps(steps));
    // Only a missing sample leaves out the box and its copy button; a sample that is present but
    // empty would still show both.
    if (const std::optional<QString> sample = store.appleShortcutSample()) {
        stack->addWidget(new SettingsLabel(store.text(QStringLiteral("health.help.apple.sample")), 12, QFont::Normal,
                                                      SettingsLabel::primary()));
        auto* box = new CodeBox(12, {BramwickTokens::FamilyTokens::text, 0.05});
        box->setObjectName(QStringLiteral("sample"));
        box->setText(*sample);
        stack->addWidget(box);
        // The button copies the same text the box shows, as both are given this one sample. A
        // later change in the store reaches them only through a newly built guide.
        stack->addWidget(row({new CopyButton(
            store, store.text(QStringLiteral("health.help.copy")), *sample, SettingsStore::appleSampleCopyKey),
            nullptr}));
    }
    followsWidth(guide);
    return guide;
}

// Sets everything on the page that depends on the store's state, apart from the import section and
// the guide. Calling it again with nothing changed has no further effect.
void AppleHealthSection::refresh()
{
    SettingsStore& store = this->store();
    m_folder->setText(store.inboxFolderText());
    m_iCloud->setEnabled(!store.isBusy());
    m_choose->setEnabled(!store.isBusy());
    // Rereading has a condition of its own in the store, so this button can be off while the two
    // folder buttons are on.
    m_reread->setEnabled(store.canRereadInbox());
}

} // namespace DodiZavudiApp

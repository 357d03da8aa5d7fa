/*
 * Builds the family's status, app and help menus and checks their entries as a list of titles,
 * then exercises what hangs on them: the update entry that is refreshed on opening, the feedback
 * mail, the telling apart of tray icon clicks and the awaited quit question. The menus are not
 * popped up; tests read their actions and emit aboutToShow themselves.
 */
#include "BramwickUI/Family/FamilyMenus.h"
#include "KitTestSupport.h"
#include "Platform/BundleInfo.h"
#include "Platform/Workspace.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTimer>

#include <memory>

using namespace BramwickUI;

namespace {

class FamilyMenusTest : public KitTest::KitFixture {
protected:
    // Separators become dashes, so their places are compared too. Hidden actions are listed like
    // the rest: an entry missing from the result was never added or has been removed.
    static QStringList titles(const QMenu* menu)
    {
        QStringList list;
        for (const QAction* item : menu->actions())
            list.append(item->isSeparator() ? QStringLiteral("—") : item->text());
        return list;
    }

    FamilyUpdateMenuState state{true, true, false};
    // Reads `state` at each call, so a test changes the field and the menu sees the new value the
    // next time it asks.
    FamilyUpdateState update = [this] { return state; };
};

TEST_F(FamilyMenusTest, TheStatusMenuStartsWithTheHeadAndEndsWithTheFixedTail)
{
    const FamilyMenuStrings german = FamilyMenuStrings::german();
    std::unique_ptr<QMenu> plain(FamilyStatusMenu::standard(QStringLiteral("Lumo"), update, german, {}, {}, {}, {}));
    EXPECT_EQ(titles(plain.get()),
              QStringList({"Lumo öffnen", "—", "Einstellungen …", "Nach Updates suchen …", "—", "Lumo beenden"}));

    auto* head = new QAction(QStringLiteral("Synchronisieren"));
    // Changed before the second menu is built: the update entry is then left out entirely, whereas
    // the app menu in the next test, already built, hides it.
    state.isConfigured = false;
    std::unique_ptr<QMenu> withHead(
        FamilyStatusMenu::standard(QStringLiteral("Lumo"), update, german, {head}, {}, {}, {}));
    EXPECT_EQ(titles(withHead.get()),
              QStringList({"Synchronisieren", "—", "Lumo öffnen", "—", "Einstellungen …", "—", "Lumo beenden"}))
        << "no update entry without an updater";
}

TEST_F(FamilyMenusTest, TheUpdateEntryFollowsTheStateEachTimeTheMenuOpens)
{
    const FamilyMenuStrings german = FamilyMenuStrings::german();
    int checks = 0;
    std::unique_ptr<QMenu> menu(
        FamilyAppMenu::appMenu(QStringLiteral("Lumo"), update, german, {}, {}, [&] { ++checks; }));
    // The same action is followed through the whole test; a refresh that replaced it would leave
    // this pointer behind.
    QAction* entry = menu->findChild<QAction*>(FamilyStatusMenu::updateItemID);
    ASSERT_TRUE(entry);
    EXPECT_EQ(titles(menu.get()).first(), QStringLiteral("Über Lumo"));

    state = {true, false, true};
    Q_EMIT menu->aboutToShow();
    EXPECT_EQ(entry->text(), QStringLiteral("Update verfügbar …"));
    EXPECT_TRUE(entry->font().bold());
    EXPECT_FALSE(entry->icon().isNull());
    EXPECT_FALSE(entry->isEnabled()) << "visible but disabled while no check may start";

    state = {false, true, false};
    Q_EMIT menu->aboutToShow();
    EXPECT_FALSE(entry->isVisible()) << "hidden, not removed";
    // Back to the starting values: the text and icon of the update notice must be undone by the
    // refresh.
    state = {true, true, false};
    Q_EMIT menu->aboutToShow();
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->text(), QStringLiteral("Nach Updates suchen …"));
    EXPECT_TRUE(entry->icon().isNull());
    // A disabled action ignores trigger(), so this has to come while a check may start.
    entry->trigger();
    EXPECT_EQ(checks, 1);

    FamilyAppMenu::refreshUpdateItem(menu.get(), {true, true, true}, german);
    EXPECT_EQ(entry->text(), QStringLiteral("Update verfügbar …"));
}

TEST_F(FamilyMenusTest, TheHelpMenuHoldsOnlyWhatIsGiven)
{
    const FamilyMenuStrings german = FamilyMenuStrings::german();
    // With neither a help address nor a feedback action there is no menu at all, so a caller must
    // expect null.
    EXPECT_EQ(FamilyAppMenu::helpMenu(QStringLiteral("Lumo"), german, std::nullopt, {}), nullptr);
    std::unique_ptr<QMenu> feedbackOnly(FamilyAppMenu::helpMenu(QStringLiteral("Lumo"), german, std::nullopt, [] {}));
    EXPECT_EQ(titles(feedbackOnly.get()), QStringList({"Rückmeldung senden …"}));
    std::unique_ptr<QMenu> both(
        FamilyAppMenu::helpMenu(QStringLiteral("Lumo"), german, QUrl("https://example.org"), [] {}));
    EXPECT_EQ(titles(both.get()), QStringList({"Lumo-Hilfe", "Rückmeldung senden …"}));
}

TEST_F(FamilyMenusTest, TheFeedbackBodyNamesTheRunningSystemAndTheMailGoesOnlyToTheFeedbackAddress)
{
    // System, version and locale are passed in, which keeps the text the same on each machine. The
    // empty lines at the start leave room above the rule for the writer's words.
    const QString body = FamilyAppMenu::feedbackBody(QStringLiteral("Lumo"),
        QStringLiteral("2.1"), QStringLiteral("Debian GNU/Linux 12"),
                                              QStringLiteral("x86_64"), QLocale(QLocale::German, QLocale::Switzerland));
    EXPECT_EQ(body,
              QStringLiteral("\n\n---\nVersion: Lumo 2.1\nSystem: Debian GNU/Linux 12\nArch: x86_64\nLocale: de_CH"));

    // Holds with or without an address configured for the test build: no address, no mail.
    EXPECT_TRUE(FamilyAppMenu::feedbackMail(
        QStringLiteral("Lumo"), QStringLiteral("2.1"), QStringLiteral("%@ %@"), QLocale()).isEmpty() ==
                                               FamilyAppMenu::feedbackAddress().isEmpty());

    // Replaces the process-wide bundle info with a copy that has an address. The checks up to the
    // reset do not end the test on failure, so the reset is reached and later tests do not see
    // this address.
    auto info = Platform::BundleInfo::main().infoDictionary();
    info.insert(QStringLiteral("BramwickFeedbackAddress"), QStringLiteral("rueckmeldung@example.org"));
    Platform::BundleInfo::setMainForTesting(Platform::BundleInfo(info, QString(), QString()));
    const QUrl mail = FamilyAppMenu::feedbackMail(
        QStringLiteral("Lumo"), QStringLiteral("2.1"), FamilyMenuStrings::german().feedbackSubject, QLocale());
    EXPECT_TRUE(mail.toString(QUrl::FullyEncoded)
                    .startsWith(QStringLiteral("mailto:rueckmeldung@example.org?subject=Lumo%202.1%3A%20R%C3%BCckmeldung&body=%0A%0A---%0A")))
                << mail.toString(QUrl::FullyEncoded).toStdString();
    EXPECT_FALSE(FamilyAppMenu::openFeedbackMail(QUrl(QStringLiteral("mailto:someone@else.org"))));
    Platform::BundleInfo::setMainForTesting(std::nullopt);
}

TEST_F(FamilyMenusTest, SecondaryClicksAreRightClicksAndControlClicks)
{
    struct Case {
        QEvent::Type type;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        bool secondary;
    };
    // The event type counts too: a right double click and a key pressed with Control are not
    // secondary.
    const Case cases[] = {
        {QEvent::MouseButtonPress, Qt::RightButton, Qt::NoModifier, true},
        {QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoModifier, true},
        {QEvent::MouseButtonPress, Qt::LeftButton, Qt::ControlModifier, true},
        {QEvent::MouseButtonRelease, Qt::LeftButton, Qt::ControlModifier, true},
        {QEvent::MouseButtonPress, Qt::LeftButton, Qt::NoModifier, false},
        {QEvent::MouseButtonDblClick, Qt::RightButton, Qt::NoModifier, false},
        {QEvent::KeyPress, Qt::NoButton, Qt::ControlModifier, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FamilyStatusItemClicks::isSecondary(c.type, c.button, c.modifiers), c.secondary) << int(c.type);

    int lefts = 0;
    int menus = 0;
    auto* item = new QSystemTrayIcon;
    FamilyStatusItemClicks clicks(
        item, [&] { ++lefts; },
        [&] {
            ++menus;
            return new QMenu;
        });
    clicks.clicked(false);
    clicks.clicked(true);
    EXPECT_EQ(lefts, 1);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(item->contextMenu(), nullptr) << "the item keeps no menu";
}

TEST_F(FamilyMenusTest, ConfirmQuitIsAwaitedAndTrueOnlyForTheQuitButton)
{
    for (bool quitting : {true, false}) {
        std::optional<bool> answer;
        // Captures nothing and takes `answer` as a parameter, so the suspended coroutine does not
        // lean on the temporary lambda. It runs at once up to the open question and then returns
        // here.
        auto asking = [](std::optional<bool>& out) -> QCoro::Task<> {
            out = co_await FamilyAppMenu::confirmQuit(
                QStringLiteral("Lumo"), QStringLiteral("Die Synchronisation läuft."), FamilyMenuStrings::german());
        }(answer);
        EXPECT_FALSE(answer) << "the question is open, nothing blocks";
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text(), QStringLiteral("Lumo wirklich beenden?"));
        const QList<QAbstractButton*> buttons = box->buttons();
        QAbstractButton* pick = nullptr;
        for (QAbstractButton* button : buttons) {
            if (button->text() == (quitting ? QStringLiteral("Lumo beenden") : QStringLiteral("Abbrechen")))
                pick = button;
        }
        ASSERT_TRUE(pick);
        QSignalSpy finished(box, &QDialog::finished);
        pick->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(finished.count(), 1);
        // An empty optional equals neither true nor false, so this also shows that the coroutine
        // has resumed, on cancelling as well.
        EXPECT_EQ(answer, quitting);
    }
}

} // namespace

/*
 * Drives the settings host through real Qt message boxes and file dialogs, and through a workspace
 * and a pasteboard that record what they are given. The dialogs are answered asynchronously: a
 * test starts the task with track(), finds the shown window, acts on it as a user would and waits
 * until the task is done. Only then may it read the result. In the loops, settle() runs before the
 * next dialog is opened.
 */
#include "SettingsViewFixture.h"

#include "DodiZavudiApp/AppSettingsHost.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "TestSupport/AccessibleLookup.h"
#include "TestSupport/RunTask.h"

using namespace DodiZavudiApp;
using namespace Qt::StringLiterals;

namespace {

class AppSettingsHostTest : public SettingsViewTest {
protected:
    AppSettingsHostTest()
    {
        // The label function puts a mark before its key, so a test can find the confirming button
        // by text and see that the key went through the lookup.
        settingsHost.confirmLabels = [] {
            return std::optional(
                std::pair{AppSettingsHost::Label([](const QString& key) -> QString { return u"label of "_s + key; }),
                          u"Cancel"_s});
        };
    }

    // Compares the whole text. The result is null when no button has it, and also when the one
    // found is not a QPushButton.
    QPushButton* button(QMessageBox* box, const QString& title)
    {
        for (QAbstractButton* candidate : box->buttons())
            if (candidate->text() == title)
                return qobject_cast<QPushButton*>(candidate);
        return nullptr;
    }

    // As a member of the derived class it is built after the inherited workspace and pasteboard,
    // and destroyed before them.
    AppSettingsHost settingsHost{workspace, pasteboard};
};

TEST_F(AppSettingsHostTest, ConfirmAnswersOnlyTheConfirmingButtonAndKeepsReturnOffDestructiveOnes)
{
    struct Case {
        const char* name;
        bool destructive;
        std::optional<Qt::Key> key; // else a click on the confirming button
        bool confirmed;
    };
    // Return confirms a plain question but must not confirm a destructive one, which takes a
    // click. Escape declines both kinds.
    const QList<Case> cases{
        {"destructive, Return", true, Qt::Key_Return, false}, {"destructive, Escape", true, Qt::Key_Escape, false},
        {"destructive, click", true, std::nullopt, true},     {"plain, Return", false, Qt::Key_Return, true},
        {"plain, Escape", false, Qt::Key_Escape, false},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        const auto answer = track(
            settingsHost.confirm(u"Delete everything?"_s, u"health.settings.deleteAllButton"_s, item.destructive));
        ASSERT_TRUE(TestSupport::waitUntil([] { return TestSupport::shownWindow<QMessageBox>() != nullptr; }));
        QMessageBox* box = TestSupport::shownWindow<QMessageBox>();
        EXPECT_EQ(box->text(), "Delete everything?");
        // With plain text, markup in a message is shown as typed and not interpreted.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        QPushButton* confirming = button(box, u"label of health.settings.deleteAllButton"_s);
        ASSERT_TRUE(confirming);
        if (item.key) {
            // The key goes to the widget with the focus, as it would from a keyboard, because that
            // decides which button Return presses. The box itself is the fallback when nothing in
            // it has the focus.
            QWidget* focused = box->focusWidget() ? box->focusWidget() : box;
            QTest::keyClick(focused, *item.key);
        } else {
            confirming->click();
        }
        ASSERT_TRUE(TestSupport::waitUntil([&] { return answer.done(); }));
        EXPECT_EQ(answer.result(), item.confirmed);
        settle();
    }
}

TEST_F(AppSettingsHostTest, ConfirmWithoutTextsAsksNothing)
{
    settingsHost.confirmLabels = [] { return std::optional<std::pair<AppSettingsHost::Label, QString>>(); };
    const auto answer = track(settingsHost.confirm(u"Sure?"_s, u"k"_s, false));
    // There is no wait here: without labels the answer must be there at once, as false, and no box
    // may appear.
    ASSERT_TRUE(answer.done());
    EXPECT_FALSE(answer.result());
    EXPECT_EQ(TestSupport::shownWindow<QMessageBox>(), nullptr);
}

TEST_F(AppSettingsHostTest, FolderPanelOffersNewFoldersOnlyForAnExport)
{
    QTemporaryDir chosen;
    for (const QString& kind : {u"export"_s, u"inbox"_s, u"workouts"_s}) {
        SCOPED_TRACE(kind.toStdString());
        const auto picked = track(settingsHost.pickFolder(kind));
        // Looked up without waiting, so the panel has to be on screen by the time pickFolder()
        // first suspends.
        QFileDialog* panel = TestSupport::shownWindow<QFileDialog>();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->fileMode(), QFileDialog::Directory);
        // In a QFileDialog the ReadOnly option takes away the means to create folders, so it is
        // off for an export and on for the two kinds that read from an existing folder.
        EXPECT_EQ(panel->testOption(QFileDialog::ReadOnly), kind != u"export");
        panel->setDirectory(chosen.path());
        // accept() is protected in QFileDialog, so it is called by name through the meta object.
        QMetaObject::invokeMethod(panel, "accept");
        ASSERT_TRUE(TestSupport::waitUntil([&] { return picked.done(); }));
        EXPECT_EQ(picked.result(), chosen.path());
        settle();
    }
    // A rejected panel gives no value, which differs from an empty path.
    const auto cancelled = track(settingsHost.pickFolder(u"inbox"_s));
    ASSERT_TRUE(TestSupport::shownWindow<QFileDialog>());
    TestSupport::shownWindow<QFileDialog>()->reject();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return cancelled.done(); }));
    EXPECT_EQ(cancelled.result(), std::nullopt);
}

TEST_F(AppSettingsHostTest, OpensOnlyHttpsLinksAndHandsTheRestToTheDesktop)
{
    // The first two fail by their scheme and the third has no host, so only the last one reaches
    // the workspace.
    for (const char* link : {"http://example.com", "file:///etc/passwd", "https://", "https://example.com/help"})
        settingsHost.open(QUrl(QString::fromLatin1(link)));
    EXPECT_EQ(workspace.opened, QList<QUrl>{QUrl(u"https://example.com/help"_s)});

    settingsHost.copy(u"4711"_s);
    EXPECT_EQ(pasteboard.text(), "4711");
    settingsHost.reveal(u"/data/export"_s);
    EXPECT_EQ(workspace.revealed, QStringList{"/data/export"});
    // Makes the workspace refuse, and the host must report that refusal as false.
    workspace.trashes = false;
    const auto trashed = track(settingsHost.moveToTrash(u"/missing"_s));
    ASSERT_TRUE(trashed.done());
    EXPECT_FALSE(trashed.result());
    int relaunches = 0;
    settingsHost.relaunch = [&] { ++relaunches; };
    settingsHost.relaunchApp();
    EXPECT_EQ(relaunches, 1);
}

} // namespace

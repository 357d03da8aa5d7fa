/*
 * Shows the window for incoming files over a fake source and checks what the user sees and can do
 * in each phase. The tests change the source's status, texts or settings store, let the event loop
 * settle and then read the widgets, some of them found by object name. Closing the window has to
 * hide the status too, whichever way it is closed. Import progress comes in through the settings
 * store, apart from the status phase. The last test writes pictures of the states in light and
 * dark.
 */
#include "../../DodiZavudiKitTests/SettingsStoreTestFixture.h"

#include "DodiZavudiApp/Incoming/IncomingFileSource.h"
#include "DodiZavudiApp/Incoming/IncomingFileView.h"
#include "DodiZavudiApp/Incoming/IncomingFileWindowController.h"

#include "BramwickUI/Environment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "TestSupport/TestPaths.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>

using namespace DodiZavudiKit;
using DodiZavudiApp::IncomingFileSource;
using DodiZavudiApp::IncomingFileView;
using DodiZavudiApp::IncomingFileWindowController;
using Phase = IncomingFileStatus::Phase;
using namespace Qt::StringLiterals;

namespace {

// A source that starts without texts and without a settings store, so a test can bring in each of
// them later and see the open window follow the signal.
class FakeSource final : public IncomingFileSource {
public:
    IncomingFileStatus& status() override { return incoming; }
    const std::optional<Messages>& messages() const override { return texts; }
    SettingsStore* settings() const override { return store; }
    QString appName() const override { return u"Lumo"_s; }

    void loadTexts()
    {
        // The {app} placeholder is to be filled with appName, "Lumo" here.
        texts = Messages(u"en"_s, {{u"macos.settings.inboxAdd.busy"_s, u"{app} is adding the file…"_s},
                                   {u"macos.inboxAdd.chooseFolder"_s, u"Choose Folder…"_s},
                                   {u"macos.inboxAdd.ok"_s, u"Done"_s}});
        Q_EMIT messagesChanged();
    }
    void makeSettings(SettingsStore* made)
    {
        // The store has to be in place before the signal, since a receiver may ask for it at once.
        store = made;
        Q_EMIT settingsMade();
    }

    IncomingFileStatus incoming;
    std::optional<Messages> texts;
    SettingsStore* store = nullptr;
};

void settle()
{
    // Several turns, because handling one event can post the next. Deferred deletions are sent by
    // hand, as processEvents does not carry them out when the test itself runs outside an event
    // loop.
    for (int turn = 0; turn < 6; ++turn) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// The window over a fake source whose settings store is the fixture's.
class IncomingFileWindowTest : public SettingsStoreTest {
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<FakeSource>();
        // The controller takes ownership below; this plain pointer is good for as long as the
        // controller lives.
        source = owned.get();
        controller = std::make_unique<IncomingFileWindowController>(
            std::move(owned), [this] { chosenWhileOpen.append(controller->window()->isVisible()); });
    }

    QDialog* window() const { return controller->window(); }
    IncomingFileView* view() const { return controller->view(); }
    QPushButton* ok() const { return view()->okButton(); }
    QPushButton* chooseFolder() const { return view()->findChild<QPushButton*>(u"chooseFolder"_s); }
    QLabel* busyText() const { return view()->findChild<QLabel*>(u"busyText"_s); }
    QWidget* busyRow() const { return view()->findChild<QWidget*>(u"busy"_s); }
    QList<DodiZavudiUI::DashboardText*> visibleMessages() const
    {
        QList<DodiZavudiUI::DashboardText*> found;
        // Outcome messages are told from the view's other texts by being selectable with the
        // mouse. isVisibleTo asks about the state within the view, so the result does not depend
        // on the window being on screen.
        for (auto* text : view()->findChildren<DodiZavudiUI::DashboardText*>())
            if (text->isVisibleTo(view()) && (text->textInteractionFlags() & Qt::TextSelectableByMouse))
                found.append(text);
        return found;
    }
    // How assistive technology reads each shown outcome line.
    QList<QAccessible::Role> lineRoles() const
    {
        QList<QAccessible::Role> roles;
        for (DodiZavudiUI::DashboardText* message : visibleMessages())
            roles.append(QAccessible::queryAccessibleInterface(message->parentWidget())->role());
        return roles;
    }
    QWidget* progress() const { return view()->findChild<QWidget*>(u"importProgress"_s); }

    void reportImport(const QByteArray& json)
    {
        // Goes to the fixture's store, so it reaches the window only after makeSettings has handed
        // that store to the source.
        track(store->handle(u"import.progress"_s, JSONValue::parse(json)));
        settle();
    }

    static QString renderFolder()
    {
        // Beside the bundle folder and not inside it.
        const QString folder = TestSupport::bundleDir() + u"/../renders/incoming"_s;
        QDir().mkpath(folder);
        return folder;
    }

    void render(const QString& name)
    {
        auto& environment = BramwickUI::Environment::install(view());
        for (const bool dark : {false, true}) {
            environment.set(
                BramwickUI::EnvironmentKeys::colorScheme,
                std::optional(dark ? BramwickTokens::ColorScheme::dark : BramwickTokens::ColorScheme::light));
            settle();
            const QString file = u"%1/%2-%3.png"_s.arg(renderFolder(), name, dark ? u"dark"_s : u"light"_s);
            // Checks only that the picture could be saved; it is not compared with an earlier one.
            EXPECT_TRUE(window()->grab().save(file)) << file.toStdString();
        }
    }

    FakeSource* source = nullptr;
    std::unique_ptr<IncomingFileWindowController> controller;
    QList<bool> chosenWhileOpen;
};

TEST_F(IncomingFileWindowTest, WhileAFileIsAddedOkIsOffAndTheSpinnerShowsWithTheTextOnceTextsAreLoaded)
{
    source->incoming.begin();
    controller->show();
    settle();
    EXPECT_EQ(window()->width(), IncomingFileView::width);
    EXPECT_EQ(window()->windowTitle(), u"Lumo"_s);
    EXPECT_FALSE(ok()->isEnabled());
    EXPECT_FALSE(chooseFolder()->isVisible());
    // The button has a usable label of its own until the texts arrive, while the folder button has
    // just an ellipsis.
    EXPECT_EQ(ok()->text(), u"OK"_s) << "before the core's texts";
    EXPECT_EQ(chooseFolder()->text(), u"…"_s);
    QWidget* spinnerRow = busyRow();
    EXPECT_TRUE(spinnerRow->isVisible());
    EXPECT_FALSE(busyText()->isVisible()) << "the spinner alone without texts";

    source->loadTexts();
    settle();
    EXPECT_EQ(ok()->text(), u"Done"_s);
    EXPECT_TRUE(busyText()->isVisible());
    EXPECT_EQ(busyText()->text(), u"Lumo is adding the file…"_s);

    // The first flag says that more files follow, the second that an inbox folder is missing. With
    // both false the batch is finished and nothing has to be chosen.
    source->incoming.complete(ActionNotice{u"added"_s, false}, false, false);
    settle();
    EXPECT_TRUE(ok()->isEnabled());
    EXPECT_FALSE(spinnerRow->isVisible());
    EXPECT_FALSE(chooseFolder()->isVisible()) << "an inbox folder exists";
}

TEST_F(IncomingFileWindowTest, ClosingInAnyWayHidesTheStatus)
{
    enum class How { okButton, returnKey, closeBox, escape, abandoned };
    for (const How how : {How::okButton, How::returnKey, How::closeBox, How::escape, How::abandoned}) {
        SCOPED_TRACE(int(how));
        source->incoming.begin();
        // OK is off while a file is being added, so these two ways need a finished batch. The
        // other three close the window in the middle of the work.
        const bool finishes = how == How::okButton || how == How::returnKey;
        if (finishes)
            source->incoming.complete(ActionNotice{u"added"_s, false}, false, false);
        controller->show();
        settle();
        ASSERT_TRUE(window()->isVisible());
        switch (how) {
        case How::okButton:
            ok()->click();
            break;
        case How::returnKey: {
            // Sent to the dialog and not to the button: QDialog passes Return on to its default
            // button, so this also covers OK being the default.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(window(), &press);
            break;
        }
        case How::closeBox:
            window()->close();
            break;
        case How::escape: {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(window(), &press);
            break;
        }
        case How::abandoned:
            controller->close();
            break;
        }
        settle();
        EXPECT_FALSE(window()->isVisible());
        // The status is hidden even where the batch was still working, which lets the next round
        // begin from a clean state.
        EXPECT_EQ(source->incoming.phase(), Phase::hidden());
    }
    // None of the five ways may count as choosing a folder.
    EXPECT_TRUE(chosenWhileOpen.isEmpty());
}

TEST_F(IncomingFileWindowTest, WithoutAnInboxFolderTheChooseFolderButtonClosesTheWindowFirst)
{
    source->loadTexts();
    source->incoming.begin();
    // An error notice does not stand in the way of the folder button; that depends on the last
    // flag alone.
    source->incoming.complete(ActionNotice{u"added, but no inbox"_s, true}, false, true);
    controller->show();
    settle();
    ASSERT_TRUE(chooseFolder()->isVisible());
    EXPECT_EQ(chooseFolder()->text(), u"Choose Folder…"_s);
    // Return has to confirm with OK and not start the choice of a folder.
    EXPECT_TRUE(ok()->isDefault());
    EXPECT_FALSE(chooseFolder()->isDefault());
    EXPECT_EQ(chooseFolder()->focusPolicy() & Qt::TabFocus, Qt::TabFocus) << "reachable by keyboard";
    chooseFolder()->click();
    settle();
    // Exactly one entry, and it is false: the choice was reported once, with the window already
    // hidden.
    EXPECT_EQ(chosenWhileOpen, QList<bool>{false});
    EXPECT_EQ(source->incoming.phase(), Phase::hidden());
}

TEST_F(IncomingFileWindowTest, EachNoticeIsALineWhoseMessageCanBeSelectedAndIsReadAsAnAlertWhenItIsAnError)
{
    source->incoming.begin();
    controller->show();
    // The first flag keeps the batch working, so the second notice adds a line below this one
    // instead of starting over.
    source->incoming.complete(ActionNotice{u"first added"_s, false}, true, false);
    source->incoming.complete(ActionNotice{u"second refused"_s, true}, false, false);
    settle();
    const QList<DodiZavudiUI::DashboardText*> messages = visibleMessages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.at(0)->text(), u"first added"_s);
    EXPECT_EQ(messages.at(1)->text(), u"second refused"_s);
    EXPECT_TRUE(messages.at(1)->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    EXPECT_EQ(messages.at(0)->textFormat(), Qt::PlainText) << "the core's messages are never markup";
    // Success is announced as a notification and an error as an alert, in the order of the lines.
    EXPECT_EQ(lineRoles(), (QList<QAccessible::Role>{QAccessible::Notification, QAccessible::AlertMessage}));
    for (const DodiZavudiUI::DashboardText* message : messages)
        EXPECT_TRUE(message->accessibleDescription().isEmpty())
            << "no words of the window's own beside the core's message";

    // A new batch clears the lines; a line reused for another kind of notice is read as that kind.
    source->incoming.dismiss();
    source->incoming.begin();
    settle();
    EXPECT_TRUE(visibleMessages().isEmpty());
    // The kinds come in the opposite order to the first batch, so a line that kept its old role
    // would be noticed.
    source->incoming.complete(ActionNotice{u"first refused"_s, true}, false, false);
    source->incoming.complete(ActionNotice{u"second added"_s, false}, true, false);
    settle();
    EXPECT_EQ(lineRoles(), (QList<QAccessible::Role>{QAccessible::AlertMessage, QAccessible::Notification}));
}

TEST_F(IncomingFileWindowTest, TheCoresImportProgressShowsInAnyPhaseAndReplacesTheSpinner)
{
    source->incoming.begin();
    controller->show();
    settle();
    EXPECT_FALSE(progress()->isVisible()) << "no settings store yet";
    // Progress is read from the store, so the window has to pick up one that appears while it is
    // open. The store alone shows nothing until an import is reported.
    source->makeSettings(store.get());
    settle();
    EXPECT_FALSE(progress()->isVisible());

    struct Case {
        QByteArray json;
        // Qt draws a progress bar whose range is 0 to 0 as busy, without a percentage.
        int maximum; // 0: indeterminate
        int value;
        bool note;
    };
    // 250 of 1000 bytes give 25 of 100. Without totalBytes there is no share to work out, so the
    // bar becomes indeterminate; largeFile alone decides about the note.
    const QList<Case> cases{
        {R"({"phase":"running","inputKind":"zip","readBytes":250,"totalBytes":1000,"largeFile":false})", 100, 25,
         false},
        {R"({"phase":"running","inputKind":"zip","readBytes":250,"largeFile":true})", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json.toStdString());
        reportImport(c.json);
        ASSERT_TRUE(progress()->isVisible());
        const auto* bar = progress()->findChild<QProgressBar*>();
        EXPECT_EQ(bar->maximum(), c.maximum);
        // An indeterminate bar has no meaningful value to compare.
        if (c.maximum > 0) {
            EXPECT_EQ(bar->value(), c.value);
        }
        const auto texts = progress()->findChildren<DodiZavudiUI::DashboardText*>();
        // The note is the last of the texts in the progress area, so this line depends on their
        // order.
        EXPECT_EQ(texts.last()->isVisible(), c.note);
        EXPECT_TRUE(progress()->accessibleName().startsWith(u"health.import.running"_s));
        EXPECT_FALSE(busyRow()->isVisible()) << "the progress stands in for the spinner";
    }
    source->incoming.complete(ActionNotice{u"added"_s, false}, false, false);
    settle();
    EXPECT_TRUE(progress()->isVisible()) << "shown whatever the phase";
    // Only the report that the import is done takes the progress away; finishing the batch above
    // did not.
    reportImport(R"({"phase":"done","inputKind":"zip","readBytes":1000,"totalBytes":1000,"largeFile":false})");
    EXPECT_FALSE(progress()->isVisible());
}

TEST_F(IncomingFileWindowTest, RendersItsStates)
{
    source->loadTexts();
    source->makeSettings(store.get());
    source->incoming.begin();
    controller->show();
    // Still working, with one line already there: the picture shows the notice together with the
    // busy row.
    source->incoming.complete(ActionNotice{u"Export.zip was added to the inbox."_s, false}, true, false);
    settle();
    render(u"adding"_s);

    reportImport(R"({"phase":"running","inputKind":"zip","readBytes":420,"totalBytes":1000,"largeFile":true})");
    render(u"progress"_s);
    // Ends the import so that its progress is not in the next picture.
    reportImport(R"({"phase":"done","inputKind":"zip","readBytes":1000,"totalBytes":1000,"largeFile":false})");

    source->incoming.complete(ActionNotice{u"Export.xml was added to the inbox."_s, false}, false, true);
    settle();
    render(u"finished-choose-folder"_s);

    // Starts a new batch, so that the error stands alone without the two earlier lines.
    source->incoming.dismiss();
    source->incoming.begin();
    source->incoming.complete(
        ActionNotice{u"The file could not be read: it is not a health export. Choose the export.zip "
                     u"that the Health app wrote."_s,
                     true},
        false, false);
    controller->show();
    settle();
    render(u"error"_s);
}

} // namespace

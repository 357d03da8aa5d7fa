/*
 * Checks the way of a feedback draft from composition to the mail program or the clipboard. The
 * controller gets all its outside effects as functions, which the fixture binds to fakes and
 * counters. send() asks for the core's draft, falls back to the local one if that throws, and
 * opens the address if it is a mailto link. If nothing can be opened, the draft's text goes to the
 * pasteboard and a hint is shown. The last test covers the lookup of the hint texts.
 */
#include "DodiZavudiKit/App/Feedback/FeedbackController.h"
#include "DodiZavudiKit/App/Feedback/FeedbackHints.h"
#include "Platform/Pasteboard.h"
#include "Platform/Workspace.h"

#include "TestSupport/FakePasteboard.h"
#include "TestSupport/FakeWorkspace.h"
#include "TestSupport/RunTask.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

const AppInfo appInfo{u"0.1.0"_qs, u"12.0"_qs, u"x86_64"_qs};

class FeedbackControllerTest : public ::testing::Test {
protected:
    // Tests change or clear this before calling send(); without a value the compose function
    // throws, as for a stopped core.
    std::optional<FeedbackDraft> coreDraft = FeedbackDraft{u"mailto:a@b.c?subject=core"_qs, u"core text"_qs};
    bool composeWaits = false;
    int compositions = 0;
    Platform::FakeWorkspace workspace;
    Platform::FakePasteboard pasteboard;
    QStringList notified;

    // Declared after the members its lambdas use, so it is built last and destroyed first.
    FeedbackController controller{
        [this](const AppInfo&) -> QCoro::Task<FeedbackDraft> {
            ++compositions;
            // Suspends the composition for 20 ms, which gives a test time to press again while the
            // first send is still running.
            if (composeWaits) {
                QTimer timer;
                timer.start(20);
                co_await timer;
            }
            if (!coreDraft)
                throw std::runtime_error("core stopped");
            // The explicit copy keeps coreDraft intact, so a second send in the same test finds
            // the same draft.
            co_return FeedbackDraft(*coreDraft); // QCoro moves from a returned lvalue
        },
        [](const AppInfo& i) { return FeedbackMail::draft(i.version, i.macos, i.arch, u"en"_qs, u"en"_qs); },
        [this](const QUrl& url) { return workspace.open(url); },
        [this](const QString& text) { pasteboard.setText(text); },
        [](FallbackKey key) { return FeedbackHints::text(key, std::nullopt, u"en"_qs); },
        appInfo,
        [this](const QString& hint) { notified.append(hint); }};
};

TEST_F(FeedbackControllerTest, OpensTheCoresDraft)
{
    TestSupport::runTask(controller.send());
    EXPECT_EQ(workspace.opened, QList<QUrl>{QUrl(u"mailto:a@b.c?subject=core"_qs)});
    EXPECT_EQ(controller.hint(), u"The mail draft is open."_qs);
    // An opened draft leaves the clipboard as it was and sets the hint without a notification.
    EXPECT_TRUE(pasteboard.text().isEmpty());
    EXPECT_TRUE(notified.isEmpty());
    EXPECT_FALSE(controller.busy());
}

TEST_F(FeedbackControllerTest, StoppedCoreGivesTheLocalDraft)
{
    coreDraft.reset();
    TestSupport::runTask(controller.send());
    ASSERT_EQ(workspace.opened.size(), 1);
    EXPECT_TRUE(workspace.opened.first().toString().startsWith(u"mailto:"_qs + FeedbackMail::to));
}

TEST_F(FeedbackControllerTest, WithoutAMailProgramTheTextGoesToTheClipboard)
{
    workspace.opens = false;
    TestSupport::runTask(controller.send());
    const QString hint =
        u"No mail app found. The text is on your clipboard, please send it to "_qs + FeedbackMail::to + u"."_qs;
    // The clipboard gets the draft's readable text, not its encoded link, because the user has to
    // paste it by hand.
    EXPECT_EQ(pasteboard.text(), u"core text"_qs);
    EXPECT_EQ(controller.hint(), hint);
    EXPECT_EQ(notified, QStringList{hint});
}

TEST_F(FeedbackControllerTest, OnlyAMailtoAddressIsOpened)
{
    // None of these has the mailto scheme, so the link never reaches the workspace and the text
    // takes the same way as without a mail program.
    for (const QString& url :
         {u"https://example.org/x"_qs, u"file:///etc/passwd"_qs, u"lumohealth:x"_qs, u"not a url"_qs}) {
        coreDraft = FeedbackDraft{url, u"core text"_qs};
        TestSupport::runTask(controller.send());
        EXPECT_TRUE(workspace.opened.isEmpty()) << url.toStdString();
        EXPECT_EQ(pasteboard.text(), u"core text"_qs);
    }
    coreDraft = FeedbackDraft{u"MAILTO:a@b.c"_qs, u"core text"_qs};
    TestSupport::runTask(controller.send());
    EXPECT_EQ(workspace.opened.size(), 1) << "the scheme compares without case";
}

TEST_F(FeedbackControllerTest, ASecondPressWhileBusyDoesNothing)
{
    composeWaits = true;
    // A QCoro task starts at once and runs to its first wait, so busy() is already true before
    // anything awaits the task.
    auto first = controller.send();
    EXPECT_TRUE(controller.busy());
    TestSupport::runTask(controller.send());
    EXPECT_EQ(compositions, 1);
    // The first send has to finish here, because its coroutine uses the fixture's members.
    TestSupport::runTask(std::move(first));
    EXPECT_FALSE(controller.busy());
    EXPECT_EQ(workspace.opened.size(), 1);
}

TEST(FeedbackHintsTest, FillsTheAddressFromEitherTable)
{
    // This table holds only the fallback text. The opened text is missing from it and so comes
    // from the built-in table of the language passed in.
    const Messages messages(u"de"_qs, {{u"health.feedback.fallback"_qs, u"{app}: an {email}"_qs}});
    EXPECT_EQ(FeedbackHints::text(FallbackKey::feedbackFallback, messages, u"en"_qs),
              u"Lumo Health: an "_qs + FeedbackMail::to);
    EXPECT_EQ(FeedbackHints::text(FallbackKey::feedbackOpened, messages, u"it"_qs), u"La bozza è aperta."_qs);

    std::optional<Messages> current;
    QString language = u"fr"_qs;
    // The provider calls both functions for each text, so the one object follows the later change
    // of messages and language.
    const auto provider = FeedbackHints::provider([&] { return current; }, [&] { return language; });
    EXPECT_EQ(provider(FallbackKey::feedbackOpened), u"Le brouillon est ouvert."_qs);
    current = messages;
    language = u"es"_qs;
    // The messages win over the Spanish built-in text; the next key is not among them and does
    // come out in Spanish.
    EXPECT_EQ(provider(FallbackKey::feedbackFallback), u"Lumo Health: an "_qs + FeedbackMail::to);
    EXPECT_EQ(provider(FallbackKey::feedbackOpened), u"El borrador está abierto."_qs);
}

} // namespace

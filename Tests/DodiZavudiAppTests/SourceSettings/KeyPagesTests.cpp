/*
 * Tests the source pages that connect with a typed key, over a store whose fake backend is
 * answered by the test. One test body runs over a table of page descriptions, so both pages must
 * treat blank, pending and stored keys and a declined disconnect alike. The other test takes the
 * Ultrahuman report box through an answer with a report, a failed call and an answer without a
 * report. User input is followed by FakeCore::settleAll before the test counts or answers the
 * requests it caused.
 */
#include "SourcePageFixture.h"

#include "DodiZavudiApp/Settings/Components/SecretInput.h"
#include "DodiZavudiApp/SourceSettings/CodeBox.h"
#include "DodiZavudiApp/SourceSettings/IntervalsSection.h"
#include "DodiZavudiApp/SourceSettings/KeyEntry.h"
#include "DodiZavudiApp/SourceSettings/UltrahumanSection.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

using namespace DodiZavudiApp;
using DodiZavudiKit::JSONValue;
using TestSupport::FakeCore;

namespace {

// The two pages that connect with a key differ in action, texts and the fetch ranges they offer.
struct KeyPage {
    const char* name;
    std::function<SettingsPage*(DodiZavudiKit::SettingsStore&)> make;
    const char* action;
    const char* busyKey;
    const char* unsetLabel;
    const char* setLabel;
    // A pointer to member lets the shared test mark just this page's key as stored, through
    // stored.*flag, while the other secrets keep their defaults.
    bool DodiZavudiKit::SecretsStatus::*flag;
    QStringList fetchTitles;
};

// The lambdas return the base type because the pages are different classes with nothing but their
// constructor argument in common here. The caller owns the page that make returns.
QList<KeyPage> keyPages()
{
    return {
        {"ultrahuman",
         [](DodiZavudiKit::SettingsStore& store) -> SettingsPage* { return new UltrahumanSection(store); },
         "ultrahuman",
         "health.settings.busy.ultrahuman",
         "health.ultrahuman.token",
         "health.ultrahuman.tokenSet",
         &DodiZavudiKit::SecretsStatus::ultrahuman,
         {"health.ultrahuman.fetch", "health.withings.fetch90", "health.withings.fetchAll"}},
        {"intervals",
         [](DodiZavudiKit::SettingsStore& store) -> SettingsPage* { return new IntervalsSection(store); },
         "intervals-key",
         "health.intervals.busy",
         "health.intervals.key",
         "health.intervals.keySet",
         &DodiZavudiKit::SecretsStatus::intervals,
         {"health.sync", "health.withings.fetch90"}},
    };
}

// The page must have a SecretInput named "key", since the result is dereferenced at once.
SecretInput& keyField(QWidget& page) { return *page.findChild<SecretInput*>("key"); }

// Emits valueChanged itself after setting the value, so the page reacts as to typing whether or
// not setValue signals.
void typeKey(QWidget& page, const QString& text)
{
    keyField(page).setValue(text);
    Q_EMIT keyField(page).valueChanged(text);
}

TEST_F(SourcePageTest, KeyPagesSaveTheKeyAsTypedFromTheButtonOrReturn)
{
    for (const KeyPage& kind : keyPages()) {
        SCOPED_TRACE(kind.name);
        // A fresh store for each page keeps the key stored in one round out of the next. The
        // earlier page is already destroyed here, which matters because it was built on the store
        // being replaced.
        remakeStore(false, false);
        std::unique_ptr<SettingsPage> page(kind.make(*store));
        EXPECT_TRUE(shows(*page, "health.settings.keyMissing"));
        EXPECT_TRUE(shows(*page, kind.unsetLabel));
        EXPECT_EQ(keyField(*page).prompt(), "health.settings.apiKey");
        EXPECT_EQ(keyField(*page).field()->echoMode(), QLineEdit::Password);
        // The page itself is never shown, so isVisible would be false for every child; isHidden
        // tells only whether the button was hidden explicitly.
        EXPECT_TRUE(named(*page, "save")->isHidden() == false && !named(*page, "save")->isEnabled());

        // Spaces and a line break alone count as blank, for the button and for Return, which has
        // its own path to the save.
        typeKey(*page, QStringLiteral(" \n "));
        EXPECT_FALSE(named(*page, "save")->isEnabled());
        QTest::keyClick(keyField(*page).field(), Qt::Key_Return);
        FakeCore::settleAll();
        EXPECT_EQ(backend->count(kind.action), 0) << "Return with a blank key does nothing";

        typeKey(*page, QStringLiteral(" key-123 "));
        EXPECT_TRUE(named(*page, "save")->isEnabled());
        QTest::keyClick(keyField(*page).field(), Qt::Key_Return);
        FakeCore::settleAll();
        ASSERT_TRUE(backend->pending(kind.action));
        // The payload still has its outer spaces: trimming may decide whether a key is blank, but
        // must not change what is sent.
        EXPECT_EQ(backend->pending(kind.action)->params.ifObject()->value("payload"),
                  JSONValue(QStringLiteral(" key-123 ")));
        EXPECT_EQ(store->busy(), kind.busyKey);
        EXPECT_EQ(keyField(*page).value(), " key-123 ") << "kept while the save runs";
        // Asks for the inner line edit's accessible value, which is what a screen reader would
        // speak; the password echo mode checked above concerns only what is drawn.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(keyField(*page).field());
        ASSERT_TRUE(accessible);
        EXPECT_FALSE(accessible->text(QAccessible::Value).contains("key-123")) << "never read out";

        // The first save is still unanswered, so a second Return must neither send nor queue
        // another one.
        QTest::keyClick(keyField(*page).field(), Qt::Key_Return);
        FakeCore::settleAll();
        EXPECT_EQ(backend->count(kind.action), 1) << "nothing while busy";

        // Two answers complete the save: the action's own, then the snapshot whose flag says that
        // the key is stored. The notice says that nothing can be fetched, yet the key must count
        // as saved.
        SecretsStatus stored;
        stored.*kind.flag = true;
        backend->answer(kind.action, answer(true, QStringLiteral("saved, cannot fetch")));
        backend->answer("snapshot", withSecrets(stored));
        EXPECT_EQ(keyField(*page).value(), QString());
        // Emptying the field must also drop its undo history, or an undo would bring the stored
        // key back.
        EXPECT_FALSE(keyField(*page).field()->isUndoAvailable());
        EXPECT_FALSE(named(*page, "save")->isEnabled());
        EXPECT_EQ(keyField(*page).prompt(), SecretInput::storedPrompt);
        EXPECT_TRUE(shows(*page, kind.setLabel));
        EXPECT_TRUE(shows(*page, "health.settings.keySaved"));
        for (const QString& fetch : kind.fetchTitles)
            EXPECT_TRUE(enabled(*page, fetch)) << fetch.toStdString();
        EXPECT_TRUE(named(*page, "disconnect")->isEnabled());
        // Bites only for the page with two fetch titles, where a button for everything must be
        // absent. With three titles the second operand is false and the check passes by itself.
        EXPECT_FALSE(titled(*page, "health.withings.fetchAll") && kind.fetchTitles.size() == 2)
            << "intervals.icu: no all";

        // The host answers the next confirmation with no, so the click must end without a request.
        host->confirmations = {false};
        named(*page, "disconnect")->click();
        FakeCore::settleAll();
        EXPECT_EQ(backend->count("source-disconnect"), 0) << "declined";
    }
}

TEST_F(SourcePageTest, UltrahumanReportBoxShowsTheStoresReport)
{
    UltrahumanSection page(*store);
    EXPECT_FALSE(named(page, "fieldsReport")->isEnabled()) << "no key stored";
    auto* report = named<CodeBox>(page, "report");
    ASSERT_TRUE(report);
    EXPECT_FALSE(report->isVisibleTo(&page));

    SecretsStatus stored;
    stored.ultrahuman = true;
    // Answers every later snapshot request with the key stored, so a reload after an action cannot
    // disable the report button between the steps below.
    backend->always("snapshot", withSecrets(stored));
    loadSnapshot(withSecrets(stored));
    ASSERT_TRUE(named(page, "fieldsReport")->isEnabled());
    named(page, "fieldsReport")->click();
    FakeCore::settleAll();
    DodiZavudiKit::ActionResult withReport = answer(true);
    withReport.report = QStringLiteral("<b>sleep</b>: 12 fields");
    backend->answer("ultrahuman-fields", withReport);
    ASSERT_TRUE(report->isVisibleTo(&page));
    // The tags come back unchanged, so the report is held as plain text and not read as markup.
    EXPECT_EQ(report->text(), "<b>sleep</b>: 12 fields") << "plain text";
    EXPECT_LE(report->maximumHeight(), 220);
    EXPECT_GE(report->minimumHeight(), 80);

    // A failure and an empty answer differ: the failed call leaves the earlier report standing,
    // while a successful answer without a report takes the box away.
    named(page, "fieldsReport")->click();
    FakeCore::settleAll();
    backend->fail("ultrahuman-fields", DodiZavudiKit::RPCError::timeout());
    EXPECT_TRUE(report->isVisibleTo(&page)) << "a failed report keeps the last one";
    named(page, "fieldsReport")->click();
    FakeCore::settleAll();
    backend->answer("ultrahuman-fields", answer(true));
    EXPECT_FALSE(report->isVisibleTo(&page)) << "an answer without a report removes the box";
}

} // namespace

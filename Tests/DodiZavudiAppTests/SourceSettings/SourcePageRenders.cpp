/*
 * Takes the source pages through chosen store states and draws each under its own name. A state is
 * made by loading a guide or a snapshot, by remaking the store, or by leaving an action unanswered
 * while the page is drawn. The order within a test matters, since the store keeps what was loaded
 * before: the pages without a guide or key come first. Blocks end the life of pages before the
 * store moves on to the next state.
 */
#include "SourcePageFixture.h"

#include "DodiZavudiApp/SourceSettings/AndroidSection.h"
#include "DodiZavudiApp/SourceSettings/AppleHealthSection.h"
#include "DodiZavudiApp/SourceSettings/IntervalsSection.h"
#include "DodiZavudiApp/SourceSettings/OwnClientSection.h"
#include "DodiZavudiApp/SourceSettings/StravaSection.h"
#include "DodiZavudiApp/SourceSettings/UltrahumanSection.h"
#include "DodiZavudiApp/SourceSettings/WithingsSection.h"
#include "DodiZavudiApp/SourceSettings/WorkoutsSection.h"

#include "BramwickUI/Controls/Disclosure.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

using namespace DodiZavudiApp;
using DodiZavudiKit::ImportPhase;
using TestSupport::FakeCore;

namespace {

// Renders of every page in its main states, light and dark, under the build folder's renders, to be
// looked at; each also checks that the page has text and that none of it is cut.
class SourcePageRender : public SourcePageTest {
protected:
    static constexpr QSize size{520, 1100};

    // In the stand-in core's English, as the pages read in use.
    void SetUp() override
    {
        QFile file(TestSupport::bundleDir() + QStringLiteral("/Resources/core/texts.json"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A missing or unreadable "en" object would give an empty table here, not an error, as
        // Qt's JSON calls return empty values in that case.
        const QJsonObject english =
            QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("en")).toObject();
        QHash<QString, QString> table;
        for (auto it = english.begin(); it != english.end(); ++it)
            table.insert(it.key(), it.value().toString());
        messages = DodiZavudiKit::Messages(QStringLiteral("en"), table);
        // The store takes its texts from messages when it is made, so it has to be remade after
        // the table is replaced.
        remakeStore(false, false);
    }

    void renderPage(SettingsPage& page, const QString& name)
    {
        settle();
        render(page, QStringLiteral("source-") + name, size);
    }

    // A click toggles the disclosure, so one that is already open must be left alone or it would
    // close. The name must exist in the page, as the result is used unchecked.
    static void open(QWidget& page, const char* disclosure)
    {
        auto* found = page.findChild<BramwickUI::Disclosure*>(QString::fromLatin1(disclosure));
        if (!found->header()->isOpen())
            found->header()->click();
    }
};

TEST_F(SourcePageRender, FolderPages)
{
    {
        // Drawn before loadGuide and any loadSnapshot of this test, so it shows the page with
        // neither.
        AppleHealthSection page(*store);
        renderPage(page, "apple-empty");
    }
    loadGuide();
    DodiZavudiKit::SettingsSnapshot running = snapshot();
    running.settings.healthInboxFolder = QStringLiteral("/home/me/Lumo-Health");
    running.importProgress =
        DodiZavudiKit::ImportProgress{ImportPhase::running, DodiZavudiKit::ImportInputKind::zip, 420, 1000, true};
    loadSnapshot(running);
    {
        AppleHealthSection page(*store);
        open(page, "shortcutDisclosure");
        renderPage(page, "apple-importing");
    }
    // Copied from the running state, so the folder and the progress numbers stay and only the
    // phase and the diagnostic flag differ between the two renders.
    DodiZavudiKit::SettingsSnapshot failed = running;
    failed.importProgress->phase = ImportPhase::failed;
    failed.hasImportDiagnostic = true;
    loadSnapshot(failed);
    {
        AppleHealthSection page(*store);
        renderPage(page, "apple-failed");
        AndroidSection android(*store);
        renderPage(android, "android-diagnostic");
        WorkoutsSection workouts(*store);
        renderPage(workouts, "workouts-none");
    }
}

TEST_F(SourcePageRender, AccountPages)
{
    {
        WithingsSection page(*store);
        renderPage(page, "withings-noclient");
        StravaSection strava(*store);
        renderPage(strava, "strava-open");
        OwnClientSection oura(*store, DodiZavudiKit::OwnClientSource::oura);
        renderPage(oura, "oura-noguide");
    }
    loadGuide();
    SecretsStatus secrets;
    // Sets the own clients together with the connections for Withings and Polar; Strava gets only
    // its connection here.
    secrets.withingsOwn = secrets.withings = secrets.strava = secrets.polarOwn = secrets.polar = true;
    loadSnapshot(withSecrets(secrets));
    {
        WithingsSection page(*store);
        // The page is shown and settled first, because the "withings-hosts" request must be
        // waiting before it can be answered. The negative answer then gives the state with the
        // hosts line missing.
        page.show();
        FakeCore::settleAll();
        backend->answer("withings-hosts", answer(false));
        renderPage(page, "withings-connected-hostsmissing");
        OwnClientSection polar(*store, DodiZavudiKit::OwnClientSource::polar);
        renderPage(polar, "polar-connected");
    }
    // Built-in clients are fixed when a store is made, so this state needs a new store, and the
    // new store needs the snapshot loaded again. The block above has already destroyed the pages
    // built on the old one.
    remakeStore(true, true);
    loadSnapshot(withSecrets(secrets));
    {
        StravaSection strava(*store);
        renderPage(strava, "strava-builtin-connected");
        backend->always("snapshot", withSecrets(secrets));
        // The connect call is left unanswered, so the page is drawn while the sign-in is still
        // under way.
        track(store->connect(DodiZavudiKit::SourceID::strava));
        renderPage(strava, "strava-signingin");
    }
}

TEST_F(SourcePageRender, KeyPages)
{
    {
        UltrahumanSection page(*store);
        renderPage(page, "ultrahuman-nokey");
        IntervalsSection intervals(*store);
        renderPage(intervals, "intervals-nokey");
    }
    SecretsStatus secrets;
    secrets.ultrahuman = secrets.intervals = true;
    backend->always("snapshot", withSecrets(secrets));
    loadSnapshot(withSecrets(secrets));
    // This page exists before the report arrives, so its box has to appear through the store's
    // change and not through construction.
    UltrahumanSection page(*store);
    track(store->ultrahumanFields());
    DodiZavudiKit::ActionResult report = answer(true, QStringLiteral("Report ready."));
    // Builds 24 lines, from "field.1  7 days" to "field.24  168 days", enough text to show how the
    // box treats a long report.
    QStringList lines;
    for (int line = 1; line <= 24; ++line)
        lines.append(QStringLiteral("field.%1  %2 days").arg(line).arg(line * 7));
    report.report = lines.join(u'\n');
    backend->answer("ultrahuman-fields", report);
    renderPage(page, "ultrahuman-report");
    IntervalsSection intervals(*store);
    renderPage(intervals, "intervals-key");
}

} // namespace

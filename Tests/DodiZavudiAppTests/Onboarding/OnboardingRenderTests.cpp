/*
 * Walks three onboarding windows through their pages and saves a picture of each state, one round
 * under a light and one under a dark palette. Queued core answers, clock steps and direct calls on
 * the flow bring a window from one state to the next, so the order of the steps is part of the
 * script. The pictures are also kept by name, which lets the test compare the two rounds at the
 * end.
 */
#include "OnboardingWindowFixture.h"

#include "DodiZavudiApp/Onboarding/OnboardingAccountsView.h"
#include "DodiZavudiApp/Onboarding/OnboardingField.h"
#include "DodiZavudiApp/Onboarding/OnboardingStageView.h"
#include "DodiZavudiApp/Onboarding/OnboardingWelcome.h"
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QTest>

using namespace OnboardingTest;
using namespace std::chrono_literals;

namespace {

// Every page and state of the window, drawn to PNGs under the build folder to be looked at, once
// under a light and once under a dark system palette: the window looks the same under both.
class OnboardingRenderTest : public OnboardingWindowTest {
protected:
    void shoot(QWidget& widget, const QString& name)
    {
        // Lets pending layout and paint work happen first, so the picture shows the state just
        // set.
        QCoreApplication::processEvents();
        const QImage image = widget.grab().toImage();
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        // Each round has its own folder, so the light terms page ends up in
        // onboarding-png/light/terms.png.
        const QString folder = TestSupport::bundleDir() + QStringLiteral("/../onboarding-png/") + theme;
        QDir().mkpath(folder);
        ASSERT_TRUE(image.save(folder + u'/' + name + QStringLiteral(".png"))) << name.toStdString();
        // The name is the key for the comparison between rounds; a second shot with the same name
        // would replace the first.
        shots.insert(name, image);
    }

    void renderEverything()
    {
        // The last window of a round leaves reduce motion on, so the next round has to switch it
        // off again.
        reduceMotion = false;
        // The second window of a round starts without accepted terms, so the acceptance is stored
        // anew here.
        acceptTermsBefore();
        makeDashboard(true);
        makeSettings(false, true);
        loadSnapshot(snapshot());
        auto window = makeWindow();
        window->show();
        for (int rows : {0, 1, 3, 6}) {
            welcome(*window)->setRowsShown(rows);
            shoot(*window, QStringLiteral("welcome-%1").arg(rows));
        }
        // The stage through the camera, with the welcome's picture while it zooms.
        stage(*window)->setWelcomeOpacity(0.6);
        for (qreal camera : {0.0, 0.5, 1.0}) {
            // The camera is set by hand, which gives exact points of the zoom without waiting for
            // it; the names end in 0, 0.5 and 1.
            stage(*window)->setCamera(camera);
            shoot(*stage(*window), QStringLiteral("stage-camera-%1").arg(camera));
        }
        // Back to the look the window opened with, so the zoom does not carry over into the shots
        // that follow.
        stage(*window)->setWelcomeOpacity(1);
        stage(*window)->setCamera(0);

        window->leaveWelcome();
        advance(1300ms);
        shoot(*window, QStringLiteral("apple-not-ready"));
        // Nothing is queued for the folder request yet, so the run stops there and the waiting
        // page can be drawn. The failure sent below then ends it.
        auto running = window->run(OnboardingSource::apple);
        shoot(*window, QStringLiteral("apple-waiting"));
        settingsBackend->next(QStringLiteral("snapshot"), snapshot());
        settingsBackend->fail(QStringLiteral("icloud-inbox"),
                                             RPCError(-32000, QStringLiteral("iCloud Drive is not available")));
        FakeCore::settleAll();
        shoot(*window, QStringLiteral("apple-failed"));
        // The snapshots build on each other, from the inbox to the account to the workout folder,
        // so a source once ready stays ready on the later pages.
        SettingsSnapshot inbox = snapshot();
        inbox.settings.healthInboxFolder =
            QStringLiteral("/home/me/Library/Mobile Documents/com~apple~CloudDocs/Lumo-Health");
        loadSnapshot(inbox);
        shoot(*window, QStringLiteral("apple-ready"));

        // Half way from one page to the next: the old body slides out as the new one slides in, the
        // chips blend and the page's buttons cross-fade.
        animations.setInstant(false);
        button(bar(*window), QStringLiteral("Continue"))->click();
        advance(120ms);
        shoot(*window, QStringLiteral("apple-to-accounts"));
        animations.setInstant(true);
        shoot(*window, QStringLiteral("accounts"));
        auto* accounts = window->findChild<OnboardingAccountsView*>();
        ASSERT_TRUE(accounts);
        accounts->select(SourceID::strava);
        shoot(*window, QStringLiteral("accounts-sign-in"));
        accounts->select(SourceID::ultrahuman);
        auto* key = accounts->findChild<OnboardingField*>();
        ASSERT_TRUE(key) << "the key form's one field";
        key->setText(QStringLiteral("secret"));
        shoot(*window, QStringLiteral("accounts-key"));
        accounts->select(SourceID::withings);
        shoot(*window, QStringLiteral("accounts-own-client"));
        accounts->select(SourceID::strava);
        auto signIn = accounts->signIn(SourceID::strava);
        shoot(*window, QStringLiteral("accounts-waiting"));
        SettingsSnapshot connected = inbox;
        connected.secrets.strava = true;
        // Queued before the sign-in is answered, because the answer leads straight to the reload
        // that reads it.
        settingsBackend->next(QStringLiteral("snapshot"), connected);
        settingsBackend->answer(QStringLiteral("strava-connect"), ActionResult{true});
        FakeCore::settleAll();
        shoot(*window, QStringLiteral("accounts-connected"));

        window->flow().next();
        shoot(*window, QStringLiteral("files-not-ready"));
        SettingsSnapshot workouts = connected;
        workouts.settings.healthWorkoutFolder = QStringLiteral("/home/me/Training/Workouts");
        loadSnapshot(workouts);
        shoot(*window, QStringLiteral("files-ready"));
        window->flow().next();
        shoot(*window, QStringLiteral("done-with-data"));
        window->close();

        // A first start outside the Applications folder, nothing set up.
        defaults.remove(QStringLiteral("termsAcceptedVersion"));
        mover.needs = true;
        makeDashboard(true);
        loadSnapshot(snapshot());
        auto fresh = makeWindow();
        fresh->show();
        shoot(*fresh, QStringLiteral("move"));
        auto moving = fresh->move();
        shoot(*fresh, QStringLiteral("move-failed"));
        fresh->leaveMove();
        advance(1100ms);
        fresh->leaveWelcome();
        advance(1300ms);
        shoot(*fresh, QStringLiteral("terms"));
        fresh->flow().setTermsChecked(true);
        shoot(*fresh, QStringLiteral("terms-ticked"));
        fresh->acceptTerms();
        // With the three sources skipped and nothing in the snapshot, the flow ends on the done
        // page for a user without data.
        for (OnboardingSource source : {OnboardingSource::apple, OnboardingSource::accounts, OnboardingSource::files})
            fresh->flow().skip(source);
        shoot(*fresh, QStringLiteral("done-no-data"));
        fresh->close();

        // Reduce motion: the sky stands still.
        reduceMotion = true;
        // The third window must open on the welcome and not on the move; this also resets the
        // mover for the next round.
        mover.needs = false;
        auto still = makeWindow();
        still->show();
        QCoreApplication::processEvents();
        shoot(*still, QStringLiteral("welcome-reduce-motion"));
        still->leaveWelcome();
        shoot(*still, QStringLiteral("terms-reduce-motion"));
        EXPECT_FALSE(stage(*still)->animates());
    }

    // The round's name, used as the folder for its pictures. The map beside it holds the shots of
    // the current round only.
    QString theme;
    QHash<QString, QImage> shots;
};

} // namespace

TEST_F(OnboardingRenderTest, EveryPageUnderALightAndADarkSystem)
{
    // The palette belongs to the whole application, so the original is kept and set again after
    // both rounds.
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    dark.setColor(QPalette::Text, Qt::white);
    QHash<QString, QImage> lightShots;
    // Light runs first and its pictures are set aside; after the loop the map still holds the dark
    // ones.
    for (const auto& [name, palette] :
         {std::pair{QStringLiteral("light"), light}, std::pair{QStringLiteral("dark"), dark}}) {
        SCOPED_TRACE(name.toStdString());
        theme = name;
        QApplication::setPalette(palette);
        shots.clear();
        renderEverything();
        // A fatal failure inside a helper only returns from that helper, so the loop has to ask
        // for it before it uses the pictures.
        if (HasFatalFailure())
            break;
        // The window is always dark: its corner shows the onboarding's own background.
        const QImage& terms = shots.value(QStringLiteral("terms"));
        // Reads a point two pixels in from the lower left corner: with a height of 680 that is (2,
        // 678).
        EXPECT_EQ(terms.pixelColor(2, terms.height() - 2).rgb(), DodiZavudiUI::OnboardingTheme::window().rgb());
        if (name == QStringLiteral("light"))
            lightShots = shots;
    }
    QApplication::setPalette(light);
    // The system's palette reaches nothing of the window, fields included (below the sky, which
    // twinkles on with the clock).
    const QRect below(0, 300, 720, 380);
    for (const QString& page :
         {QStringLiteral("terms"), QStringLiteral("accounts-key"), QStringLiteral("done-with-data")})
        EXPECT_EQ(lightShots.value(page).copy(below), shots.value(page).copy(below)) << page.toStdString();
}

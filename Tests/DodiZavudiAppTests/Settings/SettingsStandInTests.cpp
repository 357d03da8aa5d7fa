// The settings window over the bundled stand-in core: every page reached through the sidebar, the
// own pages' actions with dialogs answered as a user would, and renders of every page.
#include "../CoreModelFixture.h"

#include "DodiZavudiApp/Settings/BackupDialogs.h"
#include "DodiZavudiApp/Settings/Components/ChoicePicker.h"
#include "DodiZavudiApp/Settings/Components/NoticeBar.h"
#include "DodiZavudiApp/Settings/Components/SettingsPage.h"
#include "DodiZavudiApp/Settings/Components/SettingsTextField.h"
#include "DodiZavudiApp/Settings/DashboardSection.h"
#include "DodiZavudiApp/Settings/GeneralSection.h"
#include "DodiZavudiApp/Settings/PrivacySection.h"
#include "DodiZavudiApp/Settings/ProfileSection.h"
#include "DodiZavudiApp/Settings/SettingsDetail.h"
#include "DodiZavudiApp/Settings/SettingsWindow.h"
#include "DodiZavudiApp/Settings/StatusSection.h"
#include "DodiZavudiApp/Settings/WhatsNewCard.h"
#include "DodiZavudiApp/Settings/WhatsNewLaunch.h"

#include "BramwickUI/Controls/LinkButton.h"
#include "BramwickUI/Environment.h"
#include "BramwickUI/Family/FamilyColorSchemePicker.h"
#include "BramwickUI/Family/FamilyControls.h"
#include "BramwickUI/Family/FamilySidebarList.h"
#include "BramwickUI/StartTask.h"
#include "Platform/BundleInfo.h"
#include "TestSupport/AccessibleLookup.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

using namespace DodiZavudiApp;
using namespace DodiZavudiKit;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using BramwickUI::startTask;
using DodiZavudiUI::SettingsSection;
namespace Sections = DodiZavudiUI::SettingsSections;

namespace {

// Waits for a dialog of that type and lets `answer` act on it, as a user would.
template <typename Dialog> bool answer(const std::function<void(Dialog&)>& act)
{
    // Gives up after ten seconds and returns false, so the caller's ASSERT_TRUE ends the test at
    // the dialog that did not come.
    if (!TestSupport::waitUntil([] { return TestSupport::shownWindow<Dialog>() != nullptr; }, 10s))
        return false;
    // The dialog is looked up again for the call, and `act` must not keep the reference, as its
    // answer may close the dialog.
    act(*TestSupport::shownWindow<Dialog>());
    return true;
}

// Finds the button by its exact text. A missing one is recorded as a failure, so a wrong title
// does not pass unnoticed.
void clickButton(QMessageBox& box, const QString& title)
{
    for (QAbstractButton* button : box.buttons())
        if (button->text() == title) {
            // Returns straight after the click, because the click can close the box whose buttons
            // the loop walks through.
            button->click();
            return;
        }
    ADD_FAILURE() << "no button " << title.toStdString();
}

// Serves folder, save and open panels alike. A folder is entered; a file, even one that does not
// exist yet, is split into its folder and the name to select.
void choose(QFileDialog& panel, const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir()) {
        panel.setDirectory(path);
    } else {
        panel.setDirectory(info.absolutePath());
        panel.selectFile(info.fileName());
    }
    // accept() is protected in QFileDialog, so it is called by name through the meta-object
    // system.
    QMetaObject::invokeMethod(&panel, "accept");
}

// Starts a core and a settings window over it for each test, so a control's action goes through
// the model and back before it is checked.
class SettingsStandInTest : public CoreModelFixture {
protected:
    void SetUp() override
    {
        CoreModel::Setup s = setup();
        // Replaces the clock from setup() with the system one, so time passes for the model as it
        // does for the waits in these tests.
        s.clock = &Platform::Clock::system();
        s.adjustLaunch = [](CoreLaunch& launch) {
            // Hands the launch a fixed key of 32 bytes, so starting the core asks nobody for one.
            launch.dataKey = [] {
                return KeyLaunchPlan::Decision::start(Platform::SecretBytes::copyOf(QByteArray(32, 'k')));
            };
        };
        model = std::make_unique<CoreModel>(std::move(s));
        model->start();
        // Waits until all the parts the pages read have arrived. The checks go from left to right,
        // so settings() is tested before anything is called on it.
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] {
                return model->settings() && model->settings()->snapshot() && model->settings()->profile() &&
                       model->dashboard();
            },
            30s));
        SettingsWindow::Options options;
        options.defaults = &defaults;
        options.launchAtLogin = [this] {
            return Platform::LaunchAtLogin(
                {home.filePath(u"autostart"_s), u"ch.test.health"_s, u"Lumo Health"_s, u"/usr/bin/dodizavudi"_s});
        };
        // The window is given the model by reference, so the model has to live as long as the
        // window.
        window = std::make_unique<SettingsWindow>(
            *model, [] {}, std::move(options));
        window->resize(720, 560);
        window->show();
    }

    void TearDown() override
    {
        // The window goes first, before the base class takes down the model it refers to.
        window.reset();
        CoreModelFixture::TearDown();
    }

    // Dereferences without a check, which holds because SetUp() waits for settings() to exist
    // before a test runs.
    SettingsStore& store() { return *model->settings(); }
    bool idle() { return !store().busy(); }

    // The control of type T a reader finds on `page` by the text of its key.
    template <typename T = QWidget>
    T* named(const QWidget* page, const QString& key, std::optional<QAccessible::Role> role = {})
    {
        // Uses the store's present language, so after a switch the same key finds the control by
        // its new text.
        return TestSupport::widgetNamed<T>(page, store().text(key), role);
    }

    // Picks the page's row in the sidebar, as a click does.
    QWidget* open(SettingsSection section)
    {
        // Failures here are noted with EXPECT and followed by a null check, because ASSERT cannot
        // be used in a function that returns a value.
        auto* list = qobject_cast<BramwickUI::FamilySidebarList*>(window->sidebar());
        EXPECT_TRUE(list);
        if (!list)
            return nullptr;
        auto* row = qobject_cast<BramwickUI::FamilySidebarListRow*>(list->rowFor(Sections::rawValue(section)));
        EXPECT_TRUE(row) << Sections::rawValue(section).toStdString();
        if (row)
            row->click();
        // Lets the events that the click set off run, so the detail has changed its page before it
        // is read below.
        for (int turn = 0; turn < 4; ++turn)
            QCoreApplication::processEvents();
        // Gives the page that is showing now, which may be a new widget, so callers fetch it again
        // after each change that can rebuild it.
        return TestSupport::shownChild(window->detail());
    }

    // Returns null when the page shown is of another type, so asserting the pointer also proves
    // that the row led to the right page.
    template <typename Page> Page* openPage(SettingsSection section) { return qobject_cast<Page*>(open(section)); }

    // Saves four pictures of each section, two sizes in light and dark, and fails the test if one
    // cannot be written.
    void renderAll(const QString& prefix)
    {
        const QString folder = TestSupport::bundleDir() + u"/../renders/settings"_s;
        QDir().mkpath(folder);
        auto& environment = BramwickUI::Environment::install(window.get());
        for (const SettingsSection section : Sections::allCases()) {
            open(section);
            for (const QSize size : {QSize(720, 560), QSize(640, 420)})
                for (const bool dark : {false, true}) {
                    // Overrides the colour scheme for this window only through its environment, so
                    // no stored setting changes.
                    environment.set(
                        BramwickUI::EnvironmentKeys::colorScheme,
                        std::optional(dark ? BramwickTokens::ColorScheme::dark : BramwickTokens::ColorScheme::light));
                    window->resize(size);
                    // The new size and colours take effect through events, which have to run
                    // before the picture is taken.
                    for (int turn = 0; turn < 6; ++turn)
                        QCoreApplication::processEvents();
                    window->update();
                    // With the prefix "page", a dark picture at the first size ends in
                    // "-720x560-dark.png" after the section's raw value.
                    const QString file = u"%1/%2-%3-%4x%5-%6.png"_s.arg(folder, prefix, Sections::rawValue(section))
                                             .arg(size.width())
                                             .arg(size.height())
                                             .arg(dark ? u"dark"_s : u"light"_s);
                    EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
                }
        }
        // Takes the override away and restores the size from SetUp(), so the rest of the test goes
        // on as it began.
        environment.set(BramwickUI::EnvironmentKeys::colorScheme, std::optional<BramwickTokens::ColorScheme>());
        window->resize(720, 560);
    }

    // Reset in TearDown() and not left to the destructor, to keep the order of window before
    // model.
    std::unique_ptr<SettingsWindow> window;
};

// Visits each section once, then uses the status page to see a refused action arrive in the notice
// bar.
TEST_F(SettingsStandInTest, EverySectionIsReachedThroughTheSidebarAndShowsThePage)
{
    EXPECT_EQ(window->mode(), SettingsWindow::Mode::pages);
    for (const SettingsSection section : Sections::allCases()) {
        SCOPED_TRACE(Sections::rawValue(section).toStdString());
        QWidget* page = open(section);
        // The click must reach the model as well as the window, which is why both the section and
        // the title are checked.
        EXPECT_EQ(model->settingsSection(), section);
        ASSERT_TRUE(page);
        EXPECT_EQ(window->title(), store().text(Sections::titleKey(section)));
    }
    // The loop above ended on the last section, and the detail must still be there.
    EXPECT_EQ(window->detail()->section(), SettingsSection::ueber);
    auto* status = openPage<StatusSection>(SettingsSection::datenstand);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->mode(), StatusSection::Mode::status);
    EXPECT_FALSE(status->rows().isEmpty()) << "the core's sources show";
    // Without an inbox or a source to fetch from, the core refuses the sync and the bar says so.
    QAbstractButton* sync = named<QAbstractButton>(status, u"health.sync"_s, QAccessible::Button);
    ASSERT_TRUE(sync);
    sync->click();
    // Waits for both: the action has ended and its notice is set. Checking the notice too early
    // would find none.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return idle() && store().notice().has_value(); }, 20s));
    EXPECT_TRUE(store().noticeIsError());
    // Finds the bar by the notice text itself, so this also proves that a screen reader is given
    // the message.
    auto* bar = TestSupport::widgetNamed<NoticeBar>(status, *store().notice());
    ASSERT_TRUE(bar) << "the bar reads the notice";
    EXPECT_EQ(bar->mode(), NoticeBar::Mode::notice);
    // Runs before clearNotice(), so the round through all sections starts with the error notice
    // still set.
    renderAll(u"page"_s);
    store().clearNotice();
}

// Each change waits until the store shows the new value and is idle, so the next one does not meet
// locked controls.
TEST_F(SettingsStandInTest, GeneralPageSwitchesLanguageLookBestsAndExtras)
{
    // Takes the page as a parameter because a language switch replaces it, and an old pointer must
    // not be used again.
    const auto language = [this](GeneralSection* page) {
        return named<ChoicePicker>(page, u"health.settings.language"_s);
    };
    auto* general = openPage<GeneralSection>(SettingsSection::allgemein);
    ASSERT_TRUE(general && language(general));
    Q_EMIT language(general)->chosen(u"de-CH"_s);
    // The loaded messages and the stored preference are waited for separately, as one may be there
    // before the other.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return store().messages().locale().startsWith(u"de"_s); }, 10s));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return store().localePreference() == u"de-CH"; }, 10s));
    general = openPage<GeneralSection>(SettingsSection::allgemein);
    ASSERT_TRUE(general && language(general)) << "the page is made again in the new language";
    EXPECT_EQ(window->title(), store().text(u"macos.settings.tab.general"_s));
    // Goes back to English, which proves that the switch works both ways and gives the steps below
    // one known language.
    Q_EMIT language(general)->chosen(u"en-US"_s);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return store().messages().locale().startsWith(u"en"_s); }, 10s));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return idle(); }, 10s));

    // Fetched once more, since the second switch has made the page again too.
    general = openPage<GeneralSection>(SettingsSection::allgemein);
    ASSERT_TRUE(general);
    auto* scheme = named<BramwickUI::FamilyColorSchemePicker>(general, u"macos.settings.appearance"_s);
    auto* bests = named<ChoicePicker>(general, u"macos.settings.bestsWindow"_s);
    auto* extrasToggle = named<QAbstractButton>(general, u"macos.settings.workoutExtras"_s, QAccessible::CheckBox);
    ASSERT_TRUE(scheme && bests && extrasToggle);
    Q_EMIT scheme->chosen(BramwickUI::FamilyColorScheme::dark);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return store().appearance() == u"dark" && idle(); }, 10s));
    EXPECT_EQ(scheme->selection(), BramwickUI::FamilyColorScheme::dark);
    Q_EMIT bests->chosen(u"2y"_s);
    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return store().bestsWindow() == BestsWindowChoice::twoYears && idle(); }, 10s));
    // Remembers the starting state and waits for it to change, so the test works whether the
    // extras begin on or off.
    const bool extras = store().workoutOnlineExtras();
    extrasToggle->click();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return store().workoutOnlineExtras() != extras && idle(); }, 10s));

    auto* dashboard = openPage<DashboardSection>(SettingsSection::dashboard);
    ASSERT_TRUE(dashboard);
    auto* gapHints =
        named<BramwickUI::FamilyToggleStyle>(dashboard, u"health.settings.gapHints"_s, QAccessible::CheckBox);
    ASSERT_TRUE(gapHints);
    const bool hints = store().sourceGapHints();
    gapHints->click();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return store().sourceGapHints() != hints && idle(); }, 10s));
    // The toggle must agree with the store after the change has come back, not just after the
    // click.
    EXPECT_EQ(gapHints->isOn(), !hints);
}

TEST_F(SettingsStandInTest, ProfileTakesAValidValueRefusesAnInvalidOneAndSetsAUnit)
{
    auto* profile = openPage<ProfileSection>(SettingsSection::profil);
    ASSERT_TRUE(profile);
    // The rows are counted inside the wait, since index 1 below is only valid once they exist.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return profile->rows().size() == 5; }, 10s));
    // Rows come in a fixed order, with the birth year second, after the height.
    ProfileNumberRow* birthYear = profile->rows().at(1);
    auto* birthYearField =
        TestSupport::widgetNamed<SettingsTextField>(birthYear, store().profileLabel(ProfileNumberField::birthYear));
    ASSERT_TRUE(birthYearField);
    birthYearField->setText(u"1985"_s);
    birthYear->commit();
    // Waits on the store and not on the field, because the field held "1985" before anything was
    // saved.
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return store().profileInputText(ProfileNumberField::birthYear) == u"1985"; }, 10s));
    EXPECT_EQ(birthYear->draft(), "1985");

    // Refused as a birth year. The row keeps "12" with an error so it can be corrected, while the
    // store still holds 1985.
    birthYearField->setText(u"12"_s);
    birthYear->commit();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return birthYear->error().has_value(); }, 10s));
    EXPECT_EQ(birthYear->draft(), "12");
    EXPECT_EQ(store().profileInputText(ProfileNumberField::birthYear), "1985");

    Q_EMIT profile->unitPicker(UnitDimension::distance)->chosen(u"mi"_s);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return store().unitValue(UnitDimension::distance) == u"mi"; }, 10s));
    const QString reset = store().text(u"health.units.reset"_s);
    // Searches afresh at each call and accepts only a single, unhidden match, so the wait below
    // goes on until the button has truly appeared.
    const auto shownReset = [&] {
        const QList<QAbstractButton*> found =
            TestSupport::AccessibleLookup::all<QAbstractButton>(profile, reset, QAccessible::Button);
        return found.size() == 1 && !found.front()->isHidden() ? found.front() : nullptr;
    };
    ASSERT_TRUE(TestSupport::waitUntil([&] { return shownReset() != nullptr; }, 10s));
    shownReset()->click();
    // The reset is done when no unit counts as the user's own choice any more.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !store().unitsCustom(); }, 10s));
}

// Whether the dialog shows the style's icon of that alert kind.
bool showsAlertIcon(QDialog& dialog, QStyle::StandardPixmap kind)
{
    // The expected icon is made with the dialog's own style and size, so that the images can match
    // pixel for pixel.
    const int side = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &dialog);
    const QImage wanted = dialog.style()->standardIcon(kind, nullptr, &dialog).pixmap(side, side).toImage();
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    // A label without a picture gives a null image, which does not equal the icon and so is passed
    // over.
    return std::any_of(labels.begin(), labels.end(),
                       [&](const QLabel* label) { return label->pixmap().toImage() == wanted; });
}

// Runs the steps in an order that matters: the backup is made before it is restored, and deleting
// everything comes last because it removes what the others need.
TEST_F(SettingsStandInTest, PrivacyExportsBacksUpRestoresAndDeletesAllData)
{
    auto* privacy = openPage<PrivacySection>(SettingsSection::privatsphaere);
    ASSERT_TRUE(privacy);
    QTemporaryDir target;
    QAbstractButton* exportButton = named<QAbstractButton>(privacy, u"health.settings.export"_s, QAccessible::Button);
    ASSERT_TRUE(exportButton);
    exportButton->click();
    ASSERT_TRUE(answer<QFileDialog>([&](QFileDialog& panel) { choose(panel, target.path()); }));
    // The export ends by revealing its result in the workspace, which the fixture records, so that
    // marks the end along with an idle store.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !workspace.revealed.isEmpty() && idle(); }, 20s));
    EXPECT_TRUE(workspace.revealed.first().startsWith(target.path()));

    const QString ok = store().text(u"main.update.ok"_s);
    // Built from today's date, and compared further down with the name that the save panel
    // proposes.
    const QString file = target.filePath(BackupController::suggestedFileName(QDate::currentDate()));
    ASSERT_TRUE(model->backupAvailable());
    {
        // The task runs on while the test goes ahead, so the test can answer each dialog as it
        // comes up.
        startTask(BackupDialogs::create(*model));
        ASSERT_TRUE(answer<BackupPasswordDialog>([](BackupPasswordDialog& dialog) {
            EXPECT_TRUE(showsAlertIcon(dialog, QStyle::SP_MessageBoxInformation));
            // Both fields agree, so it is the password itself that is refused and not the
            // repetition.
            dialog.passwordField()->setText(u"short"_s);
            dialog.repeatField()->setText(u"short"_s);
            dialog.accept();
        }));
        // Asked again, with the problem in the warning style.
        ASSERT_TRUE(answer<BackupPasswordDialog>([](BackupPasswordDialog& dialog) {
            EXPECT_TRUE(dialog.problem().has_value());
            EXPECT_TRUE(showsAlertIcon(dialog, QStyle::SP_MessageBoxWarning));
            dialog.passwordField()->setText(u"correct horse"_s);
            dialog.repeatField()->setText(u"correct horse"_s);
            dialog.accept();
        }));
        ASSERT_TRUE(answer<QFileDialog>([&](QFileDialog& panel) {
            // Takes the part after the last slash, so only the name is compared. value(0) gives an
            // empty text instead of failing if nothing is selected.
            EXPECT_EQ(panel.selectedFiles().value(0).section(u'/', -1), QFileInfo(file).fileName())
                << "the dated name is proposed";
            choose(panel, file);
        }));
        // The message box comes after the file is written, which is why the file can be checked
        // straight after it is answered.
        ASSERT_TRUE(answer<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(box.text(), store().text(u"macos.backup.created"_s));
            clickButton(box, ok);
        }));

        EXPECT_TRUE(QFileInfo::exists(file));
        startTask(BackupDialogs::restore(*model));
        ASSERT_TRUE(answer<QFileDialog>([&](QFileDialog& panel) { choose(panel, file); }));
        ASSERT_TRUE(answer<BackupPasswordDialog>([](BackupPasswordDialog& dialog) {
            dialog.passwordField()->setText(u"wrong horse"_s);
            dialog.accept();
        }));
        // Must be answered even though the restore has failed, or the box would still be open when
        // the next restore begins.
        ASSERT_TRUE(answer<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(box.text(), store().text(u"macos.backup.wrongPassword"_s));
            clickButton(box, ok);
        }));
        // The wrong password ended that restore, so this one starts again from choosing the file.
        startTask(BackupDialogs::restore(*model));
        ASSERT_TRUE(answer<QFileDialog>([&](QFileDialog& panel) { choose(panel, file); }));
        ASSERT_TRUE(answer<BackupPasswordDialog>([](BackupPasswordDialog& dialog) {
            dialog.passwordField()->setText(u"correct horse"_s);
            dialog.accept();
        }));
        ASSERT_TRUE(answer<QMessageBox>([&](QMessageBox& box) {
            // A box also appears on failure, so the icon and the text together tell success from a
            // refused password.
            EXPECT_EQ(box.icon(), QMessageBox::Information) << box.text().toStdString();
            EXPECT_NE(box.text(), store().text(u"macos.backup.wrongPassword"_s));
            clickButton(box, ok);
        }));
    }

    ASSERT_TRUE(TestSupport::waitUntil([&] { return idle(); }, 10s));
    // Opened again instead of using the earlier pointer, as the restore may have led to a new
    // page.
    privacy = openPage<PrivacySection>(SettingsSection::privatsphaere);
    ASSERT_TRUE(privacy);
    QAbstractButton* deleteButton =
        named<QAbstractButton>(privacy, u"health.settings.deleteAll"_s, QAccessible::Button);
    ASSERT_TRUE(deleteButton);
    const QString confirm = store().text(u"health.settings.deleteAllButton"_s);
    deleteButton->click();
    // Deleting asks twice, with the same button text both times, so one confirmation is not enough
    // to start it.
    ASSERT_TRUE(answer<QMessageBox>([&](QMessageBox& box) { clickButton(box, confirm); }));
    ASSERT_TRUE(answer<QMessageBox>([&](QMessageBox& box) { clickButton(box, confirm); }));
    // Waits for a notice as well as idle, since the store is also idle before the deletion begins.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return idle() && store().notice().has_value(); }, 20s));
    EXPECT_FALSE(store().noticeIsError()) << store().notice()->toStdString();
}

TEST_F(SettingsStandInTest, ReleaseNotesShowAboveEveryPageUntilDismissedForGood)
{
    model->setWhatsNew(WhatsNewEntry{u"1.0.0"_s, {{u"en"_s, {u"New pages"_s}}}});
    // Searches the window at each call, because the card comes and goes with the model's entry and
    // a kept pointer could be stale.
    const auto card = [this] { return window->findChild<WhatsNewCard*>(); };
    ASSERT_TRUE(card());
    // Moves to another page to show that the card belongs to the window and not to the page it
    // first appeared over.
    open(SettingsSection::withings);
    ASSERT_TRUE(card());
    EXPECT_TRUE(card()->isVisibleTo(window.get()));
    EXPECT_EQ(card()->lines(), QStringList{u"\u2022 New pages"_s});
    // Gives the layout time to settle before the picture is taken.
    for (int turn = 0; turn < 6; ++turn)
        QCoreApplication::processEvents();
    EXPECT_TRUE(window->grab().save(TestSupport::bundleDir() + u"/../renders/settings/whats-new-720x560-light.png"_s));
    QAbstractButton* ok = named<QAbstractButton>(card(), u"macos.settings.whatsNew.ok"_s, QAccessible::Button);
    ASSERT_TRUE(ok);
    ok->click();
    // The card is gone as soon as click() returns, with no wait, and the model has dropped its
    // entry too.
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(model->whatsNew(), std::nullopt);
    // The check only applies when the program knows its version. Storing that version as seen is
    // what makes the dismissal last beyond this run.
    if (const auto version = WhatsNewLaunch::currentVersion()) {
        EXPECT_EQ(defaults.string(WhatsNewTracker::seenVersionKey), version);
    }
}

} // namespace

#include "../CoreModelFixture.h"

#include "DodiZavudiApp/Settings/Components/SecretInput.h"
#include "DodiZavudiApp/SourceSettings/AppleHealthSection.h"
#include "DodiZavudiApp/SourceSettings/ImportStateSection.h"
#include "DodiZavudiApp/SourceSettings/KeyEntry.h"
#include "DodiZavudiApp/SourceSettings/OwnClientFields.h"
#include "DodiZavudiApp/SourceSettings/StravaSection.h"
#include "DodiZavudiApp/SourceSettings/UltrahumanSection.h"

#include "BramwickUI/Family/FamilyControls.h"
#include "TestSupport/AccessibleLookup.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

using namespace DodiZavudiKit;
using namespace DodiZavudiApp;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The source pages over the model and the bundled stand-in core, in the temporary home the test
// binary runs in.
class SourcePagesStandInTest : public CoreModelFixture {
protected:
    void SetUp() override
    {
        model = std::make_unique<CoreModel>(standInSetup());
        model->start();
        // The store and its first snapshot arrive some time after start. Waiting here lets the
        // tests use store(), which dereferences the model's settings without a check.
        ASSERT_TRUE(TestSupport::waitUntil([&] { return model->settings() && model->settings()->snapshot(); }, 30s));
    }

    static QString userHome() { return QDir::homePath(); }
    SettingsStore& store() { return *model->settings(); }

    bool idle()
    {
        return TestSupport::waitUntil([&] { return !store().isBusy(); }, 20s);
    }

    static BramwickUI::CapsuleButtonStyle* named(const QWidget& page, const char* name)
    {
        return page.findChild<BramwickUI::CapsuleButtonStyle*>(QString::fromLatin1(name));
    }

    // Answers the open confirmation with its confirming button.
    bool confirm(const QString& confirmKey)
    {
        // The button is found by its translated text, so the key must be the one that the dialog
        // uses for its confirming button.
        const QString title = store().text(confirmKey);
        // Polls, because the box may not be open yet when this is called. It looks through the
        // top-level widgets since a message box is a window of its own, and skips invisible ones
        // so that a box already closed is not answered again. The result is false if no such
        // button turns up in time.
        return TestSupport::waitUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(top);
                if (!box || !box->isVisible())
                    continue;
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == title) {
                        button->click();
                        return true;
                    }
            }
            return false;
        });
    }
};

TEST_F(SourcePagesStandInTest, TheInboxIsMadeReadAndItsDiagnosticCopied)
{
    AppleHealthSection page(store());
    named(page, "iCloudInbox")->click();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return store().inboxFolder().has_value(); }, 20s));
    ASSERT_TRUE(idle());
    const QString inbox = userHome() + u"/Lumo-Health"_s;
    EXPECT_EQ(store().inboxFolder(), inbox);
    // Masks the read and write bits of group and others and expects none of them. A folder with
    // mode 0700 passes, while 0755 fails on its two read bits; execute bits are not looked at.
    EXPECT_EQ(QFileInfo(inbox).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_FALSE(store().noticeIsError());
    EXPECT_TRUE(store().notice()->contains(inbox));

    // Every byte starts a tag to check, so the file takes several slices to read.
    QFile file(inbox + u"/export.xml"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 8 << 20 is 8388608 bytes. A run of opening brackets is not well-formed XML, so the import
    // must end in a failure with a diagnostic.
    file.write(QByteArray(8 << 20, '<'));
    file.close();
    auto* bar = TestSupport::widgetNamed<QProgressBar>(&page, store().text(u"health.import.running"_s),
                                                       QAccessible::ProgressBar);
    ASSERT_TRUE(bar);
    bool barShown = false;
    // The bar may show only briefly, and the wait below could miss it. The handler therefore looks
    // at every progress change and keeps the flag once set; it is connected before the click so
    // that no change is lost.
    QObject::connect(&store(), &SettingsStore::importProgressChanged, &page,
                     [&] { barShown = barShown || bar->isVisibleTo(&page); });
    ASSERT_TRUE(named(page, "reread")->isEnabled());
    named(page, "reread")->click();
    // Waits for both conditions, as the checks after it need the diagnostic to be there and the
    // import to be over.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return store().showsImportDiagnostic() && !store().isBusy(); }, 60s));
    EXPECT_TRUE(barShown) << "the bar showed while the file was read";
    EXPECT_FALSE(bar->isVisibleTo(&page));
    ASSERT_TRUE(named(page, "copyDiagnostic")->isVisibleTo(&page)) << "the failure row";

    named(page, "copyDiagnostic")->click();
    // The text is fetched from the core, so the pasteboard is filled some time after the click.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return pasteboard.text().contains(u"export.xml"_s); }, 20s));
    EXPECT_FALSE(pasteboard.text().contains(inbox)) << "the diagnostic names the file, not its folder";
}

TEST_F(SourcePagesStandInTest, AKeyIsSavedAndDisconnected)
{
    UltrahumanSection page(store());
    SecretInput& key = *page.findChild<SecretInput*>(u"key"_s);
    key.setValue(u"uh-token"_s);
    // Emitted by hand so that the page takes the value as typed and enables Save.
    Q_EMIT key.valueChanged(u"uh-token"_s);
    ASSERT_TRUE(named(page, "save")->isEnabled());
    named(page, "save")->click();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return store().isConnected(SourceID::ultrahuman); }, 20s));
    ASSERT_TRUE(idle());
    EXPECT_FALSE(store().noticeIsError()) << "saved, though nothing can be fetched with it";
    EXPECT_EQ(key.value(), QString());
    EXPECT_EQ(key.prompt(), SecretInput::storedPrompt);

    named(page, "disconnect")->click();
    // The click on disconnect has already returned by now, so the box is open without blocking the
    // test and can be answered from here.
    ASSERT_TRUE(confirm(u"health.settings.disconnect"_s));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !store().isConnected(SourceID::ultrahuman); }, 20s));
    EXPECT_EQ(key.prompt(), store().text(u"health.settings.apiKey"_s));
}

TEST_F(SourcePagesStandInTest, ABlankStravaSaveKeepsTheStoredClient)
{
    StravaSection page(store());
    auto* id = TestSupport::widgetNamed<QLineEdit>(&page, store().clientIdLabel(SourceID::strava));
    auto* secret = TestSupport::widgetNamed<QLineEdit>(&page, store().clientSecretLabel(SourceID::strava));
    auto* save =
        TestSupport::widgetNamed<QAbstractButton>(&page, store().text(u"health.settings.save"_s), QAccessible::Button);
    ASSERT_TRUE(id && secret && save);
    // QLineEdit::setText does not emit textEdited. Save can be clicked all the same, as this page
    // keeps it enabled even with empty fields.
    id->setText(u"client-7"_s);
    secret->setText(u"secret-7"_s);
    save->click();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return store().hasOwnClient(SourceID::strava); }, 20s));
    ASSERT_TRUE(idle());
    EXPECT_EQ(id->text(), QString());

    ASSERT_TRUE(save->isEnabled()) << "Strava saves with empty fields";
    save->click();
    // Waits for the notice, because hasOwnClient is already true from the first save and could not
    // tell whether the second one has run.
    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return store().notice() == store().text(u"main.credentials.unchanged"_s); }, 20s));
    ASSERT_TRUE(idle());
    EXPECT_FALSE(store().noticeIsError());
    EXPECT_TRUE(store().hasOwnClient(SourceID::strava));
    // The blank fields must not have overwritten the stored ID.
    EXPECT_EQ(store().snapshot()->secrets.stravaOwnClientId, u"client-7"_s);
}

} // namespace

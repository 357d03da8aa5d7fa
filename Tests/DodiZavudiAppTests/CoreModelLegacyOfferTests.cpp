/*
 * Drives the question about leftovers in an old data folder from the first load to the answer. The
 * fixture's start() plants the leftovers in the folders the model names, starts the model and
 * waits until the dashboard has a view. One test then answers the box with its destructive button
 * and checks what became of the files; the other changes one condition per pass and expects no
 * box. The question's state lives in the shared defaults, and its outcome is read from the
 * captured log.
 */
#include "CoreModelFixture.h"

#include "DodiZavudiKit/App/Consent/TermsAcceptance.h"
#include "DodiZavudiKit/App/Lifecycle/LaunchMode.h"
#include "DodiZavudiKit/App/UserData/LegacyFolderOffer.h"
#include "TestSupport/AccessibleLookup.h"

#include <QMessageBox>
#include <QPushButton>

using namespace DodiZavudiKit;
using DodiZavudiApp::CoreModel;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// A model over the stand-in core whose shared data records a move out of the old data folder, which
// still holds a month file and the old secrets.
class CoreModelLegacyOfferTest : public CoreModelFixture {
protected:
    // The model is built before the files are written because it names the folders, and started
    // after them so that its first load finds the leftovers in place.
    void start(CoreModel::Setup s)
    {
        model = std::make_unique<CoreModel>(std::move(s));
        const QString dataRoot = model->dataRoot();
        const QString dataFolder = model->dataFolder();
        QDir().mkpath(dataRoot + u"/Lumo Health Shared"_s);
        write(dataRoot + u"/Lumo Health Shared/manifest.json"_s, R"({"migratedFrom":["lumo-health-legacy"]})");
        QDir().mkpath(dataFolder + u"/health"_s);
        monthFile = dataFolder + u"/health/2024-01.json"_s;
        secrets = dataFolder + u"/secrets.json"_s;
        write(monthFile, "{}");
        write(secrets, "{}");
        model->start();
        ASSERT_TRUE(TestSupport::waitUntil([&] { return model->dashboard() && model->dashboard()->view(); }, 30s));
    }

    static void write(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    static QMessageBox* offer() { return TestSupport::shownWindow<QMessageBox>(); }

    // Matches the common start of the message, so an outcome other than "trashed" counts as well.
    qsizetype offersLogged() const
    {
        const QList<Platform::LogRecord> records = capture.records();
        return std::count_if(records.begin(), records.end(),
                             [](const Platform::LogRecord& r) { return r.message.startsWith(u"Alter App-Ordner"_s); });
    }

    QString monthFile, secrets;
};

TEST_F(CoreModelLegacyOfferTest, AfterTheFirstLoadTheUserIsAskedOnceAndTheLeftoversGo)
{
    // Needed for the box to appear at all: the "terms" pass of the next test shows that none comes
    // without it.
    TermsAcceptance(defaults).accept();
    start(standInSetup());
    ASSERT_TRUE(TestSupport::waitUntil([] { return offer() != nullptr; }, 10s)) << "no offer";
    QMessageBox* box = offer();
    EXPECT_TRUE(box->text().contains(model->dataFolder())) << box->text().toStdString();
    // The box is still unanswered here, so the flag must have been stored when the question was
    // shown.
    EXPECT_TRUE(defaults.boolean(LegacyFolderOffer::offeredKey).value_or(false)) << "recorded before the answer";
    EXPECT_NE(box->defaultButton(), nullptr);
    EXPECT_NE(box->buttonRole(box->defaultButton()), QMessageBox::DestructiveRole) << "Return never trashes";
    for (QAbstractButton* button : box->buttons())
        if (box->buttonRole(button) == QMessageBox::DestructiveRole)
            button->click();
    // The log entry marks the end of the clean-up, so the files are looked at after it.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return offersLogged() == 1; }, 5s));
    EXPECT_EQ(logged(u"Alter App-Ordner: trashed"_s), 1);
    EXPECT_EQ(workspace.trashed, QStringList{monthFile});
    EXPECT_FALSE(QFile::exists(secrets)) << "the old secrets are deleted, not trashed";
}

TEST_F(CoreModelLegacyOfferTest, NoOfferInADevelopmentBuildInABackgroundStartOrBeforeTheTerms)
{
    enum class Why { dev, background, terms };
    for (const Why why : {Why::dev, Why::background, Why::terms}) {
        SCOPED_TRACE(int(why));
        CoreModel::Setup s = standInSetup();
        // A folder per pass, support-0 to support-2, keeps one pass's files out of the next.
        s.standardRoot = home.filePath(u"support-%1"_s.arg(int(why)));
        // The defaults outlive a pass, so the terms pass has to take back the acceptance that the
        // two before it stored.
        if (why != Why::terms)
            TermsAcceptance(defaults).accept();
        else
            TermsAcceptance(defaults).reset();
        if (why == Why::dev)
            s.identity.bundleId += u".dev"_s;
        if (why == Why::background)
            s.arguments = {LaunchMode::linkBackgroundArgument};
        capture.clear();
        start(std::move(s));
        // The result is ignored on purpose: the wait gives a box up to three seconds to appear and
        // ends early if one does.
        TestSupport::waitUntil([] { return offer() != nullptr; }, 3s);
        EXPECT_EQ(offer(), nullptr);
        EXPECT_EQ(offersLogged(), 0);
        // Checks for no value at all, not for false: a suppressed question must not count as
        // asked.
        EXPECT_FALSE(defaults.boolean(LegacyFolderOffer::offeredKey).has_value());
        TestSupport::runTask(model->process().stop(), 10s);
        model.reset();
    }
}

} // namespace

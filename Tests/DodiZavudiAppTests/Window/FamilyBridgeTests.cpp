#include "DodiZavudiApp/Window/HealthCardSurface.h"
#include "DodiZavudiApp/Window/HealthDayBand.h"
#include "DodiZavudiApp/Window/HealthOrbitController.h"

#include "BramwickLinkCore/Family/LinkFamilyDirectory.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "Platform/Completion.h"
#include "Platform/Workspace.h"
#include "TestSupport/FakeWorkspace.h"
#include "TestSupport/RunTask.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace DodiZavudiApp;
using BramwickLink::LinkSiblingState;
using BramwickLinkCore::LinkDay;
using BramwickLinkCore::LinkDayEntry;
using BramwickLinkCore::LinkFamilyDirectory;
using BramwickLinkCore::LinkFamilyMember;
using BramwickLinkCore::LinkFamilyStatus;
using BramwickTokens::FamilyApp;
using BramwickUI::FamilyOrbitMember;
using BramwickUI::FamilyOrbitState;
using BramwickUICore::DayBandKind;
using BramwickUICore::LinkDayChoice;
using namespace std::chrono_literals;

namespace {

QString bundleOf(const char* key)
{
    for (const auto& member : LinkFamilyDirectory::standard().apps()) {
        if (member.key == QLatin1String(key))
            return member.bundleID;
    }
    return {};
}

const QString lumoKey = QStringLiteral("lumo");

TEST(HealthOrbitControllerTest, MakeMapsTheLinkStatesToPlanets)
{
    const std::optional<QString> own = QStringLiteral("Synced at 08:10");
    const auto attention = LinkSiblingState::running(LinkFamilyStatus{true, QStringLiteral("2 reminders")});
    const auto quiet = LinkSiblingState::running(LinkFamilyStatus{false, QStringLiteral("All calm")});

    const auto model = HealthOrbitController::make(
        {{lumoKey, LinkSiblingState::closed()},
         {QStringLiteral("fennow"), attention}, {QStringLiteral("ledra"), LinkSiblingState::notInstalled()},
                                                 {QStringLiteral("horalind"), quiet},
                                                  {QStringLiteral("backTrail"), LinkSiblingState::unreachable()},
                                                   {QStringLiteral("glimra"), LinkSiblingState::closed()},
                                                    {QStringLiteral("parlow"), LinkSiblingState::running()}},
                                                   own);
    EXPECT_EQ(model.own, FamilyApp::dodiZavudi);
    EXPECT_EQ(model.lumoRunning, false);
    // Directory order; no Ledra (not installed) and no Parlow (no name).
    const QList<FamilyOrbitMember> expected{
        {FamilyApp::dodiZavudi, QStringLiteral("Lumo Health"), FamilyOrbitState::running(own)},
         {FamilyApp::backTrail, QStringLiteral("Backtrail"), FamilyOrbitState::running()},
          {FamilyApp::fennow, QStringLiteral("Fennow"), FamilyOrbitState::attention(QStringLiteral("2 reminders"))},
           {FamilyApp::horalind, QStringLiteral("Horalind"), FamilyOrbitState::running(QStringLiteral("All calm"))},
            {FamilyApp::glimra, QStringLiteral("Glimra"), FamilyOrbitState::closed()},
           };
    EXPECT_EQ(model.members, expected);
}

TEST(HealthOrbitControllerTest, TheAssistantsStateDecidesWhetherThisAppIsListed)
{
    const std::optional<QString> own = QStringLiteral("line");
    const struct {
        std::optional<LinkSiblingState> lumo;
        std::optional<bool> running;
        bool listsSelf;
    } cases[] = {
        {std::nullopt, std::nullopt, false},
        {LinkSiblingState::running(), true, true},
        {LinkSiblingState::unreachable(), true, true},
        {LinkSiblingState::closed(), false, true},
        {LinkSiblingState::notInstalled(), std::nullopt, false},
    };
    for (const auto& c : cases) {
        HealthOrbitController::States states;
        if (c.lumo)
            states.insert(lumoKey, *c.lumo);
        const auto model = HealthOrbitController::make(states, own);
        EXPECT_EQ(model.lumoRunning, c.running);
        EXPECT_EQ(!model.members.isEmpty() && model.members.first().app == FamilyApp::dodiZavudi, c.listsSelf);
    }
}

// Answers when told to, so a test can close the orbit while a refresh waits.
class HeldStatusClient final : public SiblingStatusClient {
public:
    QCoro::Task<QHash<QString, LinkSiblingState>> statusOfAll(QString locale) const override
    {
        locales->append(locale);
        const std::shared_ptr<Platform::Completion<bool>> held = gate;
        co_await held->wait();
        co_return *answer;
    }

    std::shared_ptr<Platform::Completion<bool>> gate = std::make_shared<Platform::Completion<bool>>();
    std::shared_ptr<QHash<QString, LinkSiblingState>> answer = std::make_shared<QHash<QString, LinkSiblingState>>();
    std::shared_ptr<QStringList> locales = std::make_shared<QStringList>();
};

class ReadyStatusClient final : public SiblingStatusClient {
public:
    QCoro::Task<QHash<QString, LinkSiblingState>> statusOfAll(QString) const override { co_return answer; }
    QHash<QString, LinkSiblingState> answer;
};

BramwickUI::FamilyOrbitStrings strings() { return {QStringLiteral("Lumo"), {}, {}, {}, {}, {}, {}, {}, {}}; }

TEST(HealthOrbitControllerTest, AnAnswerArrivingAfterCloseIsDropped)
{
    Platform::FakeWorkspace workspace;
    auto client = std::make_shared<HeldStatusClient>();
    client->answer->insert(lumoKey, LinkSiblingState::running());
    HealthOrbitController orbit(strings(), QStringLiteral("en"), workspace, {}, client);
    QSignalSpy changed(&orbit, &BramwickUI::FamilyOrbitSource::modelChanged);
    orbit.open();
    auto refresh = orbit.refresh();
    orbit.close();
    client->gate->complete(true);
    TestSupport::runTask(std::move(refresh));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(orbit.model(), BramwickUI::FamilyOrbitModel());
    EXPECT_EQ(*client->locales, QStringList{QStringLiteral("en")});

    // Closed from the start: not even asked.
    TestSupport::runTask(orbit.refresh());
    EXPECT_EQ(client->locales->size(), 1);
}

TEST(HealthOrbitControllerTest, EqualAnswersSetTheModelOnce)
{
    Platform::FakeWorkspace workspace;
    auto client = std::make_shared<ReadyStatusClient>();
    client->answer.insert(lumoKey, LinkSiblingState::running());
    client->answer.insert(QStringLiteral("fennow"), LinkSiblingState::closed());
    HealthOrbitController orbit(strings(), QStringLiteral("de"), workspace, {}, client);
    QSignalSpy changed(&orbit, &BramwickUI::FamilyOrbitSource::modelChanged);
    orbit.open();
    TestSupport::runTask(orbit.refresh());
    TestSupport::runTask(orbit.refresh());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(orbit.model().lumoRunning, true);

    QSignalSpy stringsChanged(&orbit, &BramwickUI::FamilyOrbitSource::stringsChanged);
    orbit.update(strings(), QStringLiteral("fr"));
    EXPECT_EQ(stringsChanged.count(), 0);
    EXPECT_EQ(orbit.locale(), QStringLiteral("fr"));
}

TEST(HealthOrbitControllerTest, SelectOpensSiblingsByTheirDirectoryIDAndActivatesThisApp)
{
    Platform::FakeWorkspace workspace;
    int activations = 0;
    HealthOrbitController orbit(
        strings(), QStringLiteral("de"), workspace, [&] { ++activations; }, std::make_shared<ReadyStatusClient>());
    orbit.select(FamilyApp::dodiZavudi);
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(workspace.openedApps.isEmpty());
    orbit.select(FamilyApp::fennow);
    orbit.selectLumo();
    EXPECT_EQ(workspace.openedApps, (QStringList{bundleOf("fennow"), LinkFamilyDirectory::standard().lumo().bundleID}));
    // lumoChat has no directory member of its own key: this app comes forward.
    orbit.select(FamilyApp::lumoChat);
    EXPECT_EQ(activations, 2);
}

// Records who was asked and answers from a table; `late` apps answer nothing.
class FakeDayClient final : public SiblingDayClient {
public:
    QCoro::Task<std::optional<QList<LinkDayEntry>>> dayEntries(LinkFamilyMember member, LinkDay) const override
    {
        asked->append(member.key);
        if (!answers.contains(member.key))
            co_return std::nullopt;
        co_return answers.value(member.key);
    }

    QHash<QString, QList<LinkDayEntry>> answers;
    std::shared_ptr<QStringList> asked = std::make_shared<QStringList>();
};

HealthFamilyTexts titledTexts()
{
    return HealthFamilyTexts(
        [](const QString& key, const QHash<QString, QString>&) -> QString { return QStringLiteral("T:") + key; });
}

HealthDayBand::SleepSource noCore()
{
    return []() -> QCoro::Task<std::shared_ptr<const DodiZavudiKit::HealthDaySleepSource>> {
        co_return std::shared_ptr<const DodiZavudiKit::HealthDaySleepSource>();
    };
}

TEST(HealthDayBandTest, AsksOnlyTheFourSiblingsAndRedactsWhatTheyAnswer)
{
    auto client = std::make_shared<FakeDayClient>();
    const QDateTime now = QDateTime::currentDateTime();
    LinkDayEntry payment;
    payment.id = QStringLiteral("pay-1");
    payment.kind = LinkDayEntry::Kind::payment;
    payment.start = now.addSecs(-60);
    payment.title = QStringLiteral("Coffee {n}");
    payment.detail = QStringLiteral("4.50");
    payment.open = BramwickLinkCore::LinkOpenTarget{QStringLiteral("x"), QStringLiteral("y")};
    client->answers.insert(QStringLiteral("fennow"), {payment});
    client->answers.insert(QStringLiteral("glimra"), {payment});
    const BramwickUI::DayBandSource source = HealthDayBand::source(noCore(), titledTexts(), client);

    EXPECT_EQ(source.siblings,
              (QList<FamilyApp>{FamilyApp::horalind, FamilyApp::fennow, FamilyApp::backTrail, FamilyApp::ledra}));
    const QList<BramwickUI::DayBandEntry> entries =
        TestSupport::runTask(source.entries(LinkDayChoice::today, now, QTimeZone::systemTimeZone()));
    QStringList asked = *client->asked;
    asked.sort();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("backTrail"), QStringLiteral("fennow"), QStringLiteral("horalind"), QStringLiteral("ledra")}));
    ASSERT_EQ(entries.size(), 1) << "no core gives no own entries, glimra is never asked";
    const BramwickUI::DayBandEntry& shown = entries.first();
    EXPECT_EQ(shown.app, FamilyApp::fennow);
    EXPECT_EQ(shown.kind, DayBandKind::payment);
    EXPECT_EQ(shown.title, QStringLiteral("T:macos.family.band.kind.payment"));
    EXPECT_EQ(shown.id, std::nullopt);
    EXPECT_EQ(shown.detail, std::nullopt);
    EXPECT_EQ(shown.open, std::nullopt);
}

class FixedSleep final : public DodiZavudiKit::HealthDaySleepSource {
public:
    explicit FixedSleep(QList<DodiZavudiKit::HealthSleepSpan> spans) : m_spans(std::move(spans)) {}
    QCoro::Task<QList<DodiZavudiKit::HealthSleepSpan>> daySleep(QString) const override { co_return m_spans; }

private:
    QList<DodiZavudiKit::HealthSleepSpan> m_spans;
};

TEST(HealthDayBandTest, OwnSleepIsTitledByTheTextTableWithItsDuration)
{
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 end = now.addSecs(-3600).toMSecsSinceEpoch();
    const qint64 start = end - 8 * 3600 * 1000;
    auto sleep = std::make_shared<FixedSleep>(QList<DodiZavudiKit::HealthSleepSpan>{{start, end, 452}});
    const HealthDayBand::SleepSource source =
        [sleep]() -> QCoro::Task<std::shared_ptr<const DodiZavudiKit::HealthDaySleepSource>> { co_return sleep; };
    const auto band = HealthDayBand::source(source, titledTexts(), std::make_shared<FakeDayClient>());
    const QList<BramwickUI::DayBandEntry> own = TestSupport::runTask(band.own(LinkDayChoice::today));
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own.first().app, FamilyApp::dodiZavudi);
    EXPECT_EQ(own.first().kind, DayBandKind::sleep);
    EXPECT_EQ(own.first().title, QStringLiteral("T:macos.family.band.kind.sleep"));
    EXPECT_EQ(own.first().detail, QStringLiteral("7h32"));
    EXPECT_EQ(own.first().id, QStringLiteral("sleep:") + QString::number(end));
}

TEST(HealthDayBandTest, OpeningAnEntryShowsSleepHereOrOpensTheSibling)
{
    Platform::FakeWorkspace workspace;
    std::optional<DodiZavudiKit::DashboardPageID> selected;
    int activations = 0;
    const auto selectPage = [&](DodiZavudiKit::DashboardPageID page) { selected = page; };
    const auto activate = [&] { ++activations; };

    BramwickUI::DayBandEntry own;
    own.app = FamilyApp::dodiZavudi;
    own.open = BramwickUI::DayBandOpenTarget{QStringLiteral("dashboard"), QStringLiteral("days:7")};
    HealthDayBand::open(own, selectPage, activate, workspace);
    EXPECT_EQ(selected, DodiZavudiKit::DashboardPageID::sleep);
    EXPECT_EQ(activations, 1);

    BramwickUI::DayBandEntry sibling;
    sibling.app = FamilyApp::fennow;
    HealthDayBand::open(sibling, selectPage, activate, workspace);
    sibling.app = FamilyApp::lumoChat;
    HealthDayBand::open(sibling, selectPage, activate, workspace);
    EXPECT_EQ(workspace.openedApps, QStringList{bundleOf("fennow")});
    EXPECT_EQ(activations, 1);
}

TEST(HealthCardSurfaceTest, SpotCentresOnThePointerAndAZeroSideAtZero)
{
    const QColor accent(10, 20, 30);
    const QRadialGradient spot = HealthCardSurface::spot(QPointF(50, 25), QSizeF(100, 50), accent);
    EXPECT_EQ(spot.center(), QPointF(50, 25));
    EXPECT_EQ(spot.radius(), 180);
    EXPECT_EQ(HealthCardSurface::spot(QPointF(50, 25), QSizeF(0, 50), accent).center().x(), 0);
}

// A card without a fill of its own paints the palette's card colour of the moment, so a surface
// chosen later reaches the cards already built; a card's own fill stays.
TEST(HealthCardSurfaceTest, PaintsThePalettesCardOfTheMomentUnlessItHasItsOwnFill)
{
    using DodiZavudiUI::DashboardPalette;
    struct Case {
        std::optional<QColor> fill;
        QColor onGraphite;
        QColor onDark;
    };
    const QColor own(200, 40, 40);
    const Case cases[] = {
        {std::nullopt, DashboardPalette::graphite().card, DashboardPalette::dark().card},
        {own, own, own},
    };
    for (const Case& c : cases) {
        QWidget root;
        DodiZavudiUI::installDashboardPaletteRoot(&root);
        BramwickUI::Environment& environment = BramwickUI::Environment::install(&root);
        environment.setColorScheme(BramwickTokens::ColorScheme::dark);
        environment.set(DodiZavudiUI::DashboardKeys::surfaceChoice, DodiZavudiKit::SurfaceChoice::graphite);
        auto* card = new HealthCardSurface(new QWidget, c.fill, 12, &root);
        card->resize(80, 40);
        const auto middle = [card] { return card->grab().toImage().pixelColor(40, 20); };
        EXPECT_EQ(middle(), c.onGraphite) << c.onGraphite.name().toStdString();
        environment.set(DodiZavudiUI::DashboardKeys::surfaceChoice, DodiZavudiKit::SurfaceChoice::dark);
        EXPECT_EQ(middle(), c.onDark) << c.onDark.name().toStdString();
    }
}

} // namespace

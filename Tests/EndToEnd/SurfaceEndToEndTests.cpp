#include "AppUnderProbe.h"

#include "BramwickTokens/FamilyTokens.h"
#include "DodiZavudiKit/Layout/SurfacePalettes.h"
#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QThread>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

namespace Tokens = BramwickTokens::FamilyTokens;
using DodiZavudiKit::SurfaceChoice;

// The colours a user should see on the main window's page and its cards for one stored appearance.
struct SurfaceLook {
    const char* appearance;
    QColor page;
    QColor card;
};

QColor tinted(SurfaceChoice surface, const char* variable)
{
    const std::optional<DodiZavudiKit::HexColor> color =
        DodiZavudiKit::SurfacePalettes::color(surface, QString::fromLatin1(variable));
    return color ? QColor::fromRgbF(float(color->red), float(color->green), float(color->blue)) : QColor();
}

SurfaceLook tintedLook(const char* appearance, SurfaceChoice surface)
{
    return {appearance, tinted(surface, "--hd-bg"), tinted(surface, "--hd-card")};
}

// A token's 0xRRGGBBAA word; the tokens' own library is not linked into these tests.
QColor opaque(quint32 word) { return QColor(int(word >> 24), int(word >> 16 & 0xFF), int(word >> 8 & 0xFF)); }

const SurfaceLook lightLook{"light", opaque(Tokens::surface.light), opaque(Tokens::card.light)};
const SurfaceLook darkLook{"dark", opaque(Tokens::surface.dark), opaque(Tokens::card.dark)};

QRect rectFrom(const QJsonValue& value)
{
    const QJsonObject rect = value.toObject();
    return {rect[QStringLiteral("x")].toInt(), rect[QStringLiteral("y")].toInt(),
                                                    rect[QStringLiteral("w")].toInt(),
                                                         rect[QStringLiteral("h")].toInt()};
}

// Colours drawn with antialiasing may round a step off.
bool near(const QColor& seen, const QColor& wanted)
{
    return std::abs(seen.red() - wanted.red()) <= 1 && std::abs(seen.green() - wanted.green()) <= 1 &&
           std::abs(seen.blue() - wanted.blue()) <= 1;
}

// A picture of the main window with where its page and its cards are; empty when the app does not answer.
struct Sight {
    QImage shot;
    QRect page;
    QList<QRect> cards;

    static Sight of(AppUnderProbe& app, const QString& name)
    {
        const QString folder = TestSupport::bundleDir() + QStringLiteral("/../renders/e2e-surface");
        QDir().mkpath(folder);
        const QString path = QStringLiteral("%1/%2.png").arg(folder, name);
        const auto places = app.ask({{QStringLiteral("cmd"), QStringLiteral("cards")}});
        const auto grabbed = app.ask({{QStringLiteral("cmd"), QStringLiteral("grab")}, {QStringLiteral("path"), path}});
        if (!places || !places->value(QStringLiteral("ok")).toBool() || !grabbed ||
                                      !grabbed->value(QStringLiteral("ok")).toBool())
            return {};
        Sight sight{QImage(path), rectFrom(places->value(QStringLiteral("page"))), {}};
        for (const QJsonValue& card : places->value(QStringLiteral("cards")).toArray())
            sight.cards.append(rectFrom(card));
        return sight;
    }

    // Points along the page's left edge that no card covers.
    QList<QPoint> pagePoints() const
    {
        QList<QPoint> points;
        for (const double share : {0.3, 0.5, 0.7}) {
            const QPoint point(page.left() + 4, page.top() + int(page.height() * share));
            if (std::none_of(cards.begin(), cards.end(), [point](const QRect& card) { return card.contains(point); }))
                points.append(point);
        }
        return points;
    }

    // Inside the first cards' left padding, clear of their border (the shown part of a card may be cut
    // off by the page's edge, its corners with it).
    QList<QPoint> cardPoints() const
    {
        QList<QPoint> points;
        for (const QRect& card : cards.mid(0, 3))
            points.append({card.left() + 6, card.center().y()});
        return points;
    }

    // Every point of the page and of the cards in the wanted colours; what differs, else empty.
    QString mismatches(const SurfaceLook& look) const
    {
        QString found;
        const auto check = [&](const QList<QPoint>& points, const QColor& wanted, const char* what) {
            if (points.isEmpty())
                found += QStringLiteral("no %1 point; ").arg(QLatin1String(what));
            for (const QPoint& point : points) {
                const QColor seen = shot.pixelColor(point);
                if (!near(seen, wanted))
                    found += QStringLiteral("%1 at %2,%3 is %4, not %5; ")
                                                .arg(QLatin1String(what))
                                                .arg(point.x())
                                                .arg(point.y())
                                                .arg(seen.name(), wanted.name());
            }
        };
        if (shot.isNull())
            return QStringLiteral("no picture");
        check(pagePoints(), look.page, "page");
        check(cardPoints(), look.card, "card");
        return found;
    }
};

void PrintTo(const SurfaceLook& look, std::ostream* out) { *out << look.appearance; }

// The app on a stored appearance with the living light off, so the page shows its own surface. It is
// always asked to quit: a test cut short would otherwise leave the app and its display running.
class SurfaceEndToEndTest : public ::testing::TestWithParam<SurfaceLook> {
protected:
    void startPlain(const char* appearance)
    {
        app.useAppearance(QString::fromLatin1(appearance));
        ASSERT_TRUE(app.start()) << app.output().toStdString();
        const auto off =
            app.ask({{QStringLiteral("cmd"), QStringLiteral("livingLight")}, {QStringLiteral("on"), false}});
        ASSERT_TRUE(off && off->value(QStringLiteral("ok")).toBool());
        ASSERT_TRUE(app.waitForDashboard()) << app.output().toStdString();
        ASSERT_TRUE(app.waitWhileBusy());
    }

    void TearDown() override { app.quit(); }

    AppUnderProbe app{AppUnderProbe::Look::dark};
};

// Each stored appearance paints the main window's page and cards in its own palette's colours.
TEST_P(SurfaceEndToEndTest, PageAndCardsShowTheStoredSurface)
{
    ASSERT_NO_FATAL_FAILURE(startPlain(GetParam().appearance));
    const Sight sight = Sight::of(app, QString::fromLatin1(GetParam().appearance));
    EXPECT_EQ(sight.mismatches(GetParam()), QString());
}

INSTANTIATE_TEST_SUITE_P(Surfaces, SurfaceEndToEndTest,
                         ::testing::Values(lightLook, darkLook, tintedLook("neutral", SurfaceChoice::neutral),
                                           tintedLook("graphite", SurfaceChoice::graphite),
                                           tintedLook("clear", SurfaceChoice::clear)),
                         [](const auto& look) { return std::string(look.param.appearance); });

// Waits until the main window shows the look; what still differs when it does not.
QString waitForLook(AppUnderProbe& app, const SurfaceLook& look, const QString& name)
{
    QElapsedTimer waited;
    waited.start();
    QString differs;
    do {
        differs = Sight::of(app, name).mismatches(look);
        if (differs.isEmpty())
            return differs;
        QThread::msleep(200);
    } while (waited.elapsed() < 10000);
    return differs;
}

// Picks an entry of the settings window's appearance pop-up with the keyboard: Tab to it, open it,
// step through its list.
bool chooseScheme(AppUnderProbe& app, const QStringList& steps)
{
    const QString picker = AppUnderProbe::pageName(QStringLiteral("macos.settings.appearance"));
    for (int tab = 0; app.focus().value(QStringLiteral("name")).toString() != picker; ++tab) {
        if (tab == 40 || !app.pressKeys({QStringLiteral("Tab")}))
            return false;
    }
    return app.pressKeys(QStringList{QStringLiteral("space")} + steps + QStringList{QStringLiteral("Return")});
}

// A tinted surface gives way to the scheme the user picks in the settings window, without reopening the window.
using SurfaceSwitchEndToEndTest = SurfaceEndToEndTest;

TEST_F(SurfaceSwitchEndToEndTest, PickingASchemeInSettingsRepaintsTheMainWindow)
{
    ASSERT_NO_FATAL_FAILURE(startPlain("graphite"));
    ASSERT_EQ(waitForLook(app, tintedLook("graphite", SurfaceChoice::graphite), QStringLiteral("switch-0-graphite")),
                          QString());

    ASSERT_TRUE(app.focusWindow(QStringLiteral("DodiZavudiApp::MainWindow")));
    ASSERT_TRUE(app.pressKeys({QStringLiteral("ctrl+comma")}));
    QThread::msleep(1000);
    // Stored "graphite" shows as following the system, the first entry; dark is two down, light one up from there.
    ASSERT_TRUE(chooseScheme(app, {QStringLiteral("Down"), QStringLiteral("Down")}));
    EXPECT_EQ(waitForLook(app, darkLook, QStringLiteral("switch-1-dark")), QString());
    ASSERT_TRUE(chooseScheme(app, {QStringLiteral("Up")}));
    EXPECT_EQ(waitForLook(app, lightLook, QStringLiteral("switch-2-light")), QString());
}

} // namespace

/*
 * Checks the texts, the geometry, the motion and the drawing of the orbit and of the overlay that
 * puts it on a backdrop. A model from the test family goes in with an arrangement and the German
 * strings; out come accessible names, planet anchors, button places and selection signals. Motion
 * tests run on a manual clock, so a hover or a move can be looked at partway. The overlay answers
 * a click on its backdrop with a request to close and leaves the closing to its user.
 */
#include "BramwickUI/Family/FamilyOrbitOverlay.h"
#include "BramwickUI/Family/FamilyOrbitPlanetButton.h"
#include "BramwickUI/Family/FamilyOrbitTexts.h"
#include "BramwickUI/Family/FamilyOrbitView.h"
#include "BramwickUI/Family/FamilyPreferences.h"
#include "FamilyGallery.h"
#include "KitTestSupport.h"
#include "OrbitFamily.h"
#include "TestSupport/AccessibleLookup.h"
#include "TestSupport/ManualClock.h"

#include <QSignalSpy>
#include <QTest>

using namespace BramwickUI;
using namespace std::chrono_literals;
using BramwickTokens::FamilyApp;
using BramwickUICore::FamilyOrbitArrangement;

namespace {

using OrbitFamily::family;
using OrbitFamily::german;

TEST(FamilyOrbitTexts, StatesLabelsAndTheCentreHint)
{
    const FamilyOrbitStrings strings = german();
    EXPECT_EQ(FamilyOrbitTexts::stateText(FamilyOrbitState::running(), strings), "Läuft");
    EXPECT_EQ(FamilyOrbitTexts::stateText(FamilyOrbitState::attention("x"), strings), "x");
    EXPECT_EQ(FamilyOrbitTexts::stateText(FamilyOrbitState::closed(), strings), "Geschlossen");
    EXPECT_EQ(FamilyOrbitTexts::accessibilityLabel({FamilyApp::ledra, "Ledra", FamilyOrbitState::closed()}, strings),
              "Ledra, Geschlossen");
    EXPECT_EQ(FamilyOrbitTexts::lumoAccessibilityLabel(false, strings), "Lumo, Geschlossen");

    // Even with no planets the family holds the own app, whose name can stand in for one that is
    // not given.
    const FamilyOrbitModel withOwn = family(0);
    const FamilyOrbitModel withoutOwn{FamilyApp::dodiZavudi, std::nullopt, {}};
    struct Case {
        std::optional<QString> hint;
        FamilyOrbitModel model;
        std::optional<QString> ownName;
        std::optional<QString> shown;
    };
    // The name passed in comes first, then the own app's name from the model. Both %@ and %1$@
    // stand for that same name. With neither name, a hint that needs one is left out entirely,
    // while a hint without a placeholder is shown as it is.
    const Case cases[] = {
        {std::nullopt, withOwn, "X", std::nullopt},
        {"Ohne Platzhalter", withoutOwn, std::nullopt, "Ohne Platzhalter"},
        {"Zu %@", withoutOwn, std::nullopt, std::nullopt},
        {"%1$@ und %@", withOwn, std::nullopt, "Lumo Health und Lumo Health"},
        {"%@, %@", withoutOwn, "Eigen", "Eigen, Eigen"},
        // A name holding a placeholder or a format is put in as it is, once.
        {"Zu %@", withOwn, "%@ %1$@ %s %n", "Zu %@ %1$@ %s %n"},
    };
    for (const Case& c : cases) {
        FamilyOrbitStrings hinted = strings;
        hinted.centerHint = c.hint;
        EXPECT_EQ(FamilyOrbitTexts::centerHint(hinted, c.model, c.ownName), c.shown)
            << c.hint.value_or("-").toStdString();
    }
}

class FamilyOrbitViewTest : public KitTest::KitFixture {};

TEST_F(FamilyOrbitViewTest, PlanetsLeaveOutTheOwnAppAndTheOrbitShrinksButNeverBelowATenth)
{
    FamilyOrbit orbit(family(3), FamilyOrbitArrangement::circle, german(), std::nullopt);
    orbit.resize(1000, 1000);
    ASSERT_EQ(orbit.planetButtons().size(), 3);
    EXPECT_EQ(orbit.planetButtons()[0]->accessibleName(), "Fennow, 3 neue Einträge");
    EXPECT_EQ(orbit.scale(), 1);
    // Fitting into 20 by 20 would take a smaller scale; the floor of a tenth holds instead.
    orbit.resize(20, 20);
    EXPECT_DOUBLE_EQ(orbit.scale(), 0.1);

    QSignalSpy selected(&orbit, &FamilyOrbit::selected);
    orbit.resize(800, 700);
    KitTest::click(orbit.planetButtons()[1]);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.at(0).at(0).value<FamilyApp>(), FamilyApp::backTrail);
}

class FamilyOrbitMotionTest : public KitTest::KitFixture {
protected:
    // Motion is on here, so changes take time on the manual clock and have values in between.
    void SetUp() override { pin({}, false); }
    Platform::ManualClock time;
    AnimationClock clock{time};
};

TEST_F(FamilyOrbitMotionTest, APlanetAndThePortraitGrowUnderThePointerAndShrinkWhenItLeaves)
{
    FamilyOrbit orbit(family(3), FamilyOrbitArrangement::circle, german(), std::nullopt, nullptr, clock);
    orbit.resize(800, 700);
    // The portrait is not one of the planet buttons, so it is looked up by its accessible name.
    auto* lumo =
        TestSupport::widgetNamed<FamilyOrbitPlanetButton>(&orbit, QStringLiteral("Lumo, Läuft"), QAccessible::Button);
    ASSERT_TRUE(lumo);
    for (FamilyOrbitPlanetButton* button : {orbit.planetButtons()[1], lumo}) {
        KitTest::enter(button, QPointF(5, 5));
        // Entering only starts the curve: with no time passed the growth is still 0, and 100 + 120
        // = 220ms complete it.
        EXPECT_EQ(button->hover(), 0);
        time.advance(100ms);
        EXPECT_GT(button->hover(), 0.5); // eased out: most of the way by half the time
        EXPECT_LT(button->hover(), 1);
        time.advance(120ms);
        EXPECT_EQ(button->hover(), 1);
        KitTest::leave(button);
        time.advance(220ms);
        EXPECT_EQ(button->hover(), 0);
    }
    EXPECT_EQ(orbit.planetButtons()[0]->hover(), 0);
}

TEST_F(FamilyOrbitMotionTest, ANewArrangementMovesThePlanetsOverAQuarterSecond)
{
    const FamilyOrbitModel model = family(6);
    // The ring takes one flag per planet, in the order of the planets, which is also the order of
    // the anchors and the buttons.
    QList<bool> attention;
    for (const FamilyOrbitMember& member : model.planets())
        attention.append(member.state.kind == FamilyOrbitState::Kind::attention);
    const auto anchors = [&](FamilyOrbitArrangement arrangement) {
        QList<QPointF> points;
        for (const BramwickUICore::FamilyOrbitRing::Planet& planet :
             BramwickUICore::FamilyOrbitRing::planets(attention, arrangement))
            points.append(planet.anchor);
        return points;
    };
    const BramwickUICore::FamilyOrbitRing::Planet heading =
        BramwickUICore::FamilyOrbitRing::planets(attention, FamilyOrbitArrangement::attentionInside)[1];
    FamilyOrbit orbit(model, FamilyOrbitArrangement::circle, german(), std::nullopt, nullptr, clock);
    orbit.resize(800, 700);
    EXPECT_EQ(orbit.planetAnchors(), anchors(FamilyOrbitArrangement::circle));

    orbit.setArrangement(FamilyOrbitArrangement::attentionInside);
    // No time has passed, so the planets still show at the old places although the arrangement is
    // already the new one.
    EXPECT_EQ(orbit.planetAnchors(), anchors(FamilyOrbitArrangement::circle));
    // The buttons already stand where the planets are heading (the orbit fits unscaled).
    const QPointF button = QRectF(orbit.planetButtons()[1]->geometry()).center();
    // 400 and 350 are the middle of 800 by 700, and the ring counts from there. Vertically the
    // button is centred between the planet's top and bottom, which need not be the height of its
    // anchor. One pixel is left for rounding the geometry to whole numbers.
    EXPECT_NEAR(button.x(), 400 + heading.anchor.x(), 1);
    EXPECT_NEAR(button.y(), 350 + (heading.top() + heading.bottom()) / 2, 1);
    time.advance(125ms);
    const QList<QPointF> midway = orbit.planetAnchors();
    const QList<QPointF> from = anchors(FamilyOrbitArrangement::circle);
    const QList<QPointF> to = anchors(FamilyOrbitArrangement::attentionInside);
    for (qsizetype i = 0; i < midway.size(); ++i) {
        // Halfway in time is halfway in place on an ease-in-out curve.
        EXPECT_NEAR(midway[i].x(), (from[i].x() + to[i].x()) / 2, 12) << i;
        EXPECT_NEAR(midway[i].y(), (from[i].y() + to[i].y()) / 2, 12) << i;
    }
    // Turned back midway, the planets set off from where they are.
    orbit.setArrangement(FamilyOrbitArrangement::circle);
    // Setting off from the target that was never reached would make the planets jump.
    EXPECT_EQ(orbit.planetAnchors(), midway);
    time.advance(260ms);
    EXPECT_EQ(orbit.planetAnchors(), from);
}

TEST_F(FamilyOrbitMotionTest, UnderReduceMotionHoverAndArrangementChangeAtOnce)
{
    pin({}, true);
    FamilyOrbit orbit(family(6), FamilyOrbitArrangement::circle, german(), std::nullopt, nullptr, clock);
    orbit.resize(800, 700);
    KitTest::enter(orbit.planetButtons()[0], QPointF(5, 5));
    EXPECT_EQ(orbit.planetButtons()[0]->hover(), 1);
    orbit.setArrangement(FamilyOrbitArrangement::attentionInside);
    // Straight above the centre: anchors count from the middle of the orbit, and y grows
    // downwards.
    EXPECT_EQ(orbit.planetAnchors()[0], QPointF(0, -128));
}

TEST_F(FamilyOrbitViewTest, CollapsedTheBackdropAndTheOrbitFadeOutAndABackdropClickAsksToClose)
{
    FamilyOrbitOverlay overlay(family(3), FamilyOrbitArrangement::circle, german(), std::nullopt);
    overlay.resize(800, 700);
    overlay.setBackdrop(FamilyOrbitBackdrop::tint());
    struct Case {
        qreal expansion;
        int backdropAlpha;
    };
    QList<int> portraitAlphas;
    // The tint has an opacity of 0.32, so at full expansion its alpha is 0.32 × 255 = 81.6,
    // rounded to 82, and at one half 40.8, rounded to 41.
    for (const Case& c : {Case{0, 0}, Case{0.5, qRound(0.5 * 0.32 * 255)}, Case{1, qRound(0.32 * 255)}}) {
        overlay.setExpansion(c.expansion);
        const QImage drawn = KitTest::drawn(&overlay);
        // The corner is clear of the orbit, so its alpha is the backdrop's alone.
        EXPECT_NEAR(qAlpha(drawn.pixel(3, 3)), c.backdropAlpha, 2) << c.expansion;
        portraitAlphas.append(qAlpha(drawn.pixel(overlay.rect().center())));
        if (c.expansion == 0) {
            // Collapsed, nothing at all may be drawn, so the whole picture is compared and not
            // just the two sampled pixels.
            EXPECT_EQ(drawn, [&] {
                QImage empty(drawn.size(), drawn.format());
                empty.fill(Qt::transparent);
                return empty;
            }());
        }
    }
    // The portrait at the centre fades with the backdrop, from nothing to drawn whole.
    EXPECT_EQ(portraitAlphas[0], 0);
    EXPECT_LT(portraitAlphas[1], 230);
    // 41 is the backdrop's own share at one half; more than 20 above it shows that the portrait is
    // drawn there too, partly faded.
    EXPECT_GT(portraitAlphas[1], qRound(0.5 * 0.32 * 255) + 20);
    EXPECT_EQ(portraitAlphas[2], 255);
    QSignalSpy closing(&overlay, &FamilyOrbitOverlay::closeRequested);
    QSignalSpy selected(&overlay, &FamilyOrbitOverlay::selected);
    KitTest::clickAt(&overlay, QPoint(5, 5));
    EXPECT_EQ(closing.size(), 1);
    KitTest::click(
        TestSupport::widgetNamed<FamilyOrbitPlanetButton>(&overlay, QStringLiteral("Fennow, 3 neue Einträge")));
    // The click on a planet does not reach the backdrop as well, so the count of close requests
    // stays at 1.
    EXPECT_EQ(closing.size(), 1);
    EXPECT_EQ(selected.size(), 1);
}

TEST_F(FamilyOrbitViewTest, RendersTheOrbitCasesInBothSchemes)
{
    struct Case {
        const char* name;
        int planets;
        FamilyOrbitArrangement arrangement;
        std::optional<bool> lumoRunning;
    };
    const Case cases[] = {
        {"orbit-0-circle", 0, FamilyOrbitArrangement::circle, true},
        {"orbit-1-circle-own-signet", 1, FamilyOrbitArrangement::circle, std::nullopt},
        {"orbit-6-circle", 6, FamilyOrbitArrangement::circle, true},
        {"orbit-6-attention-inside", 6, FamilyOrbitArrangement::attentionInside, true},
        {"orbit-8-circle-lumo-closed", 8, FamilyOrbitArrangement::circle, false},
        {"orbit-8-attention-inside", 8, FamilyOrbitArrangement::attentionInside, true},
    };
    for (bool dark : {false, true}) {
        pin({dark, false, true, false});
        for (const Case& c : cases) {
            QWidget window;
            window.resize(760, 620);
            window.setAutoFillBackground(true);
            QPalette palette;
            palette.setColor(QPalette::Window, dark ? QColor(0x12, 0x12, 0x12) : QColor(0xF6, 0xF7, 0xF8));
            window.setPalette(palette);
            // Declared after the window it is a child of, so it is destroyed first; the other way
            // round the window would try to delete an object on the stack.
            FamilyOrbitOverlay overlay(family(c.planets, c.lumoRunning), c.arrangement, german(),
                                       QStringLiteral("Lumo Health"), &window);
            overlay.setGeometry(window.rect());
            // Six cases in two schemes give twelve pictures, each under its own name, such as
            // orbit-6-circle-dark.
            FamilyGallery::save(QString::fromLatin1(c.name) + (dark ? "-dark" : "-light"), &window, QSize(760, 620));
        }
    }
}

} // namespace

#include "BramwickUI/Family/FamilyOrbitOverlay.h"
#include "BramwickUI/Family/FamilyOrbitPlanetButton.h"
#include "BramwickUI/Family/FamilyOrbitPresenting.h"
#include "BramwickUI/Family/FamilyOrbitTexts.h"
#include "BramwickUI/Family/FamilyOrbitView.h"
#include "BramwickUI/Family/FamilyPreferences.h"
#include "FakeOrbitSource.h"
#include "FamilyGallery.h"
#include "KitTestSupport.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace BramwickUI;
using BramwickTokens::FamilyApp;
using BramwickUICore::FamilyOrbitArrangement;

namespace {

FamilyOrbitStrings german()
{
    FamilyOrbitStrings strings;
    strings.lumoName = QStringLiteral("Lumo");
    strings.closed = QStringLiteral("Geschlossen");
    strings.running = QStringLiteral("Läuft");
    strings.attention = QStringLiteral("Braucht dich");
    strings.familyButton = QStringLiteral("Familie zeigen");
    strings.centerHint = QStringLiteral("Zurück zu %@");
    return strings;
}

FamilyOrbitModel family(int planets, std::optional<bool> lumoRunning = true)
{
    const QList<FamilyOrbitMember> all{
        {FamilyApp::fennow, "Fennow", FamilyOrbitState::attention("3 neue Einträge")},
        {FamilyApp::backTrail, "Backtrail", FamilyOrbitState::running()},
        {FamilyApp::ledra, "Ledra", FamilyOrbitState::closed()},
        {FamilyApp::horalind, "Horalind", FamilyOrbitState::attention()},
        {FamilyApp::fragmo, "Fragmo", FamilyOrbitState::running("Synchronisiert")},
        {FamilyApp::glimra, "Glimra", FamilyOrbitState::closed()},
        {FamilyApp::ranke, "Ranke", FamilyOrbitState::running()},
        {FamilyApp::steerhold, "Steerhold", FamilyOrbitState::closed()},
    };
    FamilyOrbitModel model{FamilyApp::dodiZavudi, lumoRunning, {{FamilyApp::dodiZavudi, "Lumo Health", FamilyOrbitState::running()}}};
    model.members += all.mid(0, planets);
    return model;
}

TEST(FamilyOrbitTexts, StatesLabelsAndTheCentreHint)
{
    const FamilyOrbitStrings strings = german();
    EXPECT_EQ(FamilyOrbitTexts::stateText(FamilyOrbitState::running(), strings), "Läuft");
    EXPECT_EQ(FamilyOrbitTexts::stateText(FamilyOrbitState::attention("x"), strings), "x");
    EXPECT_EQ(FamilyOrbitTexts::stateText(FamilyOrbitState::closed(), strings), "Geschlossen");
    EXPECT_EQ(FamilyOrbitTexts::accessibilityLabel({FamilyApp::ledra, "Ledra", FamilyOrbitState::closed()}, strings),
              "Ledra, Geschlossen");
    EXPECT_EQ(FamilyOrbitTexts::lumoAccessibilityLabel(false, strings), "Lumo, Geschlossen");

    const FamilyOrbitModel withOwn = family(0);
    const FamilyOrbitModel withoutOwn{FamilyApp::dodiZavudi, std::nullopt, {}};
    struct Case {
        std::optional<QString> hint;
        FamilyOrbitModel model;
        std::optional<QString> ownName;
        std::optional<QString> shown;
    };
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
        EXPECT_EQ(FamilyOrbitTexts::centerHint(hinted, c.model, c.ownName), c.shown) << c.hint.value_or("-").toStdString();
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
    orbit.resize(20, 20);
    EXPECT_DOUBLE_EQ(orbit.scale(), 0.1);

    QSignalSpy selected(&orbit, &FamilyOrbit::selected);
    orbit.resize(800, 700);
    KitTest::click(orbit.planetButtons()[1]);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.at(0).at(0).value<FamilyApp>(), FamilyApp::backTrail);
}

class OrbitPresenterTest : public KitTest::KitFixture {
protected:
    FakeOrbitSource source;
    QWidget window;
    QLineEdit* field = nullptr;

    void SetUp() override
    {
        KitTest::KitFixture::SetUp();
        source.shown = family(4);
        source.texts = german();
        window.resize(900, 700);
        field = new QLineEdit(&window);
        window.show();
        field->setFocus();
    }
    bool gone() { return QTest::qWaitFor([this] { return !window.findChild<FamilyOrbitOverlay*>(); }, 2000); }
};

TEST_F(OrbitPresenterTest, ToggledTwiceOpensThenCollapsesAndGoes)
{
    FamilyOrbitPresenting::toggle(source, "Lumo Health", &window);
    FamilyOrbitOverlay* overlay = FamilyOrbitPresenting::openOver(&window);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->geometry(), window.rect());
    EXPECT_EQ(source.calls, (QStringList{"open", "refresh"}));
    EXPECT_TRUE(QTest::qWaitFor([overlay] { return overlay->hasBackdrop(); }, 2000));

    FamilyOrbitPresenting::toggle(source, "Lumo Health", &window);
    EXPECT_TRUE(overlay->isDismissing());
    EXPECT_EQ(FamilyOrbitPresenting::openOver(&window), nullptr);
    // Toggled during the collapse: a new orbit opens beside the going one.
    FamilyOrbitPresenting::toggle(source, "Lumo Health", &window);
    EXPECT_NE(FamilyOrbitPresenting::openOver(&window), nullptr);
    FamilyOrbitPresenting::openOver(&window)->dismiss();
    EXPECT_TRUE(gone());
    EXPECT_EQ(source.calls.count("close"), 2);
}

TEST_F(OrbitPresenterTest, EscapeClosesLettersAreSwallowedAndCtrlShortcutsAndOtherWindowsPass)
{
    FamilyOrbitPresenting::toggle(source, "Lumo Health", &window);
    QTest::keyClick(field, Qt::Key_A);
    EXPECT_TRUE(field->text().isEmpty());
    QLineEdit other;
    other.show();
    QTest::keyClick(&other, Qt::Key_B);
    EXPECT_EQ(other.text(), "b");
    field->setText("abc");
    field->selectAll();
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier); // cut reaches the field
    EXPECT_TRUE(field->text().isEmpty());
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(FamilyOrbitPresenting::openOver(&window) == nullptr);
    EXPECT_TRUE(gone());
}

TEST_F(OrbitPresenterTest, APickCallsTheSourceAndTheOverlayFollowsResizeAndClose)
{
    FamilyOrbitPresenting::toggle(source, "Lumo Health", &window);
    FamilyOrbitOverlay* overlay = FamilyOrbitPresenting::openOver(&window);
    window.resize(1000, 640);
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 1000, 640));
    KitTest::click(overlay->orbit()->planetButtons()[2]);
    EXPECT_TRUE(source.calls.contains("select ledra"));
    EXPECT_TRUE(gone());

    FamilyOrbitPresenting::toggle(source, "Lumo Health", &window);
    window.close();
    EXPECT_TRUE(gone());
}

TEST_F(OrbitPresenterTest, AWindowGoneWhileTheOrbitCollapsesLeavesNothingBehind)
{
    auto* doomed = new QWidget;
    doomed->resize(400, 300);
    FamilyOrbitPresenting::toggle(source, "Lumo Health", doomed);
    FamilyOrbitPresenting::openOver(doomed)->dismiss();
    delete doomed;
    QTest::qWait(300);
    EXPECT_EQ(source.calls.count("close"), 1);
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
            FakeOrbitSource fake;
            fake.shown = family(c.planets, c.lumoRunning);
            fake.texts = german();
            FamilyOrbitOverlay overlay(fake, QStringLiteral("Lumo Health"), &window);
            overlay.orbit()->setArrangement(c.arrangement);
            FamilyGallery::save(QString::fromLatin1(c.name) + (dark ? "-dark" : "-light"), &window, QSize(760, 620));
        }
    }
}

} // namespace

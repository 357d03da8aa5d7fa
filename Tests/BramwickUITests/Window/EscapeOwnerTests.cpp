// Escape in a window with claims of every layer, an ordinary Escape shortcut beside them, and a second
// window: the claims take the key in their order and nothing else sees it.
#include "BramwickUI/Window/EscapeOwner.h"

#include <QLineEdit>
#include <QShortcut>
#include <QTest>

#include <gtest/gtest.h>

using BramwickUI::EscapeClaim;
using BramwickUI::EscapeOwner;

namespace {

// A shown, active window with a line edit and one claim for each of the page, modal and popup
// layers, plus a plain shortcut. Each handler appends its name to ran, so ran records who took
// each key press, in order.
struct Stage {
    Stage()
    {
        window.resize(300, 200);
        field = new QLineEdit(&window);
        page = new QWidget(&window);
        modal = new QWidget(&window);
        popup = new QWidget(&window);
        for (auto [widget, layer, name] :
             {std::tuple{page, EscapeClaim::Layer::page, "page"}, std::tuple{modal, EscapeClaim::Layer::modal, "modal"},
              std::tuple{popup, EscapeClaim::Layer::popup, "popup"}})
            new EscapeClaim(widget, layer, [this, name = QString::fromLatin1(name)] { ran.append(name); });
        auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
        QObject::connect(shortcut, &QShortcut::activated, &window, [this] { ran.append(QStringLiteral("shortcut")); });
        window.show();
        window.activateWindow();
        // A window shortcut fires only in the active window, so no key may be sent before
        // activation has arrived.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
    }
    void escape() { QTest::keyClick(field, Qt::Key_Escape); }

    QWidget window;
    QLineEdit* field;
    QWidget* page;
    QWidget* modal;
    QWidget* popup;
    QStringList ran;
};

} // namespace

// Each step takes one claim out of play, by hiding or disabling its widget, and the next press
// falls to the layer below. The shortcut gets only the fourth press, when no claim is left.
TEST(EscapeOwnerTest, ThePopupThenTheModalThenThePageAndOnlyThen_theShortcut)
{
    Stage stage;
    stage.escape();
    stage.popup->hide();
    stage.escape();
    stage.modal->setEnabled(false);
    stage.escape();
    stage.page->hide();
    stage.escape();
    EXPECT_EQ(stage.ran, (QStringList{"popup", "modal", "page", "shortcut"}));
}

TEST(EscapeOwnerTest, AnInactiveClaimPassesAndTheNewestOfALayerWins)
{
    Stage stage;
    stage.popup->findChild<EscapeClaim*>()->setActive(false);
    auto* second = new QWidget(&stage.window);
    // A child added to a window that is already visible stays hidden until shown, and a claim on a
    // hidden widget is passed over.
    second->show();
    new EscapeClaim(second, EscapeClaim::Layer::modal, [&] { stage.ran.append(QStringLiteral("second modal")); });
    stage.escape();
    // The claim goes with its widget, so the older modal claim answers again.
    delete second;
    stage.escape();
    EXPECT_EQ(stage.ran, (QStringList{"second modal", "modal"}));
}

// Both windows hold a popup claim, and each lookup must return its own. Once the three claims of
// the main window are hidden the result is null, although the dialog's claim is still showing.
TEST(EscapeOwnerTest, AWindowsChildDialogKeepsItsClaimsToItself)
{
    Stage stage;
    QWidget dialog(&stage.window, Qt::Dialog); // a window of its own, though a child object
    auto* inside = new QWidget(&dialog);
    auto* claim = new EscapeClaim(inside, EscapeClaim::Layer::popup, [] {});
    dialog.show();
    EXPECT_EQ(EscapeOwner::current(&dialog), claim);
    EXPECT_EQ(EscapeOwner::current(&stage.window), stage.popup->findChild<EscapeClaim*>());
    stage.popup->hide();
    stage.modal->hide();
    stage.page->hide();
    EXPECT_EQ(EscapeOwner::current(&stage.window), nullptr);
}

// The first press goes into the line edit, so its claim wins even over the popup. The second goes
// to the page widget, where the field's claim does not count and the popup takes the key.
TEST(EscapeOwnerTest, AFieldTakesOnlyTheEscapeTypedIntoIt)
{
    Stage stage;
    new EscapeClaim(stage.field, EscapeClaim::Layer::field, [&] { stage.ran.append(QStringLiteral("field")); });
    stage.escape();
    QTest::keyClick(stage.page, Qt::Key_Escape);
    EXPECT_EQ(stage.ran, (QStringList{"field", "popup"}));
}

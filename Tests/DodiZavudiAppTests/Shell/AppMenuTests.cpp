/*
 * Checks the menus that AppMenu::menus computes from a plain state value, with no widget involved.
 * One helper fills a state with the labels of a language, another searches all the menus for the
 * entry of an item, and the tests read titles, labels, order, shortcuts and flags from the result.
 * A returned list does not follow later changes, so a test that alters the state has to ask for
 * the menus again.
 */
#include "DodiZavudiApp/Shell/AppMenu.h"

#include "DodiZavudiKit/Texts/FallbackTexts.h"

#include <gtest/gtest.h>

using DodiZavudiApp::AppMenu;
using DodiZavudiKit::AppMenuLabels;
using DodiZavudiKit::FallbackTexts;
using namespace Qt::StringLiterals;

namespace {

AppMenu::State state(const QString& language)
{
    AppMenu::State s;
    s.language = language;
    s.appName = u"Lumo Health"_s;
    // The missing first argument leaves only the built-in texts for the language, as before the
    // core has answered.
    s.labels = AppMenuLabels::make(std::nullopt, language, s.appName);
    s.updatesConfigured = true;
    return s;
}

// The reference points into the list passed in. A caller that passes a temporary must copy the
// entry before the statement ends.
const AppMenu::Entry& entry(const QList<AppMenu::Menu>& menus, AppMenu::Item item)
{
    for (const AppMenu::Menu& menu : menus)
        for (const AppMenu::Entry& e : menu.entries)
            if (e.item == item)
                return e;
    // There is no entry to refer to here, so the exception ends the test with a failure.
    throw std::logic_error("no such item");
}

TEST(AppMenuTest, BuiltInLabelsAndMenuTitlesFollowTheLanguageBeforeTheCoreAnswers)
{
    struct Case {
        std::optional<QString> appLocale;
        QStringList preferred;
        QString settings, file, help;
    };
    // The app's own locale wins over the preferred list (fr-CH beats en), a region falls back to
    // its language (en-GB gives English), and nl-NL, for which no Dutch texts are expected, ends
    // at the German ones.
    const QList<Case> cases{
        {u"fr-CH"_s, {u"en"_s}, u"Réglages"_s, u"Fichier"_s, u"Aide"_s},
        {std::nullopt, {u"en-GB"_s}, u"Settings"_s, u"File"_s, u"Help"_s},
        {std::nullopt, {u"nl-NL"_s}, u"Einstellungen"_s, u"Ablage"_s, u"Hilfe"_s},
    };
    for (const Case& c : cases) {
        const QList<AppMenu::Menu> menus = AppMenu::menus(state(FallbackTexts::language(c.appLocale, c.preferred)));
        ASSERT_EQ(menus.size(), 4);
        EXPECT_EQ(menus[0].title, u"Lumo Health"_s);
        EXPECT_EQ(entry(menus, AppMenu::Item::settings).label, c.settings);
        EXPECT_EQ(menus[1].title, c.file);
        EXPECT_EQ(menus[3].title, c.help);
    }
}

TEST(AppMenuTest, TheOrderShortcutsAndConditionsOfTheItems)
{
    AppMenu::State s = state(u"en"_s);
    QList<AppMenu::Menu> menus = AppMenu::menus(s);
    QList<AppMenu::Item> order;
    for (const AppMenu::Menu& menu : menus)
        for (const AppMenu::Entry& e : menu.entries)
            order.append(e.item);
    using I = AppMenu::Item;
    EXPECT_EQ(order, (QList<I>{I::about, I::update, I::settings, I::quit, I::backupCreate, I::backupRestore,
                               I::dashboard, I::welcome, I::guides, I::feedback}));
    EXPECT_EQ(entry(menus, I::settings).shortcut, QKeySequence(Qt::CTRL | Qt::Key_Comma));
    EXPECT_EQ(entry(menus, I::quit).shortcut, QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(menus[2].entries.size(), 1) << "the Window menu holds the dashboard alone";

    struct Case {
        bool configured, running, canCheck, shown, enabled;
    };
    // Without a configured updater the entry is hidden but still enabled. With one, only the pair
    // running and unable to check greys it.
    for (const Case c : {Case{false, false, false, false, true}, Case{true, false, false, true, true},
                         Case{true, true, false, true, false}, Case{true, true, true, true, true}}) {
        s.updatesConfigured = c.configured;
        s.updatesRunning = c.running;
        s.updatesCanCheck = c.canCheck;
        // A copy, because the list it comes from is gone after this statement.
        const AppMenu::Entry update = entry(AppMenu::menus(s), I::update);
        EXPECT_EQ(update.shown, c.shown);
        EXPECT_EQ(update.enabled, c.enabled) << c.running << c.canCheck;
    }
    for (const bool available : {false, true}) {
        s.backupAvailable = available;
        menus = AppMenu::menus(s);
        EXPECT_EQ(entry(menus, I::backupCreate).enabled, available);
        EXPECT_EQ(entry(menus, I::backupRestore).enabled, available);
        EXPECT_TRUE(entry(menus, I::dashboard).enabled);
    }
}

} // namespace

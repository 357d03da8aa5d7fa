/*
 * Checks how menu labels and update notices are put together from two sources, the core's message
 * table and the built-in texts, and how a window title is found in a menu. The choice is made per
 * text: a key present in the table wins, and a missing one falls back to the built-in text of the
 * language passed in. The window search is independent of both.
 */
#include "DodiZavudiKit/App/Windows/WindowMenuSearch.h"
#include "DodiZavudiKit/Texts/AppMenuLabels.h"
#include "DodiZavudiKit/Texts/UpdateNoticeTexts.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

TEST(AppMenuLabelsTest, BuiltInLabelsWithoutTheCore)
{
    const AppMenuLabels expected{u"À propos de Lumo Health"_qs,
                                 u"Réglages"_qs,
                                 u"Quitter"_qs,
                                 u"Tableau de bord"_qs,
                                 u"Comment tes données arrivent"_qs,
                                 u"Guides"_qs,
                                 u"Envoyer un retour"_qs,
                                 u"Chercher des mises à jour"_qs,
                                 u"Créer une sauvegarde …"_qs,
                                 u"Restaurer une sauvegarde …"_qs};
    // nullopt stands for a core that delivered no table, so the language argument alone decides
    // the labels.
    EXPECT_EQ(AppMenuLabels::make(std::nullopt, u"fr"_qs, u"Lumo Health"_qs), expected);
}

TEST(AppMenuLabelsTest, CoreTextsWinAndDesktopKeysComeFirst)
{
    // Settings has two keys here, and the macos one wins although it is listed second. Dashboard
    // has just its health key, which is then used.
    const Messages messages(u"en"_qs, {{u"macos.menu.quit"_qs, u"Quit {app}"_qs},
                                       {u"health.menu.settings"_qs, u"Preferences"_qs},
                                       {u"macos.menu.settings"_qs, u"Settings …"_qs},
                                       {u"health.menu.dashboard"_qs, u"Overview of {app}"_qs}});
    const AppMenuLabels labels = AppMenuLabels::make(messages, u"de"_qs, u"Lumo Health Dev"_qs);
    EXPECT_EQ(labels.quit, u"Quit Lumo Health Dev"_qs);
    EXPECT_EQ(labels.settings, u"Settings …"_qs);
    EXPECT_EQ(labels.dashboard, u"Overview of Lumo Health Dev"_qs);
    // The built-in text follows the language argument, German, and not the table's English. It
    // also keeps its own app name, although Lumo Health Dev was passed in.
    EXPECT_EQ(labels.about, u"Über Lumo Health"_qs) << "built-in where the core lacks the key";
    EXPECT_EQ(labels.update, u"Nach Updates suchen"_qs);
    EXPECT_EQ(AppMenuLabels::guidesURL().scheme(), u"https"_qs);
    EXPECT_EQ(AppMenuLabels::guidesURL().path(), u"/health/guides"_qs);
}

TEST(AppMenuLabelsTest, UpdateNoticesFillTheAppInBothSources)
{
    const UpdateNoticeTexts builtIn = UpdateNoticeTexts::make(std::nullopt, u"en"_qs, u"Lumo Health"_qs);
    EXPECT_EQ(builtIn, (UpdateNoticeTexts{u"Updates are available in the installed app."_qs, u"OK"_qs,
                                          u"Lumo Health only checks for updates after you agree."_qs}));
    // Covers two of the three notices, so the expected result mixes sources: the first text is the
    // built-in German one, the others come from the table, with {app} turned into Lumo.
    const Messages messages(
        u"de"_qs, {{u"main.update.ok"_qs, u"Gut"_qs}, {u"macos.onboarding.terms.updates"_qs, u"{app} wartet."_qs}});
    const UpdateNoticeTexts core = UpdateNoticeTexts::make(messages, u"de"_qs, u"Lumo"_qs);
    EXPECT_EQ(core,
              (UpdateNoticeTexts{u"Updates gibt es in der installierten App."_qs, u"Gut"_qs, u"Lumo wartet."_qs}));
}

TEST(AppMenuLabelsTest, WindowMenuSearchFindsTheFirstExactTitle)
{
    // The title appears at positions 1 and 2 to show that the search stops at the first match.
    const QStringList titles{u"Minimieren"_qs, u"Dashboard"_qs, u"Dashboard"_qs};
    EXPECT_EQ(WindowMenuSearch::index(u"Dashboard"_qs, titles), 1);
    // Case counts, so a lower-case title finds nothing; the result is nullopt rather than -1.
    EXPECT_EQ(WindowMenuSearch::index(u"dashboard"_qs, titles), std::nullopt);
    EXPECT_EQ(WindowMenuSearch::index(u"Dashboard"_qs, {}), std::nullopt);
}

} // namespace

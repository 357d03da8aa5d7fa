/*
 * Turns a State into the menu bar as plain values, with no widgets involved. The four menus come
 * in a fixed order, and the last three take their titles from the title table, looked up by
 * language and by the first item of the menu. Nothing is kept between calls but that constant
 * table.
 */
#include "DodiZavudiApp/Shell/AppMenu.h"

#include <QHash>

namespace DodiZavudiApp {

QString AppMenu::standardTitle(Item firstItem, const QString& language)
{
    // File, Window, Help.
    static const QHash<QString, std::array<const char16_t*, 3>> titles{
        {QStringLiteral("de"), {u"Ablage", u"Fenster", u"Hilfe"}},
         {QStringLiteral("en"), {u"File", u"Window", u"Help"}},
          {QStringLiteral("fr"), {u"Fichier", u"Fenêtre", u"Aide"}},
           {QStringLiteral("it"), {u"Archivio", u"Finestra", u"Aiuto"}},
            {QStringLiteral("es"), {u"Archivo", u"Ventana", u"Ayuda"}},
             {QStringLiteral("pt"), {u"Arquivo", u"Janela", u"Ajuda"}},
            };
    // A language outside the table, including an empty one, gets the German titles.
    const auto& row = titles.contains(language) ? titles[language] : titles[QStringLiteral("de")];
    // Any item but these two gives the Help title, so callers must pass the first item of a menu.
    const int index = firstItem == Item::backupCreate ? 0 : firstItem == Item::dashboard ? 1 : 2;
    return QString::fromUtf16(row[index]);
}

QList<AppMenu::Menu> AppMenu::menus(const State& state)
{
    const DodiZavudiKit::AppMenuLabels& labels = state.labels;
    // Shown only when updates are configured. It is disabled only while the updater runs and
    // cannot check: with both flags false it stays enabled.
    const Entry update{
        Item::update, labels.update, {}, state.updatesConfigured, !(state.updatesRunning && !state.updatesCanCheck)};
    return {
        {state.appName,
         {{Item::about, labels.about},
          update,
          {Item::settings, labels.settings, QKeySequence(Qt::CTRL | Qt::Key_Comma)},
          {Item::quit, labels.quit, QKeySequence(Qt::CTRL | Qt::Key_Q)}}},
        {standardTitle(Item::backupCreate, state.language),
         {{Item::backupCreate, labels.backupCreate, {}, true, state.backupAvailable},
          {Item::backupRestore, labels.backupRestore, {}, true, state.backupAvailable}}},
        {standardTitle(Item::dashboard, state.language), {{Item::dashboard, labels.dashboard}}},
        {standardTitle(Item::welcome, state.language),
         {{Item::welcome, labels.welcome}, {Item::guides, labels.guides}, {Item::feedback, labels.feedback}}},
    };
}

} // namespace DodiZavudiApp

/*
 * Assembles a help block from top to bottom: the intro, then the steps, then the links, each added
 * as a row of the form section.
 */
#include "DodiZavudiApp/Settings/Components/HelpSection.h"

#include "DodiZavudiApp/Settings/Components/NoteText.h"
#include "DodiZavudiApp/Settings/Components/NumberedSteps.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"

#include "BramwickUI/AccessibleRole.h"

#include <QVBoxLayout>

namespace DodiZavudiApp {

HelpSection::HelpSection(DodiZavudiKit::SettingsStore& store, const QString& intro, const QStringList& steps,
                         const QList<HelpLinkItem>& links, QWidget* parent)
    : SettingsFormSection(headerText(store.text(QStringLiteral("health.help.title"))), parent)
{
    addRow(new NoteText(intro));
    if (!steps.isEmpty())
        addRow(new NumberedSteps(steps));
    // Stops before the block is made, so a page without links gets neither an empty row nor an
    // empty group for screen readers.
    if (links.isEmpty())
        return;
    auto* linksBlock = new QWidget;
    auto* stack = new QVBoxLayout(linksBlock);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(4);
    // Left alignment keeps each link at its own width instead of stretching it across the row.
    for (const HelpLinkItem& item : links)
        stack->addWidget(new HelpLink(store, item.label, item.url), 0, Qt::AlignLeft);
    // One element holding the links, read as their group.
    BramwickUI::setAccessibleRole(linksBlock, QAccessible::Grouping);
    linksBlock->setAccessibleName(store.text(QStringLiteral("health.help.links")));
    addRow(linksBlock);
}

} // namespace DodiZavudiApp

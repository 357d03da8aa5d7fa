/*
 * Shows the store's shared notice as a warning bar, and hides the bar when there is none. Both
 * store signals lead to refresh(), which reads the notice afresh, so the bar keeps no state
 * besides its label.
 */
#include "DodiZavudiApp/Settings/Components/SharedStoreBar.h"

#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"

#include "BramwickUI/Controls/SymbolView.h"

#include <QHBoxLayout>

namespace DodiZavudiApp {

SharedStoreBar::SharedStoreBar(DodiZavudiKit::SettingsStore& store, QWidget* parent)
    : SettingsBar(parent), m_store(store),
      m_text(new SettingsLabel(QString(), 13, QFont::Normal, SettingsLabel::primary()))
{
    setColour(DodiZavudiUI::FamilyColors::warning());
    m_text->setSelectable(true);
    // Aligned to the top so the symbol stays beside the first line when the notice wraps.
    row()->addWidget(new BramwickUI::SymbolView(QStringLiteral("exclamationmark.triangle.fill"), 13, QFont::Normal,
                                                               DodiZavudiUI::FamilyColors::warning()),
                                                0, Qt::AlignTop);
    row()->addWidget(m_text, 1);
    followsWidth(this);
    connect(&store, &DodiZavudiKit::SettingsStore::snapshotChanged, this, &SharedStoreBar::refresh);
    connect(&store, &DodiZavudiKit::SettingsStore::messagesChanged, this, &SharedStoreBar::refresh);
    // Sets the first state, as the signals only report later changes.
    refresh();
}

QString SharedStoreBar::text() const { return m_text->text(); }

void SharedStoreBar::refresh()
{
    const std::optional<QString> notice = m_store.sharedNotice();
    // Without a notice the old text and accessible name are cleared too, so text() is empty while
    // the bar is hidden.
    m_text->setText(notice.value_or(QString()));
    setAccessibleName(notice.value_or(QString()));
    setVisible(notice.has_value());
}

} // namespace DodiZavudiApp

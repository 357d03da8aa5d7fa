/*
 * Holds one settings page at a time and swaps it when the model's section changes; the makers map
 * supplies a page for each section.
 */
#include "DodiZavudiApp/Settings/SettingsDetail.h"

#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Settings/Components/SettingsPage.h"

#include <QVBoxLayout>

namespace DodiZavudiApp {

SettingsDetail::SettingsDetail(SettingsPageContext context, SettingsPageMakers makers, QWidget* parent)
    : QWidget(parent), m_context(std::move(context)), m_makers(std::move(makers)),
      m_section(m_context.model.settingsSection()), m_stack(new QVBoxLayout(this))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(0);
    connect(&m_context.model, &CoreModel::settingsSectionChanged, this, &SettingsDetail::follow);
    rebuild();
}

void SettingsDetail::follow()
{
    // A signal for the section already shown keeps the page, and with it any unsaved input.
    if (m_context.model.settingsSection() == m_section && m_page)
        return;
    m_section = m_context.model.settingsSection();
    rebuild();
}

void SettingsDetail::rebuild()
{
    if (m_page) {
        // Deletion waits for the event loop, since the change may have started in the old page;
        // hiding it keeps it from showing beside the new one.
        m_page->hide();
        m_page->deleteLater();
    }
    const SettingsPageMaker maker = m_makers.value(m_section);
    // A section without a maker shows the bare frame with its bars.
    m_page = maker ? maker(m_context) : new SettingsPage(m_context.store);
    m_stack->addWidget(m_page, 1);
    Q_EMIT pageChanged();
}

} // namespace DodiZavudiApp

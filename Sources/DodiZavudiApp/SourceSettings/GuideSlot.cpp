/*
 * Holds at most one widget from the maker, and replaces it whenever the store's guide changes.
 */
#include "DodiZavudiApp/SourceSettings/GuideSlot.h"

#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"

#include "DodiZavudiKit/Settings/SettingsStore.h"

#include <QVBoxLayout>

namespace DodiZavudiApp {

GuideSlot::GuideSlot(DodiZavudiKit::SettingsStore& store, Maker make, QWidget* parent)
    : QWidget(parent), m_make(std::move(make))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    followsWidth(this);
    connect(&store, &DodiZavudiKit::SettingsStore::guideChanged, this, &GuideSlot::remake);
    remake();
}

void GuideSlot::remake()
{
    // The pointer is stale until the maker returns, so the maker must not ask for content(). On
    // the first run it is null and nothing is deleted.
    delete m_content;
    m_content = m_make();
    if (m_content)
        layout()->addWidget(m_content);
}

} // namespace DodiZavudiApp

/*
 * Shows the dashboard pages as a sectioned list and reports picks as signals. build() makes a
 * whole new column from the texts, pages, selection and orbit held in the members, so whatever
 * must survive a rebuild has to be stored there. A pick does not touch m_selection: the owner
 * hears selected() and answers with setSelection().
 */
#include "DodiZavudiApp/Window/HealthSidebar.h"

#include "BramwickUI/Family/FamilyOrbitSource.h"
#include "BramwickUI/Family/FamilySideRow.h"
#include "BramwickUI/Family/FamilySidebarColumn.h"
#include "BramwickUI/Family/FamilySidebarList.h"

#include <QVBoxLayout>

namespace DodiZavudiApp {

using DodiZavudiKit::DashboardPageID;
using DodiZavudiKit::fromRaw;
using DodiZavudiKit::rawValue;

QString HealthSidebar::symbol(DashboardPageID page)
{
    switch (page) {
    case DashboardPageID::overview:
        return QStringLiteral("square.grid.2x2");
    case DashboardPageID::sleep:
        return QStringLiteral("bed.double");
    case DashboardPageID::body:
        return QStringLiteral("figure.stand");
    case DashboardPageID::activity:
        return QStringLiteral("flame");
    case DashboardPageID::vitals:
        return QStringLiteral("heart");
    case DashboardPageID::workout:
        return QStringLiteral("figure.run");
    }
    // Reached only by a value outside the enumerators above.
    return QString();
}

QList<HealthSidebar::Group> HealthSidebar::groups(const QList<DashboardPageID>& pages)
{
    Group overview{QStringLiteral("macos.family.group.overview"), {}};
    Group areas{QStringLiteral("macos.family.group.areas"), {}};
    // Keeps the given order within each group: sleep, overview, body gives overview alone in the
    // first group, and sleep, body in the second.
    for (DashboardPageID page : pages)
        (page == DashboardPageID::overview ? overview : areas).pages.append(page);
    QList<Group> shown;
    for (const Group& group : {overview, areas}) {
        if (!group.pages.isEmpty())
            shown.append(group);
    }
    return shown;
}

HealthSidebar::HealthSidebar(HealthFamilyTexts texts, QList<DashboardPageID> pages,
                             BramwickUI::FamilyOrbitSource* orbit, QWidget* parent)
    : QWidget(parent), m_texts(std::move(texts)), m_pages(std::move(pages)), m_orbit(orbit)
{
    // The layout must exist before build(), which places the column in it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    build();
}

void HealthSidebar::build()
{
    auto* column = new BramwickUI::FamilySidebarColumn(BramwickTokens::FamilyApp::dodiZavudi,
                                                       QStringLiteral("Lumo Health"), m_orbit.data());
    BramwickUI::FamilySidebarList* list = column->list();
    for (const Group& group : groups(m_pages)) {
        list->addSection(m_texts(group.titleKey));
        for (DashboardPageID page : group.pages) {
            auto* row = new BramwickUI::FamilySideRow(m_texts.pageName(page), symbol(page));
            row->setAccessibleName(m_texts.pageName(page));
            // The page's raw value is the row's tag; the picked handler below turns it back into a
            // page.
            list->addRow(rawValue(page), row);
        }
    }
    // Carries the selection over to the new list. It is set before the connection below, so
    // restoring it is not reported as a pick.
    if (m_selection)
        list->setSelection(rawValue(*m_selection));
    connect(list, &BramwickUI::FamilySidebarList::picked, this, [this](const QString& tag) {
        const std::optional<DashboardPageID> page = fromRaw<DashboardPageID>(tag);
        // A tag that names no page is ignored.
        if (!page)
            return;
        Q_EMIT selected(*page);
        Q_EMIT rowTapped(*page);
    });
    // On a rebuild the new column takes the old one's place. The old one is deleted later, so a
    // handler of its own that led here can still finish.
    if (m_column) {
        layout()->replaceWidget(m_column, column);
        m_column->deleteLater();
    } else {
        layout()->addWidget(column);
    }
    m_column = column;
}

void HealthSidebar::setSelection(std::optional<DashboardPageID> page)
{
    // Remembered as well as shown, so the next build() can restore it; no page clears the list's
    // selection.
    m_selection = page;
    m_column->list()->setSelection(page ? std::optional<QString>(rawValue(*page)) : std::nullopt);
}

void HealthSidebar::setOrbit(BramwickUI::FamilyOrbitSource* orbit)
{
    if (orbit == m_orbit)
        return;
    // Kept for later rebuilds, while the current column is updated in place.
    m_orbit = orbit;
    m_column->setOrbit(orbit);
}

void HealthSidebar::retranslate() { build(); }

} // namespace DodiZavudiApp

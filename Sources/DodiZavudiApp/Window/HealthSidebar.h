#pragma once

#include "DodiZavudiApp/Window/HealthFamilyTexts.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace BramwickUI {
class FamilyOrbitSource;
class FamilySidebarColumn;
} // namespace BramwickUI

namespace DodiZavudiApp {

// The dashboard window's sidebar: the app's signet and name over the page list in two groups,
// overview and areas. It keeps no page of its own: it shows the selection it is given and reports
// every pick (also of the selected row) and every row tap.
class HealthSidebar : public QWidget {
    Q_OBJECT

public:
    struct Group {
        QString titleKey;
        QList<DodiZavudiKit::DashboardPageID> pages;
        bool operator==(const Group&) const = default;
    };

    static QString symbol(DodiZavudiKit::DashboardPageID page);
    // The sections of the list: overview first, then the areas, each only when it has a page.
    static QList<Group> groups(const QList<DodiZavudiKit::DashboardPageID>& pages);

    HealthSidebar(HealthFamilyTexts texts, QList<DodiZavudiKit::DashboardPageID> pages,
                  BramwickUI::FamilyOrbitSource* orbit, QWidget* parent = nullptr);

    void setSelection(std::optional<DodiZavudiKit::DashboardPageID> page);
    std::optional<DodiZavudiKit::DashboardPageID> selection() const { return m_selection; }
    // The signet's orbit, handed to the column's header.
    void setOrbit(BramwickUI::FamilyOrbitSource* orbit);
    // Texts follow a new text table.
    void retranslate();

Q_SIGNALS:
    // The list picked a page (the selection binding's set).
    void selected(DodiZavudiKit::DashboardPageID page);
    void rowTapped(DodiZavudiKit::DashboardPageID page);

private:
    void build();

    HealthFamilyTexts m_texts;
    QList<DodiZavudiKit::DashboardPageID> m_pages;
    QPointer<BramwickUI::FamilyOrbitSource> m_orbit;
    std::optional<DodiZavudiKit::DashboardPageID> m_selection;
    BramwickUI::FamilySidebarColumn* m_column = nullptr;
};

} // namespace DodiZavudiApp

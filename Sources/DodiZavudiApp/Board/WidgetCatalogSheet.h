#pragma once

#include <QHash>
#include <QWidget>

class QVBoxLayout;

namespace BramwickUI {
class BWSearchField;
class BWToggle;
} // namespace BramwickUI

namespace DodiZavudiKit {
class DashboardStore;
class WidgetBoardStore;
} // namespace DodiZavudiKit

namespace DodiZavudiApp {

// Every widget the core offers, grouped and searchable by title, each with a box that puts it on the
// overview or takes it off there. Changes are live; Escape and Return close the sheet.
class WidgetCatalogSheet : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize sheetSize{460, 560};

    WidgetCatalogSheet(DodiZavudiKit::WidgetBoardStore& store, DodiZavudiKit::DashboardStore& dashboard,
                       QWidget* parent = nullptr);

    // The box of a listed widget, none when the search leaves it out.
    BramwickUI::BWToggle* row(const QString& id) const { return m_rows.value(id); }
    // The group headings on show, in order.
    QStringList groups() const { return m_groups; }

Q_SIGNALS:
    void dismissed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuildList();
    void refreshTicks();

    DodiZavudiKit::WidgetBoardStore& m_store;
    DodiZavudiKit::DashboardStore& m_dashboard;
    BramwickUI::BWSearchField* m_search;
    QVBoxLayout* m_list;
    QHash<QString, BramwickUI::BWToggle*> m_rows;
    QStringList m_groups;
};

} // namespace DodiZavudiApp

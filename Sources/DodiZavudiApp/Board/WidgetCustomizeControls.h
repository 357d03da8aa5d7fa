#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardPageID.h"

#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace BramwickUI {
class CockpitButton;
}

namespace DodiZavudiKit {
class DashboardStore;
class WidgetBoardStore;
} // namespace DodiZavudiKit

namespace DodiZavudiApp {

// The board's edit buttons: customise outside edit mode; reset (after a confirmation), add (the
// catalogue) and done while editing. Return ends editing.
class WidgetCustomizeControls : public QWidget {
    Q_OBJECT

public:
    WidgetCustomizeControls(DodiZavudiKit::WidgetBoardStore& store, DodiZavudiKit::DashboardStore& dashboard,
                            std::function<DodiZavudiKit::DashboardPageID()> page, QWidget* parent = nullptr);

    BramwickUI::CockpitButton* button(const QString& name) const;

private:
    void rebuild();
    BramwickUI::CockpitButton* add(const QString& name, const QString& key, bool solid, std::function<void()> action);
    void openCatalog();
    void askReset();

    DodiZavudiKit::WidgetBoardStore& m_store;
    DodiZavudiKit::DashboardStore& m_dashboard;
    std::function<DodiZavudiKit::DashboardPageID()> m_page;
    QHash<QString, BramwickUI::CockpitButton*> m_buttons;
    QPointer<QDialog> m_catalog;
    QPointer<QMessageBox> m_confirmReset;
};

} // namespace DodiZavudiApp

/*
 * Shows a row of buttons that depends on the store's edit mode: one to start editing, or reset,
 * add and done while it lasts. The buttons do not switch the row themselves; they call the store,
 * and its editingChanged signal makes rebuild() replace them all. Add and reset open window-modal
 * dialogs that delete themselves on closing, and the two QPointer members keep each from opening
 * twice.
 */
#include "DodiZavudiApp/Board/WidgetCustomizeControls.h"

#include "DodiZavudiApp/Board/WidgetCatalogSheet.h"

#include "BramwickUI/Controls/CockpitButton.h"
#include "BramwickUI/StartTask.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiKit/Widgets/WidgetBoardStore.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace DodiZavudiApp {

using BramwickUI::ButtonKind;
using BramwickUI::CockpitButton;

WidgetCustomizeControls::WidgetCustomizeControls(DodiZavudiKit::WidgetBoardStore& store,
                                                 DodiZavudiKit::DashboardStore& dashboard,
                                                 std::function<DodiZavudiKit::DashboardPageID()> page, QWidget* parent)
    : QWidget(parent), m_store(store), m_dashboard(dashboard), m_page(std::move(page))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    connect(&store, &DodiZavudiKit::WidgetBoardStore::editingChanged, this, [this] { rebuild(); });
    rebuild();
}

// Null for a button that the current mode does not show, such as "done" outside edit mode.
CockpitButton* WidgetCustomizeControls::button(const QString& name) const { return m_buttons.value(name); }

// The layout makes the new button a child of this widget. It is returned so that the caller can
// still set a symbol or attach shortcuts.
CockpitButton* WidgetCustomizeControls::add(const QString& name, const QString& key, bool solid,
                                            std::function<void()> action)
{
    auto* button = new CockpitButton(
        m_dashboard.text(key), BramwickUI::cockpitButton(solid ? ButtonKind::solid : ButtonKind::ghost, true, false));
    button->setObjectName(name);
    connect(button, &CockpitButton::clicked, this, std::move(action));
    layout()->addWidget(button);
    m_buttons.insert(name, button);
    return button;
}

void WidgetCustomizeControls::rebuild()
{
    // The buttons go later: the rebuild may run inside one's own click.
    while (QLayoutItem* item = layout()->takeAt(0)) {
        // The row must hold nothing but widgets: for a stretch or spacer item->widget() would be
        // null, and it is used here without a check.
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    m_buttons.clear();
    if (!m_store.editing()) {
        add(QStringLiteral("customize"), QStringLiteral("macos.widgets.customize"), false, [this] {
                                             m_store.setEditing(true);
                                         })->setSymbol(QStringLiteral("slider.horizontal.3"));
        return;
    }
    add(QStringLiteral("reset"), QStringLiteral("macos.widgets.reset"), false, [this] {
                                     askReset();
                                 })->setSymbol(QStringLiteral("arrow.counterclockwise"));
    add(QStringLiteral("add"), QStringLiteral("macos.widgets.add"), false, [this] { openCatalog(); });
    CockpitButton* done = add(QStringLiteral("done"), QStringLiteral("macos.widgets.done"), true, [this] {
        BramwickUI::startTask(m_store.finishEditing());
    });
    // The shortcuts are children of the done button and go with it, so Return is bound only while
    // editing. They run click() and thus take the same path as the mouse.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), done), &QShortcut::activated, done, &CockpitButton::click);
}

void WidgetCustomizeControls::openCatalog()
{
    // The QPointer becomes null when the closed dialog has been deleted, which allows the next
    // one.
    if (m_catalog)
        return;
    auto* sheet = new QDialog(window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setWindowTitle(m_dashboard.text(QStringLiteral("macos.widgets.catalogTitle")));
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* content = new WidgetCatalogSheet(m_store, m_dashboard);
    // Closing the dialog deletes it, and the sheet inside goes with it as its child.
    connect(content, &WidgetCatalogSheet::dismissed, sheet, &QDialog::close);
    layout->addWidget(content);
    m_catalog = sheet;
    sheet->open();
}

void WidgetCustomizeControls::askReset()
{
    if (m_confirmReset)
        return;
    const QString title = m_dashboard.text(QStringLiteral("health.layout.resetConfirm"));
    auto* box = new QMessageBox(QMessageBox::NoIcon, title, title, QMessageBox::NoButton, this);
    // Keeps Qt from guessing that the text is rich text and reading marks in it as markup.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* reset =
        box->addButton(m_dashboard.text(QStringLiteral("health.layout.resetDo")), QMessageBox::DestructiveRole);
    box->addButton(m_dashboard.text(QStringLiteral("health.import.cancel")), QMessageBox::RejectRole);
    // finished comes however the box is closed, so the clicked button decides: cancel or Escape
    // resets nothing. The page is asked for at this moment, not when the box opened.
    connect(box, &QMessageBox::finished, this, [this, box, reset] {
        if (box->clickedButton() == reset)
            BramwickUI::startTask(m_store.resetPage(m_page()));
    });
    m_confirmReset = box;
    box->open();
}

} // namespace DodiZavudiApp

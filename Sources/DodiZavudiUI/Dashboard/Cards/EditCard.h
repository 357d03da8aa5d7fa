#pragma once

#include "DodiZavudiKit/Models/Dashboard/DashboardEditView.h"
#include "DodiZavudiUI/Components/DashboardHeaderControls.h"

#include <QWidget>

class QGraphicsOpacityEffect;

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiUI {

class DashboardEditGrid;
class DashboardText;
class EditGrip;
class EyeButton;
class SectionCard;

// One section in the layout editor: the bar (grip, name, hidden tag, eye) over the section's inert
// preview or its empty text, on a rounded panel that takes drops of another section.
class EditCard : public QWidget {
    Q_OBJECT

public:
    EditCard(DashboardEditGrid& editor, DodiZavudiKit::DashboardStore& store,
             const DodiZavudiKit::DashboardEditView::Section& entry, ShowSettings showSettings,
             QWidget* parent = nullptr);

    void setEntry(const DodiZavudiKit::DashboardEditView::Section& entry);
    const DodiZavudiKit::DashboardEditView::Section& entry() const { return m_entry; }
    // The looks of the drag: dimmed while dragged, outlined while a drop would land here.
    void setDragLooks(bool dragged, bool dropTarget);
    bool isDropTarget() const { return m_dropTarget; }
    EditGrip* grip() const { return m_grip; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setBody();

    DashboardEditGrid& m_editor;
    DodiZavudiKit::DashboardStore& m_store;
    DodiZavudiKit::DashboardEditView::Section m_entry;
    ShowSettings m_showSettings;
    EditGrip* m_grip;
    DashboardText* m_title;
    DashboardText* m_tag;
    EyeButton* m_eye;
    QWidget* m_body = nullptr;
    SectionCard* m_preview = nullptr;
    QGraphicsOpacityEffect* m_opacity;
    bool m_dropTarget = false;
};

} // namespace DodiZavudiUI

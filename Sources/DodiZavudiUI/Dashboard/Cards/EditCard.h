#pragma once

#include "DodiZavudiKit/Models/Dashboard/DashboardEditView.h"
#include "DodiZavudiUI/Components/DashboardHeaderControls.h"

#include <QMarginsF>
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

struct EditCardStyle {
    static constexpr double radius = 16;
    static constexpr double borderWidth = 1.5;
    // Around the bar and the body.
    static constexpr qreal inset = 5.6;
    static constexpr QMarginsF barPadding{4.8, 2.4, 4.8, 6.4};
    static constexpr qreal barSpacing = 7;
    static constexpr qreal titleSize = 12.48;
    static constexpr qreal tagSize = 11.2;
    static constexpr qreal emptySize = 12;
    static constexpr QMarginsF emptyPadding{9.6, 14.4, 9.6, 14.4};
    static constexpr double hiddenOpacity = 0.42;
    static constexpr double draggedOpacity = 0.3;
};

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

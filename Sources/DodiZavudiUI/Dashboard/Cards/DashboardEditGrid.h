#pragma once

#include "DodiZavudiKit/Models/Dashboard/DashboardEditView.h"
#include "DodiZavudiUI/Components/DashboardHeaderControls.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <optional>

class QDropEvent;
class QMimeData;

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiUI {

class DashboardText;
class EditCard;
class EditRowsLayout;

struct DashboardEditGridStyle {
    static constexpr qreal hintSize = 12;
    // Between the hint and the cards, and between the cards.
    static constexpr qreal spacing = 12;
    // A drag released outside every card ends this much later.
    static constexpr std::chrono::milliseconds releaseGrace{300};
    // The cards may be laid out again this long after a keyboard move.
    static constexpr std::chrono::milliseconds focusSettle{300};
};

// The layout editor shown in place of the sections grid while the layout is edited: the hint, then one
// card per section of the store's edit block, hidden ones included, each with a grip, its name, an eye
// and an inert preview. Every change goes to the store, whose new edit block the editor then shows;
// it keeps only the drag and the keyboard move in progress.
class DashboardEditGrid : public QWidget {
    Q_OBJECT

public:
    using SectionID = DodiZavudiKit::DashboardSectionID;

    DashboardEditGrid(DodiZavudiKit::DashboardStore& store, bool singleColumn, ShowSettings showSettings,
                      QWidget* parent = nullptr);

    void setSingleColumn(bool singleColumn);
    EditCard* card(SectionID id) const { return m_cards.value(id); }
    // The cards in the order shown.
    QList<EditCard*> cards() const;

    std::optional<SectionID> dragging() const { return m_dragging; }
    std::optional<SectionID> dropTarget() const { return m_dropTarget; }

    // A grip's drag: the drag state, then the platform's drag of the section's id as plain text.
    void dragFromGrip(SectionID id);
    void beginDrag(SectionID id);
    void endDrag();
    // The section a drop carries: the drag from this editor, else plain text naming a listed section.
    std::optional<SectionID> droppedSection(const QMimeData* payload) const;
    // How a drag may land on a card: this editor's own drag moves; one from elsewhere is taken only as
    // a copy, so the other application keeps what it dragged, and only when it names a listed section.
    std::optional<Qt::DropAction> dropAction(const QDropEvent& event) const;
    void drop(std::optional<SectionID> source, SectionID target);
    void enterDropTarget(SectionID id);
    void leaveDropTarget(SectionID id);
    void moveByKey(SectionID id, int delta);
    void toggle(SectionID id);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    void restoreGripFocus();
    void markDrag();

    QPointer<DodiZavudiKit::DashboardStore> m_store;
    ShowSettings m_showSettings;
    bool m_singleColumn;
    DashboardText* m_hint;
    QWidget* m_cardsArea;
    EditRowsLayout* m_rows;
    QHash<SectionID, EditCard*> m_cards;
    QList<SectionID> m_order;
    std::optional<SectionID> m_dragging;
    std::optional<SectionID> m_dropTarget;
    int m_dragTicket = 0;
    std::optional<SectionID> m_keyMovedGrip;
    int m_keyMoveTicket = 0;
};

} // namespace DodiZavudiUI

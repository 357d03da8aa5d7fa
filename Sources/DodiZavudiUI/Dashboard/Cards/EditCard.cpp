/*
 * Shows one dashboard section as a card in edit mode: a bar with grip, title, hidden tag and eye
 * button over either a passive preview or a text for empty content. The card decides nothing about
 * order or visibility itself; grip, eye and drag events are handed to the DashboardEditGrid with
 * the section's id. Results come back through setEntry, which updates the widgets in place and
 * rebuilds the body only when its kind or content id changes, and through setDragLooks.
 */
#include "DodiZavudiUI/Dashboard/Cards/EditCard.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiUI/Dashboard/Cards/DashboardEditGrid.h"
#include "DodiZavudiUI/Dashboard/Cards/EditCardControls.h"
#include "DodiZavudiUI/Dashboard/Cards/SectionCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include <QDragEnterEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace DodiZavudiUI {

using DodiZavudiKit::DashboardEditView;

namespace {
using Style = EditCardStyle;
} // namespace

EditCard::EditCard(DashboardEditGrid& editor, DodiZavudiKit::DashboardStore& store,
                   const DashboardEditView::Section& entry, ShowSettings showSettings, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_store(store), m_entry(entry), m_showSettings(std::move(showSettings))
{
    setAcceptDrops(true);
    m_opacity = new QGraphicsOpacityEffect(this);
    m_opacity->setOpacity(1);
    // The effect is enabled only while the card is dragged; setDragLooks switches it.
    m_opacity->setEnabled(false);
    setGraphicsEffect(m_opacity);

    auto* column = new QVBoxLayout(this);
    const int inset = BramwickUI::wholePoints(Style::inset);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(BramwickUI::wholePoints(Style::barPadding));
    bar->setSpacing(BramwickUI::wholePoints(Style::barSpacing));
    // The callbacks hold their own copy of the id, as the entry reference may not outlive the
    // constructor. setEntry doesn't rebind them, so later entries must be for the same section.
    const DodiZavudiKit::DashboardSectionID id = entry.id;
    m_grip = new EditGrip(
        entry.moveLabel, [this, id](int delta) { m_editor.moveByKey(id, delta); },
        [this, id] { m_editor.dragFromGrip(id); });
    bar->addWidget(m_grip);
    m_title = new DashboardText(entry.name, Style::titleSize, QFont::DemiBold, &DashboardPalette::text);
    bar->addWidget(m_title);
    m_tag = new DashboardText(QString(), Style::tagSize, QFont::Normal, &DashboardPalette::muted);
    bar->addWidget(m_tag);
    bar->addStretch(1);
    m_eye = new EyeButton(entry.toggleLabel, entry.hidden, [this, id] { m_editor.toggle(id); });
    bar->addWidget(m_eye);
    column->addLayout(bar);
    // There is no body yet, so this call also builds it.
    setEntry(entry);
}

void EditCard::setEntry(const DashboardEditView::Section& entry)
{
    // Must be worked out before m_entry is overwritten below, or old and new would always match. A
    // new body is needed the first time, when content appears or disappears, and when the content
    // has another id.
    const bool bodyKindChanged = !m_body || entry.content.has_value() != m_entry.content.has_value() ||
                                 (entry.content && m_entry.content && entry.content->id() != m_entry.content->id());
    m_entry = entry;
    m_grip->setLabel(entry.moveLabel);
    m_title->setText(entry.name);
    m_title->setTextOpacity(entry.hidden ? Style::hiddenOpacity : 1);
    m_tag->setText(entry.hiddenTag.value_or(QString()));
    m_tag->setVisible(entry.hiddenTag.has_value());
    m_eye->setState(entry.toggleLabel, entry.hidden);
    // setBody reads the new m_entry, so a fresh body needs no further update; an existing one gets
    // its new section or text here.
    if (bodyKindChanged)
        setBody();
    else if (m_preview)
        m_preview->setSection(*entry.content);
    else if (auto* empty = qobject_cast<DashboardText*>(m_body))
        empty->setText(entry.empty);
    // Fetched only now, because a rebuilt body brings its own effect and the old one was deleted
    // with the old body. The cast holds since setBody gives both kinds of body an opacity effect.
    auto* dim = static_cast<QGraphicsOpacityEffect*>(m_body->graphicsEffect());
    dim->setOpacity(entry.hidden ? Style::hiddenOpacity : 1);
    dim->setEnabled(entry.hidden);
}

void EditCard::setBody()
{
    // Deleting the widget also takes it out of the layout. m_preview may point at the same widget,
    // so it is reset before a new body is chosen.
    delete m_body;
    m_preview = nullptr;
    if (m_entry.content) {
        // Looks like the dashboard's card and takes no input.
        m_preview = new SectionCard(m_store, *m_entry.content, m_showSettings);
        m_preview->setEnabled(false);
        // Mouse events go to the card beneath instead of ending at the preview.
        m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_preview->setFocusPolicy(Qt::NoFocus);
        m_body = m_preview;
    } else {
        auto* empty = new DashboardText(m_entry.empty, Style::emptySize, QFont::Normal, &DashboardPalette::muted);
        empty->setWordWrap(true);
        empty->setContentsMargins(BramwickUI::wholePoints(Style::emptyPadding));
        m_body = empty;
    }
    // A new effect starts out enabled; setEntry then sets its opacity and turns it off for
    // sections that aren't hidden.
    m_body->setGraphicsEffect(new QGraphicsOpacityEffect(m_body));
    // The stretch gives the body's cell the spare height, while the alignment keeps the body
    // directly under the bar.
    static_cast<QVBoxLayout*>(layout())->addWidget(m_body, 1, Qt::AlignTop);
}

void EditCard::setDragLooks(bool dragged, bool dropTarget)
{
    // A card dragged over itself shows only the dragged look, not the target border.
    const bool target = dropTarget && !dragged;
    m_opacity->setOpacity(dragged ? Style::draggedOpacity : 1);
    m_opacity->setEnabled(dragged);
    if (target != m_dropTarget) {
        m_dropTarget = target;
        update();
    }
}

void EditCard::paintEvent(QPaintEvent*)
{
    const DashboardPalette palette = paletteOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the path, so half the border would fall outside the widget. Moving the
    // path in by that half, and taking it off the radius too, puts the border's outer edge on the
    // widget's edge with the full corner radius.
    const double halfBorder = Style::borderWidth / 2;
    const QRectF inner = QRectF(rect()).adjusted(halfBorder, halfBorder, -halfBorder, -halfBorder);
    QPainterPath shape;
    shape.addRoundedRect(inner, Style::radius - halfBorder, Style::radius - halfBorder);
    painter.fillPath(shape, palette.hover);
    painter.setPen(QPen(m_dropTarget ? palette.text : palette.line, Style::borderWidth));
    painter.drawPath(shape);
}

void EditCard::dragEnterEvent(QDragEnterEvent* event)
{
    // The editor decides whether a drag is acceptable and with which action. A refused drag is
    // never announced as being over this card.
    const std::optional<Qt::DropAction> action = m_editor.dropAction(*event);
    if (!action) {
        event->ignore();
        return;
    }
    event->setDropAction(*action);
    event->accept();
    m_editor.enterDropTarget(m_entry.id);
}

void EditCard::dragMoveEvent(QDragMoveEvent* event)
{
    // Each move is checked again, but the target isn't announced again, as entering already did
    // that.
    if (const std::optional<Qt::DropAction> action = m_editor.dropAction(*event)) {
        event->setDropAction(*action);
        event->accept();
    } else {
        event->ignore();
    }
}

void EditCard::dragLeaveEvent(QDragLeaveEvent* event)
{
    // Passing the id tells the editor which card was left, which matters when another card has
    // been entered meanwhile.
    m_editor.leaveDropTarget(m_entry.id);
    QWidget::dragLeaveEvent(event);
}

void EditCard::dropEvent(QDropEvent* event)
{
    const std::optional<Qt::DropAction> action = m_editor.dropAction(*event);
    // The dragged data is read only if the action is acceptable, so a source implies an action and
    // *action below is valid.
    const std::optional<DodiZavudiKit::DashboardSectionID> source =
        action ? m_editor.droppedSection(event->mimeData()) : std::nullopt;
    // Called even without a source: Qt sends no leave event after a drop, so this is how the
    // editor hears that the drag over this card has ended.
    m_editor.drop(source, m_entry.id);
    if (source) {
        event->setDropAction(*action);
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace DodiZavudiUI

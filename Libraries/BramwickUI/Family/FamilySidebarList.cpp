/*
 * Keeps a scrolling column of headings and clickable rows with one selected tag. A click only
 * emits picked; the highlight moves when the caller answers with setSelection, which stores the
 * tag and updates the rows. Rows added later are compared with the stored tag, so the selection
 * may be set before or after them.
 */
#include "BramwickUI/Family/FamilySidebarList.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/ArrowKeyGroup.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Family/FamilyTextLine.h"
#include "BramwickUI/Painting.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace BramwickUI {

namespace Tokens = BramwickTokens::FamilyTokens;

FamilySidebarList::FamilySidebarList(QWidget* parent) : QScrollArea(parent), m_arrows(new ArrowKeyGroup(this))
{
    // The rows take focus, not the list around them.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    // The column's background shows through.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    auto* body = new QWidget;
    m_rows = new QVBoxLayout(body);
    m_rows->setContentsMargins(8, 4, 8, 4);
    m_rows->setSpacing(1);
    // This stretch must stay the last item: headings and rows go in at count() - 1, just before
    // it, so they pack at the top.
    m_rows->addStretch(1);
    setWidget(body);
    // Set after setWidget, which turns it on.
    body->setAutoFillBackground(false);
}

void FamilySidebarList::addSection(const std::optional<QString>& title)
{
    // An untitled section adds nothing, not even the gap, so its rows run on from those above.
    if (!title)
        return;
    auto* header = new FamilyTextLine(*title, 11, QFont::DemiBold, FamilyTextLine::secondary());
    header->setContentsMargins(8, 0, 8, 0);
    // Space above every section but the first.
    if (m_rows->count() > 1)
        m_rows->insertSpacing(m_rows->count() - 1, 10);
    // The count is read again because the spacing may have added an item. With a heading, a row
    // and the stretch it was 3; the spacing went in at 2, and the new heading now goes in at 3.
    m_rows->insertWidget(m_rows->count() - 1, header);
}

void FamilySidebarList::addRow(const QString& tag, QWidget* row)
{
    auto* item = new FamilySidebarListRow(tag, row);
    // While no selection is stored this is false for any tag, the empty string included.
    item->setSelected(m_selection == tag);
    connect(item, &ClickableControl::clicked, this, [this, tag] { Q_EMIT picked(tag); });
    // Makes the row a direct child of the body, which is where setSelection and rowFor look for
    // it.
    m_rows->insertWidget(m_rows->count() - 1, item);
    m_arrows->addMember(item);
    if (item->isSelected())
        m_arrows->setCurrent(item);
}

// Rows that share a tag are selected together. A tag without a row, or no tag, unselects the rows
// but leaves the arrow group's current member alone.
void FamilySidebarList::setSelection(const std::optional<QString>& tag)
{
    m_selection = tag;
    for (auto* row : widget()->findChildren<FamilySidebarListRow*>(Qt::FindDirectChildrenOnly)) {
        row->setSelected(tag == row->tag());
        if (row->isSelected())
            m_arrows->setCurrent(row);
    }
}

QWidget* FamilySidebarList::rowFor(const QString& tag) const
{
    for (auto* row : widget()->findChildren<FamilySidebarListRow*>(Qt::FindDirectChildrenOnly)) {
        if (row->tag() == tag)
            return row;
    }
    return nullptr;
}

FamilySidebarListRow::FamilySidebarListRow(const QString& tag, QWidget* content, QWidget* parent)
    : ClickableControl(parent), m_tag(tag)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 5, 8, 5);
    layout->addWidget(content);
    // Read once, so the content needs its accessible name before it is passed in.
    setAccessibleName(content->accessibleName());
}

void FamilySidebarListRow::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

void FamilySidebarListRow::addAccessibleState(QAccessible::State& state) const
{
    state.selectable = true;
    state.selected = m_selected;
}

void FamilySidebarListRow::paintEvent(QPaintEvent*)
{
    QColor fill;
    if (m_selected)
        fill = tokenColor(Tokens::accentSoft, this);
    else if (isHot())
        fill = tokenColor(Tokens::line, this);
    QPainter painter(this);
    // A row neither selected nor hot leaves the colour invalid and paints no fill.
    if (fill.isValid())
        Painting::fill(painter, Shape::rounded(6), QRectF(rect()), fill);
    QPainterPath ring;
    // Inset by 1, so the radius is 5 against the fill's 6 and the two curves run parallel.
    ring.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 5, 5);
    paintFocusRing(painter, ring);
}

} // namespace BramwickUI

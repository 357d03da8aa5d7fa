/*
 * Records the wanted state at once and applies it to a header row's direct children later, so the
 * last of several calls wins.
 */
#include "BramwickUI/Family/ToolbarItemHider.h"

#include <QTimer>

namespace BramwickUI {

ToolbarItemHider::ToolbarItemHider(QWidget* headerRow, QObject* parent) : QObject(parent), m_row(headerRow) {}

void ToolbarItemHider::setHidden(bool hidden)
{
    m_hidden = hidden;
    QTimer::singleShot(0, this, &ToolbarItemHider::apply);
}

void ToolbarItemHider::apply()
{
    if (!m_row)
        return;
    // Nested widgets are left alone, as they vanish with their parent.
    for (QWidget* item : m_row->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (item->isHidden() != m_hidden)
            item->setHidden(m_hidden);
}

} // namespace BramwickUI

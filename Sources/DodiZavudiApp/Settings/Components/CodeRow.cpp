/*
 * Puts a label at the left of a row and a selectable monospaced value at the right.
 */
#include "DodiZavudiApp/Settings/Components/CodeRow.h"

#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"

#include "BramwickUICore/Text/CSSFont.h"

#include <QHBoxLayout>

namespace DodiZavudiApp {

CodeRow::CodeRow(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent), m_value(new SettingsLabel(value, 13, QFont::Normal, SettingsLabel::primary()))
{
    // Replaces the 13 point font given to the label when it was created.
    m_value->setFont(BramwickUICore::systemFont(12.5, QFont::Normal, BramwickUICore::FontDesign::monospaced));
    m_value->setSelectable(true);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new SettingsLabel(label, 13, QFont::Normal, SettingsLabel::primary()), 0, Qt::AlignVCenter);
    // The stretch gives the value all spare width, so its right alignment places it at the row's
    // edge.
    row->addWidget(m_value, 1);
}

QString CodeRow::value() const { return m_value->text(); }

} // namespace DodiZavudiApp

/*
 * Builds a row with a muted label on the left and a selectable value on the right, each limited to
 * one line.
 */
#include "BramwickUI/Cards/InfoRow.h"

#include "BramwickUI/Text/CSSText.h"
#include "BramwickUICore/Colour/BW.h"

#include <QHBoxLayout>

namespace BramwickUI {

InfoRow::InfoRow(const QString& label, const QString& value, const DynamicColor& valueColor, QWidget* parent)
    : QWidget(parent)
{
    auto* valueText = new CSSText(value, {13, QFont::Medium, 1.5, 0, false, true}, valueColor, this);
    auto* labelText = new CSSText(label, {13, QFont::Normal, 1.5}, BramwickUICore::BW::mist(), this);
    labelText->setMaxLines(1);
    valueText->setMaxLines(1);
    valueText->setAlignment(Qt::AlignRight);
    valueText->setSelectable(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 3, 0, 3);
    row->setSpacing(12);
    row->addWidget(labelText);
    // The spacer can grow but not shrink below 8 points, which keeps label and value apart in a
    // narrow row.
    row->addSpacerItem(new QSpacerItem(8, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(valueText);
    // Both texts form one name, so "Size" and "4 GB" become "Size, 4 GB".
    setAccessibleName(label + QStringLiteral(", ") + value);
}

} // namespace BramwickUI

/*
 * Puts one caption in a padded column, converting the title to capitals itself and limiting it to
 * a single line so a long title cannot push the rows below further down.
 */
#include "BramwickUI/Shell/SideGroup.h"

#include "BramwickUICore/Colour/BW.h"

#include <QVBoxLayout>

namespace BramwickUI {

SideGroup::SideGroup(const QString& title, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 16, 10, 4);
    m_text =
        new CSSText(title.toUpper(), {10.5, QFont::DemiBold, 1.5, 0.08}, ColorSource(BramwickUICore::BW::dim()), this);
    m_text->setMaxLines(1);
    m_text->setHeading(true);
    column->addWidget(m_text);
}

} // namespace BramwickUI

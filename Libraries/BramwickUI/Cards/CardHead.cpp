#include "BramwickUI/Cards/CardHead.h"

#include "BramwickUI/Text/CSSText.h"
#include "BramwickUICore/Colour/BW.h"

#include <QHBoxLayout>

namespace BramwickUI {

CardHead::CardHead(const QString& title, QWidget* trailing, QWidget* parent)
    : QWidget(parent), m_title(new CSSText(title, {17, QFont::DemiBold, 1.5, -0.02}, BramwickUICore::BW::bone(), this)),
      m_trailing(trailing)
{
    m_title->setMaxLines(2);
    m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 14);
    row->setSpacing(10);
    row->addWidget(m_title, 1, Qt::AlignVCenter);
    if (trailing) {
        trailing->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

} // namespace BramwickUI

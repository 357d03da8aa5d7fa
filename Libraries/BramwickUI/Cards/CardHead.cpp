#include "BramwickUI/Cards/CardHead.h"

#include "BramwickUI/Text/CSSText.h"
#include "BramwickUICore/Colour/BW.h"

#include <QHBoxLayout>

namespace BramwickUI {

CardHead::CardHead(const QString& title, QWidget* trailing, QWidget* parent) : QWidget(parent)
{
    auto* titleText = new CSSText(title, {17, QFont::DemiBold, 1.5, -0.02}, BramwickUICore::BW::bone(), this);
    titleText->setMaxLines(2);
    // Flexible width; the height follows the width (up to two full lines), so it stays height-for-width.
    QSizePolicy titlePolicy = titleText->sizePolicy();
    titlePolicy.setHorizontalPolicy(QSizePolicy::Expanding);
    titleText->setSizePolicy(titlePolicy);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 14);
    row->setSpacing(10);
    row->addWidget(titleText, 1, Qt::AlignVCenter);
    if (trailing) {
        trailing->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    // Not Fixed: a fixed height would be the one-line size hint, not the title's height at the width.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

} // namespace BramwickUI

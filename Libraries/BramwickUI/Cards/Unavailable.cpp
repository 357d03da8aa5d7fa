/*
 * Shows a small symbol and a dimmed, untruncated text side by side, fixed at their ideal size.
 */
#include "BramwickUI/Cards/Unavailable.h"

#include "BramwickUI/Controls/SymbolView.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUICore/Colour/BW.h"

#include <QHBoxLayout>

namespace BramwickUI {

Unavailable::Unavailable(const QString& text, std::optional<QString> reason, QWidget* parent) : QWidget(parent)
{
    namespace BW = BramwickUICore::BW;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new SymbolView(QStringLiteral("minus.circle"), 11, QFont::Normal, BW::dim(), this), 0,
                                  Qt::AlignVCenter);
    auto* label = new CSSText(text, {12.5, QFont::Normal, 1.5}, BW::dim(), this);
    label->setTruncates(false);
    row->addWidget(label, 0, Qt::AlignVCenter);
    // Only an absent reason falls back to the text. A reason that is present but empty is used as
    // it is, and Qt shows no tooltip for an empty string.
    setToolTip(reason.value_or(text));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

} // namespace BramwickUI

/*
 * Builds an icon button whose label doubles as its tooltip, and claims Escape at the modal layer
 * so that the key goes through click(); one handler on the button's clicked signal thus serves
 * both ways of closing.
 */
#include "BramwickUI/Shell/CloseButton.h"

#include "BramwickUI/Board/PlainToolTip.h"
#include "BramwickUI/Window/EscapeOwner.h"
#include "BramwickUICore/Colour/BW.h"

namespace BramwickUI {

IconButton* makeCloseButton(const QString& label, QWidget* parent)
{
    auto* button = new IconButton(QStringLiteral("xmark"), label, 13, QFont::DemiBold,
                                                 ColorSource(BramwickUICore::BW::mist()), QSize(24, 24), parent);
    button->setToolTip(plainToolTip(label));
    button->setPointingHand(true);
    button->setFocusRingShown(false);
    // Escape closes what the button closes, while the button is shown.
    new EscapeClaim(button, EscapeClaim::Layer::modal, [button] { button->click(); });
    return button;
}

} // namespace BramwickUI

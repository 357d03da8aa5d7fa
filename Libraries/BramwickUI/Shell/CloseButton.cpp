#include "BramwickUI/Shell/CloseButton.h"

#include "BramwickUI/Board/PlainToolTip.h"
#include "BramwickUICore/Colour/BW.h"

#include <QShortcut>

namespace BramwickUI {

IconButton* makeCloseButton(const QString& label, QWidget* parent)
{
    auto* button = new IconButton(QStringLiteral("xmark"), label, 13, QFont::DemiBold,
                                  ColorSource(BramwickUICore::BW::mist()), QSize(24, 24), parent);
    button->setToolTip(plainToolTip(label));
    button->setPointingHand(true);
    button->setFocusRingShown(false);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), button);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, button, &ClickableControl::click);
    return button;
}

} // namespace BramwickUI

#include "DodiZavudiApp/Settings/Components/SettingsTextField.h"

#include "BramwickUI/Family/FamilyPicker.h"
#include "BramwickUICore/Text/CSSFont.h"

namespace DodiZavudiApp {

SettingsTextField::SettingsTextField(QWidget* parent) : QLineEdit(parent)
{
    setFont(BramwickUICore::systemFont(13, QFont::Normal));
    setMinimumWidth(160);
}

void SettingsTextField::paintEvent(QPaintEvent* event)
{
    // The scheme is only known through the parent chain, so the colours are taken where it is drawn.
    const QPalette wanted = BramwickUI::FamilyPicker::familyPalette(this);
    if (palette() != wanted)
        setPalette(wanted);
    QLineEdit::paintEvent(event);
}

} // namespace DodiZavudiApp

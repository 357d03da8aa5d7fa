#include "BramwickUI/Family/FamilyPicker.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Family/FamilyPickerAccessible.h"

#include <QAbstractItemView>

namespace BramwickUI {

namespace Tokens = BramwickTokens::FamilyTokens;

FamilyPicker::FamilyPicker(QWidget* parent) : QComboBox(parent)
{
    installFamilyPickerAccessible();
    followFamilyColours();
}

QPalette FamilyPicker::familyPalette(const QWidget* widget)
{
    QPalette palette;
    const QColor text = tokenColor(Tokens::text, widget);
    const QColor secondary = tokenColor(Tokens::textSecondary, widget);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor foreground = group == QPalette::Disabled ? secondary : text;
        palette.setColor(group, QPalette::Window, tokenColor(Tokens::card, widget));
        palette.setColor(group, QPalette::Base, tokenColor(Tokens::card, widget));
        palette.setColor(group, QPalette::AlternateBase, tokenColor(Tokens::card2, widget));
        palette.setColor(group, QPalette::Button, tokenColor(Tokens::card2, widget));
        palette.setColor(group, QPalette::WindowText, foreground);
        palette.setColor(group, QPalette::Text, foreground);
        palette.setColor(group, QPalette::ButtonText, foreground);
        palette.setColor(group, QPalette::PlaceholderText, secondary);
        palette.setColor(group, QPalette::Highlight, tokenColor(Tokens::accent, widget));
        palette.setColor(group, QPalette::HighlightedText, tokenColor(Tokens::onAccent, widget));
    }
    return palette;
}

void FamilyPicker::showPopup()
{
    followFamilyColours();
    QComboBox::showPopup();
    // The combo box hands its list the menu palette of the style; the family colours go on after.
    const QPalette palette = familyPalette(this);
    view()->window()->setPalette(palette);
    view()->setPalette(palette);
}

void FamilyPicker::paintEvent(QPaintEvent* event)
{
    // The scheme is only known through the parent chain, so it is looked up where it is drawn; an
    // unchanged palette is not set again.
    followFamilyColours();
    QComboBox::paintEvent(event);
}

void FamilyPicker::followFamilyColours() { setPalette(familyPalette(this)); }

} // namespace BramwickUI

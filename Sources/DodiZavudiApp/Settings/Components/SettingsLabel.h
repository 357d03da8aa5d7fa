#pragma once

#include "BramwickUI/Family/FamilyTextLine.h"
#include "BramwickUICore/Colour/DynamicColor.h"

#include <QLabel>

namespace DodiZavudiApp {

// Lets the widget's parent layout ask it for its height at a width, so wrapped text above gets the
// lines it needs and no more.
void followsWidth(QWidget* widget);

// Plain text of the settings pages in the system font, coloured at paint time so it follows the
// scheme; it wraps onto as many lines as it needs. Never read as markup.
class SettingsLabel : public QLabel {
    Q_OBJECT

public:
    using Colour = BramwickUI::FamilyTextLine::Colour;

    SettingsLabel(const QString& text, qreal size, QFont::Weight weight, Colour colour, QWidget* parent = nullptr);

    // The primary and secondary text colours of the family.
    static Colour primary();
    static Colour secondary();
    // The secondary text colour for the kit's controls that take a colour of their own.
    static BramwickUICore::DynamicColor secondaryColour();

    // Lets the user select and copy the text.
    void setSelectable(bool selectable);
    void setColour(Colour colour);

    // One line high: the layout asks for the height at the width it gives, and a wrapping label's own
    // minimum assumes its narrowest width.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Colour m_colour;
};

} // namespace DodiZavudiApp

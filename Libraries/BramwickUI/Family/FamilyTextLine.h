#pragma once

#include "BramwickTokens/TokenColor.h"
#include "BramwickUI/KitAccessible.h"
#include "BramwickUICore/Text/CSSFont.h"

#include <QStaticText>
#include <QWidget>

#include <functional>

namespace BramwickUI {

// One line of plain text in the system font, cut at the tail with an ellipsis when it does not fit,
// coloured at paint time (so it follows the scheme and the living light). The cut and shaped line is
// kept until the text, the font or the width changes, so a repaint only draws it.
class FamilyTextLine : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    using Colour = std::function<QColor(const QWidget*)>;

    FamilyTextLine(const QString& text, qreal size, QFont::Weight weight, Colour colour, QWidget* parent = nullptr);
    // The token as it is, lit or not.
    static Colour token(const BramwickTokens::TokenColor& token);
    // The primary text under the living light, the secondary text otherwise.
    static Colour secondary();

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    void setTabularDigits(bool on);
    QColor colour() const { return m_colour(this); }
    // The text as drawn at the current width.
    const QString& shownText() const { return m_shown; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void shape();

    QString m_text;
    BramwickUICore::CSSFont m_css;
    Colour m_colour;
    QString m_shown;
    QStaticText m_shaped;
};

} // namespace BramwickUI

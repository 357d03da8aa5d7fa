/*
 * Declares a static label widget and the style functions that choose its colours from a tone and a
 * theme. The style holds no state, so the sizes and the font are the same for every pill.
 */
#pragma once

#include "BramwickUI/BramwickTheme.h"
#include "BramwickUI/KitAccessible.h"
#include "BramwickUICore/Text/CSSFont.h"

#include <QWidget>

namespace BramwickUI {

// A new tone needs a case in both PillStyle::foreground() and PillStyle::border().
enum class PillTone { plain, ok, newTone, bad };

// A small upper-case capsule label in one of four tones; it never wraps or truncates.
struct PillStyle {
    static constexpr qreal horizontalPadding = 10;
    static constexpr qreal verticalPadding = 3;
    static BramwickUICore::CSSFont css() { return {11, QFont::DemiBold, 1.5, 0.08}; }
    static DynamicColor foreground(PillTone tone, const BramwickTheme& theme);
    static DynamicColor border(PillTone tone, const BramwickTheme& theme);
};

class Pill : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    Pill(const QString& text, PillTone tone, QWidget* parent = nullptr);

    // Upper-cased on each call, while m_text keeps the caller's spelling. The constructor gives
    // that spelling to the accessible name, so assistive tools get the text as written.
    QString shownText() const { return m_text.toUpper(); }
    PillTone tone() const { return m_tone; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    PillTone m_tone;
};

} // namespace BramwickUI

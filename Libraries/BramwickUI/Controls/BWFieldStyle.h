#pragma once

#include "BramwickUICore/Text/CSSFont.h"

#include <QWidget>

class QLineEdit;

namespace BramwickUI {

// The kit's text-field look: a rounded, filled frame whose border takes the theme's accent while the
// field has keyboard focus; no platform bezel or focus ring.
struct BWFieldStyle {
    static BramwickUICore::CSSFont css() { return {12.5, QFont::Normal, 1.5}; }
    static constexpr qreal horizontalPadding = 10;
    static constexpr qreal verticalPadding = 6;
    static constexpr qreal radius = 9;
    static constexpr double focusedBorderOpacity = 0.7;
    // The padding between the frame and the text, as layout margins.
    static QMargins margins()
    {
        return {int(horizontalPadding), int(verticalPadding), int(horizontalPadding), int(verticalPadding)};
    }

    // A plain, frameless field in the kit's font and colours.
    static void dress(QLineEdit* field);
    static void paintFrame(QPainter& painter, const QRectF& rect, bool focused, const QWidget* widget);
};

// A text field of the caller dressed in the kit's field look.
class BWField : public QWidget {
    Q_OBJECT

public:
    explicit BWField(QLineEdit* field, QWidget* parent = nullptr);

    bool isFocused() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLineEdit* m_field;
};

} // namespace BramwickUI

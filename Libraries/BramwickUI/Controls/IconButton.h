#pragma once

#include "BramwickUI/ClickableControl.h"
#include "BramwickUI/Resolve.h"

namespace BramwickUI {

// An icon-only plain button: a system symbol in a frame, its label as the accessible name and tooltip.
class IconButton : public ClickableControl {
    Q_OBJECT

public:
    IconButton(const QString& symbol, const QString& label, qreal pointSize, QFont::Weight weight,
               const ColorSource& color, QSize frame, QWidget* parent = nullptr);

    const QString& symbol() const { return m_symbol; }
    QSize sizeHint() const override { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    qreal m_pointSize;
    QFont::Weight m_weight;
    ColorSource m_color;
    QSize m_frame;
};

} // namespace BramwickUI

#pragma once

#include "BramwickUI/ClickableControl.h"

namespace BramwickUI {

// The hit area and accessible button of one entry; the band draws the entry itself, in lane order.
class DayBandPiece : public ClickableControl {
    Q_OBJECT

public:
    DayBandPiece(int index, const QString& label, QWidget* band);
    int index() const { return m_index; }

Q_SIGNALS:
    void hoverChanged(int index, bool hovered);

protected:
    void stateChanged() override;
    void paintEvent(QPaintEvent*) override {}

private:
    int m_index;
    bool m_wasHovered = false;
};

// "‹" or "›": switches the shown day.
class DayBandDayButton : public ClickableControl {
    Q_OBJECT

public:
    DayBandDayButton(const QString& symbol, const QString& label, QWidget* band);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
};

} // namespace BramwickUI

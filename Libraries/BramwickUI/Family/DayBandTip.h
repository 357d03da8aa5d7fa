#pragma once

#include "BramwickUI/Fade.h"

#include <QString>
#include <QWidget>

namespace BramwickUI {

// The hover tip of the day band: one line on a card with a soft shadow, over the band's window so it may
// reach below the band. It takes no clicks and stays out of the accessibility tree.
class DayBandTip : public QWidget {
    Q_OBJECT

public:
    DayBandTip(QWidget* window, AnimationClock& clock);

    // Shows `text` with its top-left corner at `place`, in the window's coordinates.
    void showText(const QString& text, QPoint place);
    void hideText();
    QString text() const { return m_text; }
    bool isShown() const { return m_fade.target(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    Fade m_fade;
};

} // namespace BramwickUI

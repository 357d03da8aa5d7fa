#pragma once

#include "BramwickUI/AnimationClock.h"

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace BramwickUI {

// A symbol that, when it changes, hands over to the new one: the old symbol shrinks and fades out
// while the new one grows into place (the platform's symbol-replace transition). Instant while the
// clock is.
class SymbolCrossFade {
public:
    static constexpr std::chrono::milliseconds duration{250};

    explicit SymbolCrossFade(QWidget* owner, AnimationClock& clock = AnimationClock::shared());

    const QString& symbol() const { return m_symbol; }
    // A different name starts the hand-over; the same name changes nothing.
    void setSymbol(const QString& name);
    bool isRunning() const { return m_animation.isRunning(); }

    // Draws the symbols into the square centred in rect, each in its own weight and colour.
    void paint(QPainter& painter, const QRectF& rect, int fontWeight, const QColor& color) const;

private:
    QWidget* m_owner;
    Animation m_animation;
    QString m_symbol;
    QString m_previous;
};

} // namespace BramwickUI

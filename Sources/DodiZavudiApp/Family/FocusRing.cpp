/*
 * Replaces the application's style with a proxy that skips focus frames and passes other
 * primitives on to the base style.
 */
#include "DodiZavudiApp/Family/FocusRing.h"

#include <QApplication>
#include <QProxyStyle>

namespace DodiZavudiApp {

namespace {

bool disabled = false;

class NoFocusFrameStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_FrameFocusRect)
            return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

} // namespace

void FocusRing::disableEverywhere()
{
    // The exchange sets the flag and returns its old value, so a second call leaves here and does
    // not wrap the proxy in another one.
    if (std::exchange(disabled, true))
        return;
    // The application takes ownership of the style.
    QApplication::setStyle(new NoFocusFrameStyle(QApplication::style()->name()));
}

bool FocusRing::isDisabled() { return disabled; }

} // namespace DodiZavudiApp

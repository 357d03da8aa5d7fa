#include "Platform/WindowDrag.h"

#include <QCoreApplication>
#include <QString>
#include <QWindow>

namespace Platform {

bool WindowDrag::startMove(QWindow* window) { return window && window->startSystemMove(); }

void WindowDrag::toggleZoom(QWindow* window)
{
    if (!window)
        return;
    if (window->windowStates() & Qt::WindowMaximized)
        window->showNormal();
    else
        window->showMaximized();
}

QString MenuTitles::copy()
{
    static const QString title = [] {
        // The text controls' menu carries Qt's translated Copy, with a mnemonic and a shortcut.
        QString text = QCoreApplication::translate("QWidgetTextControl", "&Copy");
        text.remove(QLatin1Char('&'));
        text = text.section(QLatin1Char('\t'), 0, 0).trimmed();
        return text.isEmpty() ? QStringLiteral("Copy") : text;
    }();
    return title;
}

} // namespace Platform

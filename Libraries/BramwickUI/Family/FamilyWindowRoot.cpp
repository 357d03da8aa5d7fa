/*
 * Places one content widget over a background in the surface colour and hands the scheme and the
 * window size to the environment installed on the root. The accessor functions give the hosting
 * top level the same colour through its palette. They run on a scheme change, on show and one
 * event loop turn after construction, because a call made before the native window exists changes
 * nothing.
 */
#include "BramwickUI/Family/FamilyWindowRoot.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Environment.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Window/BramwickWindowRoot.h"

#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>

namespace BramwickUI {

FamilyWindowRoot::FamilyWindowRoot(QWidget* content, std::optional<BramwickTokens::ColorScheme> scheme, QWidget* parent)
    : QWidget(parent), m_content(content)
{
    setObjectName(bramwickWindowSpace);
    m_content->setParent(this);
    setScheme(scheme);
    FamilyWindowAccessor::applyLater(this);
}

void FamilyWindowRoot::setScheme(std::optional<BramwickTokens::ColorScheme> scheme)
{
    m_scheme = scheme;
    // The environment gets the scheme before apply() and the repaint ask for the surface colour.
    Environment::install(this).setColorScheme(scheme);
    FamilyWindowAccessor::apply(this);
    update();
}

void FamilyWindowRoot::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), tokenColor(BramwickTokens::FamilyTokens::surface, this));
}

void FamilyWindowRoot::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // There is no layout, so this is what keeps the content as large as the root.
    m_content->setGeometry(rect());
    Environment::install(this).setWindowSize(QSizeF(event->size()));
}

void FamilyWindowRoot::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FamilyWindowAccessor::apply(this);
}

namespace FamilyWindowAccessor {

int apply(QWidget* widget)
{
    // A widget is in a window once its top level has a native window.
    QWidget* host = widget->window();
    if (!host->windowHandle())
        return 0;
    int writes = 0;
    const QColor surface = tokenColor(BramwickTokens::FamilyTokens::surface, widget);
    if (host->palette().color(QPalette::Window) != surface) {
        QPalette palette = host->palette();
        palette.setColor(QPalette::Window, surface);
        host->setPalette(palette);
        ++writes;
    }
    return writes;
}

void applyLater(QWidget* widget)
{
    // The guarded pointer turns null when the widget is deleted before the timer fires.
    QTimer::singleShot(0, [guard = QPointer<QWidget>(widget)] {
        if (guard)
            apply(guard);
    });
}

} // namespace FamilyWindowAccessor
} // namespace BramwickUI

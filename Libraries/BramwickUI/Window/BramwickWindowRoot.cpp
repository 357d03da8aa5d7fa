/*
 * Stacks a wash and the content at the root's full size and gives the widgets inside a dark scheme
 * and a window size through an Environment. Each resize updates both children and that size
 * together. Showing the root sets the background of the window that holds it.
 */
#include "BramwickUI/Window/BramwickWindowRoot.h"

#include "BramwickUI/Environment.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Window/Wash.h"
#include "BramwickUICore/Colour/BW.h"

#include <QResizeEvent>

namespace BramwickUI {

BramwickWindowRoot::BramwickWindowRoot(QWidget* content, QWidget* parent)
    : QWidget(parent), m_content(content), m_wash(new Wash(this))
{
    // BandBackground finds the root by this name when it works out where a band lies.
    setObjectName(bramwickWindowSpace);
    Environment& environment = Environment::install(this);
    environment.setColorScheme(BramwickTokens::ColorScheme::dark);
    m_content->setParent(this);
    m_wash->lower();
}

void BramwickWindowRoot::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_wash->setGeometry(rect());
    m_content->setGeometry(rect());
    Environment::install(this).setWindowSize(QSizeF(event->size()));
}

void BramwickWindowRoot::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    styleWindow();
}

void BramwickWindowRoot::styleWindow()
{
    QWidget* host = window();
    // Showing again in the same window changes nothing; a root shown in another window styles that
    // one.
    if (host == m_styledWindow)
        return;
    m_styledWindow = host;
    // Title-bar transparency and full-size content have no portable form here; the background does.
    QPalette palette = host->palette();
    palette.setColor(QPalette::Window, resolved(BramwickUICore::BW::pageColor(), this));
    host->setPalette(palette);
}

} // namespace BramwickUI

/*
 * Assembles a settings page: two status bars on top, then a scroll area that takes the remaining
 * height. Sections go into m_form, a layout nested in the scrolled column, so pages only need to
 * call addSection(). The page paints its own surface colour behind all of this.
 */
#include "DodiZavudiApp/Settings/Components/SettingsPage.h"

#include "DodiZavudiApp/Settings/Components/NoticeBar.h"
#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"
#include "DodiZavudiApp/Settings/Components/SharedStoreBar.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Layout/FocusScrollFollower.h"
#include "BramwickUI/Shell/PlainScrollArea.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

namespace DodiZavudiApp {

SettingsPage::SettingsPage(DodiZavudiKit::SettingsStore& store, QWidget* parent)
    : QWidget(parent), m_store(store), m_form(new QVBoxLayout)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(new SharedStoreBar(store));
    stack->addWidget(new NoticeBar(store));
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    m_form->setContentsMargins(0, 0, 0, 0);
    m_form->setSpacing(20);
    column->addLayout(m_form);
    // The stretch sits in the outer column, after m_form, so sections appended later still land
    // above it and stay at the top of a tall window.
    column->addStretch(1);
    m_scroll = BramwickUI::plainScrollArea(form, this);
    BramwickUI::FocusScrollFollower::install(m_scroll);
    stack->addWidget(m_scroll, 1);
}

void SettingsPage::addSection(QWidget* section)
{
    m_form->addWidget(section);
    // Repeated for each section, since the form was empty at construction and had no height to tie
    // to its width.
    followsWidth(m_scroll->widget());
}

// Spontaneous shows come from the window system, for example when a minimised window is restored;
// the scroll position is kept then.
void SettingsPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A page opens at its top, whichever control took the focus.
    if (!event->spontaneous())
        m_scroll->verticalScrollBar()->setValue(0);
}

void SettingsPage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), BramwickUI::tokenColor(BramwickTokens::FamilyTokens::surface, this));
}

} // namespace DodiZavudiApp

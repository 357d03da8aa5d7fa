#include "DodiZavudiApp/SourceSettings/ImportBar.h"

#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Resolve.h"

namespace DodiZavudiApp {

ImportBar::ImportBar(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(false);
    setMaximumHeight(8);
}

void ImportBar::paintEvent(QPaintEvent* event)
{
    // The scheme is only known through the parent chain, so the colours are taken where it is drawn.
    QPalette shown = palette();
    shown.setColor(QPalette::Highlight, BramwickUI::resolved(DodiZavudiUI::FamilyColors::accent(), this));
    shown.setColor(QPalette::Base, BramwickUI::tokenColor(BramwickTokens::FamilyTokens::card2, this));
    shown.setColor(QPalette::Window, BramwickUI::tokenColor(BramwickTokens::FamilyTokens::card2, this));
    if (shown != palette())
        setPalette(shown);
    QProgressBar::paintEvent(event);
}

} // namespace DodiZavudiApp

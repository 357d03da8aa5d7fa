/*
 * Stacks an app header, a list that takes the spare height and, if given, a footer, then paints
 * the sidebar background behind them. The header and the list are created without a parent;
 * attaching their layouts makes them children of the column, so Qt deletes them with it. Later
 * orbit changes go straight to the header.
 */
#include "BramwickUI/Family/FamilySidebarColumn.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/AppHeader.h"
#include "BramwickUI/Family/AppSignet.h"
#include "BramwickUI/Family/FamilyGlass.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Family/FamilySidebarList.h"

#include <QPainter>
#include <QVBoxLayout>

namespace BramwickUI {

FamilySidebarColumn::FamilySidebarColumn(BramwickTokens::FamilyApp app, const QString& name, FamilyOrbitSource* orbit,
                                         QWidget* footer, QWidget* parent)
    : QWidget(parent), m_header(new AppHeader(app, name, std::nullopt, orbit)), m_list(new FamilySidebarList)
{
    AppSignet::hostHalos(this);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    auto* headerBox = new QVBoxLayout;
    headerBox->setContentsMargins(headerInset, 4, headerInset, 0);
    headerBox->addWidget(m_header);
    stack->addLayout(headerBox);
    stack->addWidget(m_list, 1);
    // Without a footer no layout is added, so the list reaches the bottom edge. A given footer
    // becomes a child of the column through the layout.
    if (footer) {
        auto* footerBox = new QVBoxLayout;
        footerBox->setContentsMargins(headerInset, 0, headerInset, 10);
        footerBox->addWidget(footer);
        stack->addLayout(footerBox);
    }
}

void FamilySidebarColumn::setOrbit(FamilyOrbitSource* orbit) { m_header->setOrbit(orbit); }

void FamilySidebarColumn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    FamilyGlass::paint(painter, QRectF(rect()), FamilyGlassKind::sidebar, std::nullopt,
                       tokenColor(BramwickTokens::FamilyTokens::sidebar, this), this);
}

} // namespace BramwickUI

/*
 * Builds a fixed-width column: a header row that stays put and, below it, a scroll area that takes
 * the remaining height. Callers add parts to the scrolled body, which ends in a stretch that must
 * remain its last item. The close button only calls the function given at construction; the panel
 * neither hides nor deletes itself.
 */
#include "BramwickUI/Shell/InspectorPanel.h"

#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Shell/CloseButton.h"
#include "BramwickUI/Shell/PlainScrollArea.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUICore/Colour/BW.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;

InspectorPanel::InspectorPanel(const QString& title, const QString& closeLabel, std::function<void()> onClose,
                               QWidget* parent)
    : QWidget(parent)
{
    setFixedWidth(panelWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* heading = new CSSText(title, {15, QFont::DemiBold, 1.5, 0}, ColorSource(BW::bone()), this);
    heading->setMaxLines(1);
    heading->setHeading(true);
    auto* close = makeCloseButton(closeLabel, this);
    header->addWidget(heading, 1);
    header->addSpacing(8);
    header->addWidget(close);
    column->addLayout(header);
    column->addSpacing(12);

    // Made without a parent because the scroll area takes ownership of it in setWidget().
    auto* body = new QWidget;
    m_content = new QVBoxLayout(body);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(12);
    // Added before any part, this stretch is what keeps the parts together at the top.
    m_content->addStretch();
    column->addWidget(plainScrollArea(body, this), 1);
    connect(close, &ClickableControl::clicked, this, [onClose = std::move(onClose)] {
        // An empty function is allowed and makes closing do nothing.
        if (onClose)
            onClose();
    });
}

void InspectorPanel::addContent(QWidget* part)
{
    // Parts that wrap take the height their width needs: a fixed vertical policy would hold a wrapped
    // text to the height of one line and cut the rest. The stretch below the parts takes the spare room.
    if (part->hasHeightForWidth() && part->sizePolicy().verticalPolicy() == QSizePolicy::Fixed) {
        QSizePolicy policy = part->sizePolicy();
        policy.setVerticalPolicy(QSizePolicy::Preferred);
        part->setSizePolicy(policy);
    }
    // Inserts just before the stretch: with two parts in place the count is 3, so the new one goes
    // in at index 2.
    m_content->insertWidget(m_content->count() - 1, part);
}

void InspectorPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Shape shape = Shape::rounded(BW::cardRadius());
    Painting::fill(painter, shape, QRectF(rect()), resolved(BW::graphite(), this));
    Painting::strokeInside(painter, shape, QRectF(rect()), 1, resolved(BW::line(), this));
}

} // namespace BramwickUI

/*
 * Builds section and page headings. SectionHead nests its content in a column widget under a
 * reading column layout, so the band itself can span the full width and paint the background
 * behind that column. SectionTitle and PageTitle are plain stacks of one-line texts marked as
 * headings.
 */
#include "BramwickUI/Cards/SectionHead.h"

#include "BramwickUI/Layout/ReadingColumnLayout.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUI/Window/Wash.h"
#include "BramwickUICore/Colour/BW.h"

#include <QHBoxLayout>
#include <QPainter>

#include <optional>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;

SectionHead::SectionHead(qreal maxWidth, QWidget* leading, QWidget* toolbar, QWidget* parent) : QWidget(parent)
{
    auto* column = new QWidget(this);
    (new ReadingColumnLayout(maxWidth, this))->addWidget(column);
    auto* row = new QHBoxLayout(column);
    row->setContentsMargins(0, 24, 0, 12);
    row->setSpacing(16);
    // Adding the leading part here, and the toolbar below, makes them children of this band's
    // widgets, which then delete them.
    row->addWidget(leading, 0, Qt::AlignVCenter);
    // The stretch pushes the toolbar to the far end of the column.
    row->addStretch(1);
    auto* group = new QWidget(column);
    auto* tools = new QHBoxLayout(group);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(10);
    tools->addWidget(toolbar);
    row->addWidget(group, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SectionHead::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The background painter receives no rectangle, so the clip is what confines its drawing to
    // the band.
    painter.setClipRect(rect());
    BandBackground::paint(painter, this);
}

SectionTitle::SectionTitle(const QString& text, QWidget* parent)
    : QWidget(parent), m_text(new CSSText(text, {20, QFont::DemiBold, 1.5, -0.02}, BW::bone(), this))
{
    m_text->setMaxLines(1);
    m_text->setHeading(true);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(m_text);
}

PageTitle::PageTitle(const QString& title, std::optional<QString> subtitle, QWidget* parent) : QWidget(parent)
{
    auto* heading = new CSSText(title, {26, QFont::DemiBold, 1.2, -0.03}, BW::bone(), this);
    heading->setMaxLines(1);
    heading->setHeading(true);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(2);
    stack->addWidget(heading);
    // A missing subtitle adds no widget, so no empty line or spacing is left under the heading. A
    // subtitle that is present but empty still gets its line.
    if (subtitle) {
        auto* subtitleText = new CSSText(*subtitle, {13, QFont::Normal, 1.5}, BW::mist(), this);
        subtitleText->setMaxLines(1);
        stack->addWidget(subtitleText);
    }
}

} // namespace BramwickUI

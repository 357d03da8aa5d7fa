/*
 * Lays out the pebble and two differently weighted words in a row, and hands a left press to the
 * window system as a window move. The children are made transparent to the mouse so that a press
 * on a word or the pebble arrives at the header itself.
 */
#include "BramwickUI/Shell/SidebarHeader.h"

#include "BramwickUI/Resolve.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUI/Window/Pebble.h"
#include "BramwickUICore/Colour/BW.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QWindow>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;

SidebarHeader::SidebarHeader(const QString& first, const QString& second, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 44, 12, 14);
    row->setSpacing(8);
    row->addWidget(new Pebble(std::nullopt, this));
    // Spacing for 18-point text divided by its size, which gives -0.03.
    const qreal tracking = -0.54 / 18;
    for (const auto& [word, weight, colour] :
         {std::tuple{first, QFont::DemiBold, BW::bone()}, std::tuple{second, QFont::Medium, BW::mist()}}) {
        auto* text = new CSSText(word, {18, weight, 1.2, tracking}, ColorSource(colour), this);
        text->setTruncates(false);
        row->addWidget(text);
    }
    row->addStretch();
    setAccessibleName(first + QLatin1Char(' ') + second);
    // Runs after the row is filled; a child added later would keep its own presses.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SidebarHeader::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The handle is null until the window has a native counterpart, and then the press does
    // nothing.
    if (QWindow* handle = window()->windowHandle())
        handle->startSystemMove();
}

} // namespace BramwickUI

/*
 * Small status and help widgets of the dashboard, with helpers that attach speech, a copy menu or
 * a tooltip to any widget. The painted widgets look up the palette each time they paint and keep
 * no colours as members, so a repaint is enough to follow a palette change. Status speech keeps
 * its memory on the widget itself, as a dynamic property, and leaves the decision to a rule that
 * has no state.
 */
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/Text/CachedText.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "Platform/Announcer.h"
#include "Platform/Pasteboard.h"
#include "Platform/SymbolImages.h"
#include "Platform/WindowDrag.h"

#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace DodiZavudiUI {

using BramwickUI::Shape;
using BramwickUI::Painting::fill;
using BramwickUI::Painting::strokeInside;

LineIcon::LineIcon(QString systemName, DashboardText::Role color, QWidget* parent)
    : QWidget(parent), m_name(std::move(systemName)), m_color(color)
{
    setFixedSize(BramwickUI::wholePoints(LineIconStyle::side), BramwickUI::wholePoints(LineIconStyle::side));
}

void LineIcon::setSystemName(const QString& systemName)
{
    if (systemName == m_name)
        return;
    m_name = systemName;
    update();
}

void LineIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Leaves (14 - 12) / 2 = 1 point on each side of the glyph.
    constexpr qreal inset = (LineIconStyle::side - LineIconStyle::glyph) / 2;
    Platform::SymbolImages::paint(painter, QRectF(inset, inset, LineIconStyle::glyph, LineIconStyle::glyph), m_name,
                                  QFont::Light, paletteOf(this).*m_color);
}

void LineIcon::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The callback only has to ask for a repaint, because paintEvent reads the colour afresh.
    watchPalette(this, m_watch, [this] { update(); });
}

InfoCircle::InfoCircle(bool open, QWidget* parent) : QWidget(parent), m_open(open)
{
    setFixedSize(BramwickUI::wholePoints(InfoCircleStyle::side), BramwickUI::wholePoints(InfoCircleStyle::side));
}

void InfoCircle::setOpen(bool open)
{
    m_open = open;
    update();
}

void InfoCircle::paintEvent(QPaintEvent*)
{
    const DashboardPalette palette = paletteOf(this);
    // Opening changes both colours: the glyph goes from muted to text, and the ring's ink from
    // 0.16 to 0.28.
    const QColor glyph = m_open ? palette.text : palette.muted;
    const QColor border = palette.ink(m_open ? InfoCircleStyle::openBorderOpacity : InfoCircleStyle::borderOpacity);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Its outline costs far more to draw than its pixels to copy.
    m_pixels.draw(painter, QRectF(rect()), BramwickUI::KeptPixels::look({glyph, border}, size()), [&](QPainter& drawn) {
        drawn.setFont(BramwickUICore::systemFont(InfoCircleStyle::glyphSize, QFont::Normal));
        drawn.setPen(glyph);
        BramwickUI::CachedText::draw(drawn, rect(), Qt::AlignCenter, QStringLiteral("i"));
        strokeInside(drawn, Shape::circle(), QRectF(rect()), InfoCircleStyle::borderWidth, border);
    });
}

InfoPopupBox::InfoPopupBox(const DodiZavudiKit::DashboardKPI::Help& help, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    using Style = InfoPopupBoxStyle;
    layout->setContentsMargins(BramwickUI::wholePoints(Style::padding));
    // The two gaps differ, 5 below the title and 7 above the source, so they are margins of those
    // texts and the layout adds none of its own.
    layout->setSpacing(0);
    auto* title = new DashboardText(help.title, Style::titleSize, QFont::Bold, &DashboardPalette::text);
    title->setContentsMargins(0, 0, 0, BramwickUI::wholePoints(Style::titleGap));
    auto* body = new DashboardText(help.body, Style::bodySize, QFont::Normal, &DashboardPalette::text);
    auto* source = new DashboardText(help.source, Style::sourceSize, QFont::Normal, &DashboardPalette::muted);
    source->setContentsMargins(0, BramwickUI::wholePoints(Style::sourceGap), 0, 0);
    layout->addWidget(title);
    layout->addWidget(body);
    layout->addWidget(source);
    setAccessibleName(help.title);
}

void InfoPopupBox::paintEvent(QPaintEvent*)
{
    const DashboardPalette palette = paletteOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Shape shape = Shape::rounded(InfoPopupBoxStyle::radius);
    fill(painter, shape, QRectF(rect()), palette.panel);
    // Drawn after the fill, which would otherwise cover the border.
    strokeInside(painter, shape, QRectF(rect()), InfoPopupBoxStyle::borderWidth,
                 palette.ink(InfoPopupBoxStyle::borderOpacity));
}

BusySpinner::BusySpinner(QWidget* parent)
    : BramwickUI::BusySpinnerView(
          BusySpinnerStyle::side, look(),
          [](const QWidget* spinner) -> Colours {
              const DashboardPalette palette = paletteOf(spinner);
              return {palette.text, palette.ink(BusySpinnerStyle::trackInk)};
          },
          parent)
{
    setAccessibleName(QString());
}

BramwickUI::BusySpinner::Look BusySpinner::look()
{
    // A 2 pt line with butt caps, inside a padding of 1; the arc starts 135 degrees before three o'clock.
    return {.turn = std::chrono::milliseconds(700),
            .lineWidth = 2,
            .inset = 2,
            .cap = Qt::FlatCap,
            .restAngle = -135,
            .trackOpacity = 0.16};
}

// No recorded text and a recorded empty text are different cases. After an empty text was seen,
// "Saved" is spoken even when not armed, because it counts as a change; as the very first text it
// needs arming.
bool StatusAnnouncementRule::announces(const std::optional<QString>& seen, const QString& text, bool armed)
{
    if (text.isEmpty())
        return false;
    if (!seen)
        return armed;
    return *seen != text;
}

void announcesStatus(QWidget* widget, const QString& text)
{
    static const char* const seenProperty = "dashboardAnnouncedStatus";
    const QVariant recorded = widget->property(seenProperty);
    const std::optional<QString> seen = recorded.isValid() ? std::optional(recorded.toString()) : std::nullopt;
    const bool armed = Environment::of(widget).value(DashboardKeys::announcementsArmed);
    if (StatusAnnouncementRule::announces(seen, text, armed))
        Platform::Announcer::shared().announce(text);
    // Recorded even when nothing was spoken. A text first seen before arming therefore stays
    // silent later, and a text that is cleared and then set again is spoken again.
    widget->setProperty(seenProperty, text);
}

// The parent owns the menu, and the caller shows it. The action copies the text as it was when the
// menu was made.
QMenu* copyMenu(QWidget* parent, const QString& text)
{
    auto* menu = new QMenu(parent);
    QAction* copy = menu->addAction(Platform::MenuTitles::copy());
    QObject::connect(copy, &QAction::triggered, menu, [text] { Platform::Pasteboard::general().setText(text); });
    return menu;
}

// The text is captured here, so later changes to what the widget shows do not reach the menu. Call
// it once per widget: each call adds another connection, and a request would then open a menu for
// each.
void copyContextMenu(QWidget* widget, const QString& text, const DodiZavudiKit::DashboardStore&)
{
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, widget, [widget, text](const QPoint& at) {
        QMenu* menu = copyMenu(widget, text);
        // popup returns at once, so the menu must outlive this handler. It deletes itself on
        // closing; otherwise each request would leave one more menu under the widget.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The signal gives the position in the widget's coordinates, while popup expects global
        // ones.
        menu->popup(widget->mapToGlobal(at));
    });
}

void optionalHelp(QWidget* widget, const std::optional<QString>& text) { widget->setToolTip(text.value_or(QString())); }

} // namespace DodiZavudiUI

#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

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

LineIcon::LineIcon(QString systemName, QColor color, QWidget* parent)
    : QWidget(parent), m_name(std::move(systemName)), m_color(std::move(color))
{
    setFixedSize(14, 14);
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
    Platform::SymbolImages::paint(painter, QRectF(1, 1, 12, 12), m_name, QFont::Light, m_color);
}

InfoCircle::InfoCircle(bool open, QWidget* parent) : QWidget(parent), m_open(open) { setFixedSize(16, 16); }

void InfoCircle::setOpen(bool open)
{
    m_open = open;
    update();
}

void InfoCircle::paintEvent(QPaintEvent*)
{
    const DashboardPalette palette = paletteOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(BramwickUICore::systemFont(14, QFont::Normal));
    painter.setPen(m_open ? palette.text : palette.muted);
    BramwickUI::CachedText::draw(painter, rect(), Qt::AlignCenter, QStringLiteral("i"));
    strokeInside(painter, Shape::circle(), QRectF(rect()), 1, palette.ink(m_open ? 0.28 : 0.16));
}

InfoPopupBox::InfoPopupBox(const DodiZavudiKit::DashboardKPI::Help& help, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 11);
    layout->setSpacing(0);
    auto* title = new DashboardText(help.title, 12.8, QFont::Bold, &DashboardPalette::text);
    title->setContentsMargins(0, 0, 0, 5);
    auto* body = new DashboardText(help.body, 12.16, QFont::Normal, &DashboardPalette::text);
    auto* source = new DashboardText(help.source, 10.88, QFont::Normal, &DashboardPalette::muted);
    source->setContentsMargins(0, 7, 0, 0);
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
    fill(painter, Shape::rounded(10), QRectF(rect()), palette.panel);
    strokeInside(painter, Shape::rounded(10), QRectF(rect()), 1, palette.ink(0.1));
}

BusySpinner::BusySpinner(QWidget* parent)
    : BramwickUI::BusySpinnerView(
          13.6, look(),
          [](const QWidget* spinner) -> Colours {
              const DashboardPalette palette = paletteOf(spinner);
              return {palette.text, palette.ink(0.16)};
          },
          parent)
{
    setAccessibleName(QString());
}

BramwickUI::BusySpinner::Look BusySpinner::look()
{
    // A 2 pt line with butt caps, inside a padding of 1; the arc starts 135 degrees before three o'clock.
    return {std::chrono::milliseconds(700), 2, 2, Qt::FlatCap, -135, 0.16};
}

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
    widget->setProperty(seenProperty, text);
}

QMenu* copyMenu(QWidget* parent, const QString& text)
{
    auto* menu = new QMenu(parent);
    QAction* copy = menu->addAction(Platform::MenuTitles::copy());
    QObject::connect(copy, &QAction::triggered, menu, [text] { Platform::Pasteboard::general().setText(text); });
    return menu;
}

void copyContextMenu(QWidget* widget, const QString& text, const DodiZavudiKit::DashboardStore&)
{
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, widget, [widget, text](const QPoint& at) {
        QMenu* menu = copyMenu(widget, text);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(widget->mapToGlobal(at));
    });
}

void optionalHelp(QWidget* widget, const std::optional<QString>& text) { widget->setToolTip(text.value_or(QString())); }

} // namespace DodiZavudiUI

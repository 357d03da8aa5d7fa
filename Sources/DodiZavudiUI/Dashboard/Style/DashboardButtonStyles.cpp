#include "DodiZavudiUI/Dashboard/Style/DashboardButtonStyles.h"

#include "BramwickUI/Text/CachedText.h"

#include "BramwickUICore/Text/CSSFont.h"
#include "Platform/SymbolImages.h"

#include <QFontMetricsF>
#include <QPainter>

namespace DodiZavudiUI {

namespace {

template <class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};

using BramwickUICore::systemFont;

QMarginsF padding(const ButtonStyle& style)
{
    return std::visit(Overloaded{
                          [](const OutlineButtonStyle& s) { return s.padding; },
                          [](const CapsuleButtonStyle& s) { return s.padding; },
                          [](const DialogButtonStyle& s) { return s.padding; },
                          [](const SmallBorderedButtonStyle& s) { return s.padding; },
                          [](const IconButtonStyle&) { return QMarginsF(); },
                          [](const LinkTextButtonStyle&) { return QMarginsF(); },
                          [](const PlainButtonStyle&) { return QMarginsF(); },
                      },
                      style);
}

bool outlineHot(const OutlineButtonStyle&, const ButtonState& state)
{
    return state.pressed || (state.hovered && state.enabled);
}

QSizeF leadSize(const ButtonLabel& label)
{
    if (!label.lead)
        return {};
    const QFontMetricsF metrics(label.lead->font);
    return QSizeF(BramwickUI::CachedText::advance(label.lead->font, label.lead->glyph) + label.lead->spacing,
                  metrics.height());
}

QSizeF labelSize(const QFont& styleFont, const ButtonLabel& label)
{
    const QFont font = label.font.value_or(styleFont);
    const QFontMetricsF metrics(font);
    if (!label.symbol.isEmpty())
        return QSizeF(font.pointSizeF(), metrics.height());
    const QSizeF lead = leadSize(label);
    return QSizeF(lead.width() + BramwickUI::CachedText::advance(font, label.text),
                  std::max(lead.height(), metrics.height()));
}

void paintText(QPainter& painter, const QRectF& rect, const QFont& font, const ButtonLabel& label)
{
    if (!label.lead) {
        painter.setFont(font);
        BramwickUI::CachedText::draw(painter, rect, Qt::AlignCenter | Qt::TextSingleLine, label.text);
        return;
    }
    // Lead and text centred together, each centred vertically in its own font.
    const double leadWidth = leadSize(label).width();
    const double textWidth = BramwickUI::CachedText::advance(font, label.text);
    const double left = rect.center().x() - (leadWidth + textWidth) / 2;
    painter.setFont(label.lead->font);
    BramwickUI::CachedText::draw(painter, QRectF(left, rect.top(), leadWidth - label.lead->spacing, rect.height()),
                                 Qt::AlignCenter | Qt::TextSingleLine, label.lead->glyph);
    painter.setFont(font);
    BramwickUI::CachedText::draw(painter, QRectF(left + leadWidth, rect.top(), textWidth, rect.height()),
                                 Qt::AlignCenter | Qt::TextSingleLine, label.text);
}

} // namespace

QFont ButtonLook::font(const ButtonStyle& style)
{
    QFont result =
        std::visit(Overloaded{
                       [](const OutlineButtonStyle& s) {
                           return systemFont(s.fontSize, s.kind == OutlineButtonStyle::Kind::primary ? QFont::Medium
                                                                                                     : QFont::Normal);
                       },
                       [](const CapsuleButtonStyle& s) { return systemFont(s.fontSize, QFont::Normal); },
                       [](const DialogButtonStyle& s) {
                           return systemFont(s.fontSize, s.primary ? QFont::DemiBold : QFont::Normal);
                       },
                       [](const SmallBorderedButtonStyle& s) { return systemFont(s.fontSize, QFont::Normal); },
                       [](const IconButtonStyle& s) { return systemFont(s.glyphSize, QFont::Normal); },
                       [](const LinkTextButtonStyle& s) { return systemFont(s.fontSize, QFont::Normal); },
                       [](const PlainButtonStyle& s) { return systemFont(s.size, QFont::Normal); },
                   },
                   style);
    if (std::holds_alternative<LinkTextButtonStyle>(style))
        result.setUnderline(true);
    return result;
}

Shape ButtonLook::shape(const ButtonStyle& style)
{
    return std::visit(Overloaded{
                          [](const OutlineButtonStyle& s) { return Shape::rounded(s.radius); },
                          [](const CapsuleButtonStyle&) { return Shape::capsule(); },
                          [](const DialogButtonStyle&) { return Shape::capsule(); },
                          [](const SmallBorderedButtonStyle& s) { return Shape::rounded(s.radius); },
                          [](const IconButtonStyle&) { return IconButtonStyle::shape(); },
                          [](const LinkTextButtonStyle&) { return Shape::rectangle(); },
                          [](const PlainButtonStyle&) { return Shape::rectangle(); },
                      },
                      style);
}

QSizeF ButtonLook::size(const ButtonStyle& style, const ButtonLabel& label)
{
    if (std::holds_alternative<IconButtonStyle>(style))
        return QSizeF(IconButtonStyle::side, IconButtonStyle::side);
    const QMarginsF pad = padding(style);
    const QSizeF inner = labelSize(font(style), label);
    return QSizeF(inner.width() + pad.left() + pad.right(), inner.height() + pad.top() + pad.bottom());
}

QColor ButtonLook::textColor(const ButtonStyle& style, const ButtonState& state, const DashboardPalette& p)
{
    return std::visit(Overloaded{
                          [&](const OutlineButtonStyle& s) {
                              if (s.kind != OutlineButtonStyle::Kind::quiet)
                                  return p.text;
                              return (state.hovered || state.pressed) && state.enabled ? p.text : p.muted;
                          },
                          [&](const CapsuleButtonStyle& s) { return s.active ? p.text : p.muted; },
                          [&](const DialogButtonStyle& s) { return s.primary ? p.panel : p.text; },
                          [&](const SmallBorderedButtonStyle& s) { return s.prominent ? QColor(Qt::white) : p.text; },
                          [&](const IconButtonStyle& s) { return s.highlighted ? p.text : p.muted; },
                          [&](const LinkTextButtonStyle& s) { return p.*s.color; },
                          [&](const PlainButtonStyle& s) { return p.*s.color; },
                      },
                      style);
}

QColor ButtonLook::fill(const ButtonStyle& style, const ButtonState& state, const DashboardPalette& p)
{
    return std::visit(Overloaded{
                          [&](const OutlineButtonStyle& s) {
                              const bool hot = outlineHot(s, state);
                              switch (s.kind) {
                              case OutlineButtonStyle::Kind::normal:
                                  return p.ink(hot ? s.normalHotFill : s.normalFill);
                              case OutlineButtonStyle::Kind::primary:
                                  return p.ink(hot ? s.primaryHotFill : s.primaryFill);
                              case OutlineButtonStyle::Kind::quiet:
                                  return (state.hovered || state.pressed) && state.enabled ? p.ink(s.quietHotFill)
                                                                                           : QColor(Qt::transparent);
                              }
                              return QColor(Qt::transparent);
                          },
                          [&](const CapsuleButtonStyle& s) { return s.active ? p.card2 : QColor(Qt::transparent); },
                          [&](const DialogButtonStyle& s) { return s.primary ? p.text : p.card2; },
                          [&](const SmallBorderedButtonStyle& s) {
                              if (s.prominent)
                                  return state.pressed ? p.accent.darker(s.pressedDarker) : p.accent;
                              return p.ink(state.pressed ? s.pressedFill : s.fill);
                          },
                          [&](const IconButtonStyle& s) { return s.highlighted ? p.hover : QColor(Qt::transparent); },
                          [&](const LinkTextButtonStyle&) { return QColor(Qt::transparent); },
                          [&](const PlainButtonStyle&) { return QColor(Qt::transparent); },
                      },
                      style);
}

double ButtonLook::opacity(const ButtonStyle& style, const ButtonState& state)
{
    return std::visit(Overloaded{
                          [&](const OutlineButtonStyle& s) {
                              return !state.enabled && s.kind != OutlineButtonStyle::Kind::normal ? s.disabledOpacity
                                                                                                  : 1.0;
                          },
                          [&](const CapsuleButtonStyle&) { return 1.0; },
                          [&](const DialogButtonStyle& s) { return state.enabled ? 1.0 : s.disabledOpacity; },
                          [&](const SmallBorderedButtonStyle& s) { return state.enabled ? 1.0 : s.disabledOpacity; },
                          [&](const IconButtonStyle&) { return 1.0; },
                          [&](const LinkTextButtonStyle& s) { return state.pressed ? s.pressedOpacity : 1.0; },
                          [&](const PlainButtonStyle&) { return 1.0; },
                      },
                      style);
}

void ButtonLook::paint(QPainter& painter, const ButtonStyle& style, const QRectF& rect, const ButtonLabel& label,
                       const ButtonState& state, const DashboardPalette& palette)
{
    painter.save();
    painter.setOpacity(painter.opacity() * opacity(style, state));
    const Shape outline = shape(style);
    BramwickUI::Painting::fill(painter, outline, rect, fill(style, state, palette));
    if (const auto* outlined = std::get_if<OutlineButtonStyle>(&style)) {
        BramwickUI::Painting::strokeInside(painter, outline, rect, OutlineButtonStyle::borderWidth,
                                           palette.ink(OutlineButtonStyle::borders[int(outlined->kind)]));
    }
    const QColor color = textColor(style, state, palette);
    const QFont labelFont = font(style);
    if (!label.symbol.isEmpty()) {
        const double side = labelFont.pointSizeF();
        Platform::SymbolImages::paint(painter, QRectF(rect.center() - QPointF(side / 2, side / 2), QSizeF(side, side)),
                                      label.symbol, labelFont.weight(), color);
    } else {
        painter.setPen(color);
        paintText(painter, rect, label.font.value_or(labelFont), label);
    }
    painter.restore();
}

} // namespace DodiZavudiUI

/*
 * Provides the clickable surface shared by two kinds of choice tile, and the tiles themselves.
 * ChoiceSurface holds the active flag and paints fill and border from it; setActive stores the
 * flag, lets the subclass react through activeChanged and then asks for a repaint. ChoiceTile
 * reads the flag whenever it paints, whereas PreviewChoiceTile has to restyle its title label in
 * the hook. A click does not change the flag here.
 */
#include "BramwickUI/Controls/ChoiceTile.h"

#include "BramwickUI/Controls/SymbolView.h"
#include "BramwickUI/Environment.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUICore/Colour/BW.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;
using S = ChoiceTileStyle;

ChoiceSurface::ChoiceSurface(bool active, QWidget* parent) : ClickableControl(parent), m_active(active)
{
    setPointingHand(true);
    // With the ring turned off, the fill and border painted below do not mark keyboard focus.
    setFocusRingShown(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ChoiceSurface::setActive(bool active)
{
    // Stored before the hook runs, because overrides read the new state through isActive().
    m_active = active;
    activeChanged();
    update();
}

void ChoiceSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const BramwickTheme theme = Environment::of(this).bramwickTheme();
    const Shape shape = Shape::rounded(S::radius);
    // Active wins over hover, so an active tile looks the same with or without the pointer on it.
    const DynamicColor fill = m_active      ? theme.accent.opacity(S::activeFill)
                              : isHovered() ? BW::hoverFill().opacity(S::hoveredFillFactor)
                                            : BW::hoverFill();
    Painting::fill(painter, shape, QRectF(rect()), resolved(fill, this));
    Painting::strokeInside(painter, shape, QRectF(rect()), 1,
                           resolved(m_active ? theme.accent.opacity(S::activeBorder) : BW::line(), this));
}

ChoiceTile::ChoiceTile(const QString& title, std::optional<QString> detail, const QString& systemImage, bool active,
                       QWidget* parent)
    : ChoiceSurface(active, parent)
{
    // Screen readers get both lines as one name, such as "Title, detail"; without a detail there
    // is no trailing comma.
    setAccessibleName(detail ? title + QStringLiteral(", ") + *detail : title);
    // The colour is looked up from isActive() when it is resolved, so this class needs no
    // activeChanged override for its icon.
    auto* icon = new SymbolView(systemImage, 15, QFont::Medium, ColorSource::themed([this](const BramwickTheme& theme) {
                                    return isActive() ? theme.accent : BW::mist();
                                }),
                                this);
    // A fixed column makes titles start at the same x in stacked tiles, however wide their symbols
    // are.
    icon->setFixedWidth(22);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* titleText = new CSSText(title, {13, QFont::DemiBold, 1.3}, BW::bone(), this);
    titleText->setMaxLines(2);
    texts->addWidget(titleText);
    if (detail) {
        auto* detailText = new CSSText(*detail, {11.5, QFont::Normal, 1.5}, BW::dim(), this);
        detailText->setMaxLines(1);
        texts->addWidget(detailText);
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    // The dot is painted; its slot keeps the texts clear of it.
    row->addSpacing(int(S::dot));
    setMinimumHeight(int(S::minimumHeight));
}

void ChoiceTile::paintEvent(QPaintEvent* event)
{
    // The surface goes first, since its fill would otherwise cover the dot.
    ChoiceSurface::paintEvent(event);
    if (!isActive())
        return;
    QPainter painter(this);
    // The 12 repeats the row's right margin, so the dot lands in the slot reserved by the layout.
    // In a tile of 200 by 52 it spans x 181 to 188 and starts at y 22.5.
    const QRectF dot(width() - 12 - S::dot, (height() - S::dot) / 2, S::dot, S::dot);
    Painting::fill(painter, Shape::circle(), dot, resolved(Environment::of(this).bramwickTheme().accent, this));
}

namespace {

// A rounded backdrop that centres the caller's preview and takes it over as a child through the
// layout.
class PreviewWell : public QWidget {
public:
    explicit PreviewWell(QWidget* preview, QWidget* parent) : QWidget(parent)
    {
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(preview, 0, Qt::AlignCenter);
        setMinimumHeight(int(ChoiceTileStyle::previewWellHeight));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Also covers the preview inside, so a click on it reaches the tile instead of being taken
        // by the preview.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        Painting::fill(painter, Shape::rounded(8), QRectF(rect()), resolved(BW::fieldFill(), this));
    }
};

// Shared by the constructor and activeChanged so that both give the title the same weight.
CSSFont previewTitle(bool active) { return {12, active ? QFont::DemiBold : QFont::Normal, 1.5}; }

} // namespace

// The title is styled in the initialiser because the base constructor only stores the flag and
// does not call activeChanged.
PreviewChoiceTile::PreviewChoiceTile(const QString& title, bool active, QWidget* preview, QWidget* parent)
    : ChoiceSurface(active, parent),
      m_title(new CSSText(title, previewTitle(active), active ? BW::bone() : BW::mist(), this))
{
    setAccessibleName(title);
    m_title->setMaxLines(1);
    m_title->setAlignment(Qt::AlignHCenter);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(6, 6, 6, 6);
    stack->setSpacing(6);
    stack->addWidget(new PreviewWell(preview, this));
    stack->addWidget(m_title);
}

void PreviewChoiceTile::activeChanged()
{
    // The weight may change the title's width, but not the choice of colours, which has to match
    // the constructor's.
    m_title->setCSS(previewTitle(isActive()));
    m_title->setColor(isActive() ? BW::bone() : BW::mist());
}

} // namespace BramwickUI

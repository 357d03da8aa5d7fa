/*
 * Builds and paints a clickable row that hands its address to the environment's openURL action.
 * The logo and title are child widgets, while the top line and the arrow are drawn in paintEvent.
 * A change of state recolours the title and repaints, and paintEvent picks the arrow's colour by
 * the same isHot() test, so the two match.
 */
#include "BramwickUI/Shell/SiteFooter.h"

#include "BramwickUI/Board/PlainToolTip.h"
#include "BramwickUI/Cards/BramwickLogo.h"
#include "BramwickUI/Controls/ExternalLink.h"
#include "BramwickUI/Environment.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUICore/Colour/BW.h"
#include "Platform/SymbolImages.h"

#include <QHBoxLayout>
#include <QPainter>

namespace BramwickUI {

namespace BW = BramwickUICore::BW;

namespace {
// Outside the button, then inside it.
constexpr QMargins outer(8, 10, 8, 10);
constexpr QMargins inner(10, 8, 10, 8);
constexpr qreal arrowSize = 10;
} // namespace

SiteFooter::SiteFooter(const QString& title, const QUrl& url, QWidget* parent) : ClickableControl(parent), m_url(url)
{
    setPointingHand(true);
    setFocusRingShown(false);
    setAccessibleName(title);
    setToolTip(plainToolTip(url.toString(QUrl::FullyEncoded)));
    auto* row = new QHBoxLayout(this);
    // The margins add up to 18 on each side: 8 + 10 across, 10 + 8 down.
    row->setContentsMargins(outer + inner);
    row->setSpacing(8);
    auto* logo = new BramwickLogo(this);
    logo->setFixedSize(18, 18);
    m_title = new CSSText(title, {12.5, QFont::Normal, 1.5, 0}, ColorSource(BW::mist()), this);
    m_title->setMaxLines(1);
    row->addWidget(logo);
    row->addWidget(m_title, 1);
    // The arrow is painted and no widget, so its room is kept free here.
    row->addSpacing(int(arrowSize));
    // Must follow the creation of the children: a press on one of them then falls to the control
    // itself.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &ClickableControl::clicked, this, [this] {
        if (ExternalLink::opens(m_url))
            Environment::of(this).value(EnvironmentKeys::openURL)(m_url);
    });
}

QPainterPath SiteFooter::hitShape() const
{
    // Leaves out the outer margin: in a row 214 wide the shape runs from x 8 to 206.
    QPainterPath path;
    path.addRect(QRectF(rect().marginsRemoved(outer)));
    return path;
}

void SiteFooter::stateChanged()
{
    m_title->setColor(isHot() ? ColorSource::themed([](const BramwickTheme& theme) { return theme.accent; })
                              : ColorSource(BW::mist()));
    update();
}

void SiteFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRectF(0, 0, width(), 1), resolved(BW::line(), this));
    const QColor color =
        isHot() ? resolved(Environment::of(this).bramwickTheme().accent, this) : resolved(BW::mist(), this);
    // At 214 wide the label ends at 196, so the arrow spans 186 to 196.
    const QRectF label = QRectF(rect().marginsRemoved(outer + inner));
    Platform::SymbolImages::paint(
        painter, QRectF(label.right() - arrowSize, label.center().y() - arrowSize / 2, arrowSize, arrowSize),
        QStringLiteral("arrow.up.right"), QFont::DemiBold, color);
}

} // namespace BramwickUI

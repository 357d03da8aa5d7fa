/*
 * Builds a KPI tile whose texts are set once, at construction, while its active look follows the
 * store. A click asks the store to focus the KPI; the store's focusedKPIChanged then runs
 * refreshActive, which shows or hides the ring and repaints. The tile keeps no active flag: ring,
 * icon colour and fill each go back to isActive, so they agree. The ring and the info button lie
 * outside the layout, so resizeEvent places and stacks them.
 */
#include "DodiZavudiUI/Dashboard/KPI/KPICard.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/Painting.h"
#include "DodiZavudiUI/Dashboard/Brand/PhoneStyle.h"
#include "DodiZavudiUI/Dashboard/KPI/ActiveRing.h"
#include "DodiZavudiUI/Dashboard/KPI/KPIIcon.h"
#include "DodiZavudiUI/Dashboard/KPI/KPIInfoButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

#include <QPainter>
#include <QVBoxLayout>

namespace DodiZavudiUI {

using DodiZavudiKit::DashboardKPI;
using DodiZavudiKit::DashboardStore;

namespace {

using Style = KPICardStyle;

DashboardText* wrapping(const QString& text, double size, QFont::Weight weight, DashboardText::Role role)
{
    auto* label = new DashboardText(text, size, weight, role);
    label->setWordWrap(true);
    return label;
}

} // namespace

KPICard::KPICard(DashboardStore& store, DashboardKPI kpi, QWidget* parent)
    : DashboardControl(parent), m_store(store), m_kpi(std::move(kpi))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(BramwickUI::wholePoints(Style::padding));
    layout->setSpacing(0);
    m_icon = new KPIIcon(DodiZavudiKit::KPIIconPaths::kind(m_kpi.id));
    // The icon asks for its colour whenever it paints, so a change of the active state needs no
    // further call here.
    m_icon->setColour([this] { return isActive() ? tone(m_kpi.group) : paletteOf(this).muted; });
    layout->addWidget(m_icon, 0, Qt::AlignLeft);
    layout->addSpacing(BramwickUI::wholePoints(Style::iconGap));
    layout->addWidget(wrapping(m_kpi.label, Style::labelSize, QFont::Normal, &DashboardPalette::muted));
    layout->addSpacing(BramwickUI::wholePoints(Style::labelGap));
    DashboardText* value = wrapping(m_kpi.value, Style::valueSize, QFont::Bold, &DashboardPalette::text);
    // The letter spacing is not among the arguments of wrapping, so it is changed on a copy of the
    // label's font and set back.
    QFont valueFont = value->font();
    valueFont.setLetterSpacing(QFont::AbsoluteSpacing, Style::valueTracking);
    value->setFont(valueFont);
    layout->addWidget(value);
    // Without a trend neither the gap nor the line is added, so the tile keeps no blank space for
    // it.
    if (const std::optional<QString> trend = m_kpi.trendText()) {
        layout->addSpacing(BramwickUI::wholePoints(Style::trendGap));
        layout->addWidget(wrapping(*trend, Style::trendSize, QFont::Normal, &DashboardPalette::muted));
    }
    // Takes up spare height, so the content stays at the top when the tile is made taller than it
    // needs.
    layout->addStretch(1);
    // Lets clicks on the icon and texts reach the tile. This has to come before the info button is
    // created, or that button would stop receiving clicks too.
    for (QWidget* child : findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);

    const QString id = m_kpi.id;
    // The store is held by reference, here and in m_store, so it must outlive the tile.
    setAction([&store, id] { store.focusKPI(id); });
    setFocusRing(
        DashboardFocusRing{Shape::rounded(Style::radius), DashboardFocusRingStyle::cursor, [this] { trigger(); }, {}});
    setPointingHand(m_kpi.targetSection.has_value());
    setToolTip(m_store.kpiHint(m_kpi).value_or(QString()));
    // A missing trend leaves a space at the end, which trimmed removes: "Steps 8000 " is read as
    // "Steps 8000".
    setAccessibleName(
        QStringList{m_kpi.label, m_kpi.value, m_kpi.trendText().value_or(QString())}.join(u' ').trimmed());
    copyContextMenu(this, m_kpi.copyText(), m_store);

    // The ring has to exist before refreshActive below, which uses it unchecked.
    m_ring = new ActiveRing(tone(m_kpi.group), this);
    if (m_kpi.help)
        m_info = kpiInfoButton(*m_kpi.help, m_store, this);
    connect(&m_store, &DashboardStore::focusedKPIChanged, this, &KPICard::refreshActive);
    // Sets the first state, since the signal reports only later changes.
    refreshActive();
}

bool KPICard::isActive() const { return m_store.isKPIFocused(m_kpi); }

void KPICard::refreshActive()
{
    const bool active = isActive();
    m_ring->setVisible(active);
    setAccessibleSelected(active);
    update();
}

QSize KPICard::sizeHint() const { return layout()->totalSizeHint(); }

// The wrapped texts need more lines as the width shrinks, so the height comes from the layout for
// the given width.
int KPICard::heightForWidth(int width) const { return layout()->totalHeightForWidth(width); }

QSizeF KPICard::visualSize() const { return QSizeF(sizeHint()); }

void KPICard::paintControl(QPainter& painter, const QRectF&)
{
    const DashboardPalette palette = paletteOf(this);
    const bool active = isActive();
    const QColor fill = active ? withOpacity(palette.inkBase, Style::activeInk) : palette.card;
    painter.setRenderHint(QPainter::Antialiasing);
    BramwickUI::Painting::fill(painter, Shape::rounded(Style::radius), QRectF(rect()), fill);
}

// Follows the rounded fill of paintControl, leaving the square corners outside the shape.
QPainterPath KPICard::hitShape() const
{
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), Style::radius, Style::radius);
    return path;
}

void KPICard::showEvent(QShowEvent* event)
{
    DashboardControl::showEvent(event);
    // The phone layout is known only once the tile sits in its host's tree.
    if (m_info)
        m_info->setVisible(!phoneStyleOf(this));
}

void KPICard::resizeEvent(QResizeEvent* event)
{
    DashboardControl::resizeEvent(event);
    m_ring->setGeometry(rect());
    // Raised before the info button, which so ends up on top of the ring.
    m_ring->raise();
    if (m_info) {
        placeInfoButton(m_info, this);
        m_info->raise();
    }
}

} // namespace DodiZavudiUI

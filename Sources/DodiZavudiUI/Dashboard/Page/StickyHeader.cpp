/*
 * Assembles the dashboard's top: a title row that puts the controls beside or below the title,
 * then a stack of lower rows from the demo line to the headline numbers. Content comes in through
 * setView, which keeps the view so that setPage can apply it again for another page. Store signals
 * lead to refresh, which switches the busy line and the messages and dims the numbers. The page
 * may move the lower rows out of the stack, so the height methods count them wherever they are and
 * keepLowerRows brings them back.
 */
#include "DodiZavudiUI/Dashboard/Page/StickyHeader.h"

#include "BramwickUI/AccessibleRole.h"
#include "BramwickUI/Layout/WholePoints.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Components/Dimming.h"
#include "DodiZavudiUI/Dashboard/KPI/KPIStrip.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardBanners.h"
#include "DodiZavudiUI/Dashboard/Page/PageColumn.h"
#include "DodiZavudiUI/Dashboard/Page/StatusLines.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardCard.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/FlowLayout.h"
#include "DodiZavudiUI/Dashboard/Style/WindowDragArea.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingPathBar.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace DodiZavudiUI {

using DodiZavudiKit::DashboardStore;

namespace {

using Style = StickyHeaderStyle;
using BramwickUI::wholePoints;

// Takes the larger value in each direction: a hint of 80 by 20 with a minimum hint of 100 by 10
// gives 100 by 20.
QSize idealSize(const QWidget* w) { return w->sizeHint().expandedTo(w->minimumSizeHint()); }

// The hairline and the soft shadow just below the header, drawn over the cards.
class HeaderShadow : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const DashboardPalette palette = paletteOf(this);
        QPainter painter(this);
        // The hairline fills the first point and the gradient the nine below it, so the widget
        // needs a height of 10 to show the whole shadow.
        painter.fillRect(QRectF(0, 0, width(), Style::hairlineWidth), palette.border);
        QLinearGradient gradient(0, Style::hairlineWidth, 0, Style::hairlineWidth + Style::shadowHeight);
        gradient.setColorAt(0, withOpacity(DashboardPalette::shadowBase(), palette.headShadowOpacity));
        gradient.setColorAt(1, Qt::transparent);
        painter.fillRect(QRectF(0, Style::hairlineWidth, width(), Style::shadowHeight), gradient);
    }
};

} // namespace

DashboardHeaderRow::DashboardHeaderRow(QWidget* titleBlock, DashboardHeaderControls* controls, QWidget* parent)
    : QWidget(parent), m_title(titleBlock), m_controls(controls)
{
    titleBlock->setParent(this);
    controls->setParent(this);
    blocksWindowDrag(controls);
    // The title block takes no clicks, so a drag on it moves the window too.
    titleBlock->setAttribute(Qt::WA_TransparentForMouseEvents);
    new HeaderDragLayer(this);
}

// A title 200 wide and controls 300 wide need 200 + 13.6 + 300 = 513.6, so they share a row at 514
// and wrap at 513.
bool DashboardHeaderRow::wideAt(int width) const
{
    return idealSize(m_title).width() + Style::titleGap + idealSize(m_controls).width() <= width;
}

QSize DashboardHeaderRow::sizeHint() const
{
    const int width = int(idealSize(m_title).width() + Style::titleGap + idealSize(m_controls).width());
    return QSize(width, heightForWidth(width));
}

// Has to follow the same rules as layOut, or the controls would be cut off or leave a gap.
// Wrapped, a title 40 high and controls 30 high give 40 + 13.6 + 30 = 83.6, cut to 83; layOut puts
// the controls at 53, so they end at 83 too.
int DashboardHeaderRow::heightForWidth(int width) const
{
    const int title = idealSize(m_title).height();
    if (wideAt(width))
        return std::max(title, m_controls->heightForWidth(idealSize(m_controls).width()));
    return int(title + Style::titleGap + m_controls->heightForWidth(width));
}

bool DashboardHeaderRow::event(QEvent* event)
{
    // The row has no QLayout, so it must answer its children's size changes itself: updateGeometry
    // passes the new size on to the parent, and layOut places the children even if the row's own
    // size stays the same.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        layOut();
    } else if (event->type() == QEvent::Resize) {
        layOut();
    }
    return QWidget::event(event);
}

void DashboardHeaderRow::layOut()
{
    const QSize title = idealSize(m_title);
    if (wideAt(width())) {
        // One row, bottom-aligned: the title at the leading edge, the controls at the trailing edge.
        const int controlsWidth = idealSize(m_controls).width();
        const int controlsHeight = m_controls->heightForWidth(controlsWidth);
        // With a title 40 high and controls 30 high the row is 40 high, the title starts at 0 and
        // the controls at 10, so both end on the same line.
        const int rowHeight = std::max(title.height(), controlsHeight);
        m_title->setGeometry(0, rowHeight - title.height(), title.width(), title.height());
        m_controls->setGeometry(width() - controlsWidth, rowHeight - controlsHeight, controlsWidth, controlsHeight);
        return;
    }
    m_title->setGeometry(0, 0, std::min(title.width(), width()), title.height());
    m_controls->setGeometry(0, int(title.height() + Style::titleGap), width(), m_controls->heightForWidth(width()));
}

StickyHeader::StickyHeader(DashboardStore& store, StickyHeaderOptions options, QWidget* parent)
    : QWidget(parent), m_store(store), m_options(std::move(options))
{
    auto* stackHolder = new QWidget;
    m_stack = new QVBoxLayout(stackHolder);
    m_stack->setSpacing(wholePoints(Style::rowSpacing));

    m_titleBlock = new QWidget;
    auto* titleLayout = new QVBoxLayout(m_titleBlock);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(wholePoints(Style::subtitleGap));
    m_title = new DashboardText(QString(), Style::titleSize, QFont::DemiBold, &DashboardPalette::text);
    m_title->setWordWrap(false);
    // font() returns a copy, so the spacing takes effect only once the font is set again.
    QFont titleFont = m_title->font();
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, Style::titleLetterSpacing);
    m_title->setFont(titleFont);
    BramwickUI::setAccessibleRole(m_title, QAccessible::Heading);
    m_subtitle = new DashboardText(QString(), Style::subtitleSize, QFont::Normal, &DashboardPalette::muted);
    m_subtitle->setWordWrap(false);
    titleLayout->addWidget(m_title);
    titleLayout->addWidget(m_subtitle);
    m_controls = new DashboardHeaderControls(store, m_options.showSettings, m_options.openCompare);
    m_stack->addWidget(new DashboardHeaderRow(m_titleBlock, m_controls));
    // Comes after the header row is made, because the row's constructor makes the title block
    // ignore the mouse, and a page with the path bar has to undo that.
    showTitleBlock();

    m_demo = new DemoLine(store, m_options.onConnectHealth);
    m_banners = new DashboardBanners(store);
    m_busy = new BusyLine;
    m_messages = new MessageLines(store);
    m_stack->addWidget(m_demo);
    m_stack->addWidget(m_banners);
    m_stack->addWidget(m_busy);
    m_stack->addWidget(m_messages);

    auto* outer = new QVBoxLayout(this);
    // The one point at the bottom is what heightForWidth adds to the column's height; the two have
    // to change together.
    outer->setContentsMargins(0, 0, 0, 1);
    m_column = new PageColumn(stackHolder);
    outer->addWidget(m_column);

    // The list works only while these signals share one signature. A change of the sync's failed
    // state is missing here because MessageLines listens for it itself.
    for (auto signal :
         {&DashboardStore::loadingChanged, &DashboardStore::syncingChanged, &DashboardStore::dataFixRunningChanged,
          &DashboardStore::loadErrorChanged, &DashboardStore::syncMessageChanged})
        connect(&store, signal, this, [this] { refresh(); });
}

void StickyHeader::setPage(const StickyHeaderPage& page)
{
    if (page == m_options.page)
        return;
    m_options.page = page;
    showTitleBlock();
    // The title and the headline numbers depend on the page as well as on the view, so the last
    // view is applied again. Before the first setView there is nothing to apply.
    if (m_view)
        setView(*m_view);
}

void StickyHeader::showTitleBlock()
{
    const bool path = m_options.page.showsTrainingPath;
    // The bar is made once, when a page first asks for it, and put above the title; after that
    // only its visibility changes. The cast relies on the constructor giving the title block a
    // QVBoxLayout.
    if (path && !m_path) {
        m_path = new TrainingPathBar(m_store);
        static_cast<QVBoxLayout*>(m_titleBlock->layout())->insertWidget(0, m_path);
    }
    if (m_path)
        m_path->setVisible(path);
    m_title->setVisible(!path);
    // The path bar takes clicks; the subtitle below it alone moves the window.
    m_titleBlock->setAttribute(Qt::WA_TransparentForMouseEvents, !path);
    m_subtitle->setAttribute(Qt::WA_TransparentForMouseEvents, path);
}

void StickyHeader::setView(const DodiZavudiKit::DashboardView& view)
{
    m_view = view;
    const bool family = hooksOf(this) && hooksOf(this)->familyPage;
    m_stack->setContentsMargins(0, wholePoints(family ? Style::familyTop : Style::top), 0, wholePoints(Style::bottom));
    // A page's own title wins over the view's, while the subtitle comes from the view on every
    // page.
    m_title->setText(m_options.page.title.value_or(view.title));
    m_subtitle->setText(view.subtitle);
    m_controls->setView(view);
    if (view.demoBanner)
        m_demo->show(*view.demoBanner);
    else
        m_demo->hide();
    // An empty list removes the strip. This comes before refresh, so that a new strip is dimmed at
    // once if the store is busy.
    setKPIs(m_options.page.showsKPIs ? view.kpis : QList<DodiZavudiKit::DashboardKPI>());
    refresh();
}

void StickyHeader::setKPIs(const QList<DodiZavudiKit::DashboardKPI>& kpis)
{
    // A strip that shows equal numbers stays as it is. Without a strip the code goes on, and an
    // empty list then ends at the comparison of the two null pointers below.
    if (m_kpis && kpis == m_shownKPIs)
        return;
    m_shownKPIs = kpis;
    QWidget* strip = nullptr;
    // The hook receives the present strip and may return that same widget, which is then kept. The
    // old strip is therefore deleted only after the hook has run.
    if (const SurfaceHooksRef hooks = hooksOf(this); !kpis.isEmpty())
        strip = hooks && hooks->kpiStrip ? hooks->kpiStrip(kpis, m_kpis) : new KPIStrip(m_store, kpis);
    if (strip == m_kpis)
        return;
    delete m_kpis;
    m_kpis = strip;
    if (strip)
        m_stack->addWidget(strip);
}

void StickyHeader::refresh()
{
    const bool busy = m_store.loading() || m_store.syncing();
    m_busy->setVisible(busy);
    if (busy) {
        // The data fix note goes before the sync text, and that before the load text. A data fix
        // does not bring up the line by itself; it only changes the words while a load or sync
        // runs.
        const char* key = m_store.dataFixRunning() ? "macos.dataFix.note"
                          : m_store.syncing()      ? "health.busy.sync"
                                                   : "health.busy.load";
        m_busy->setText(m_store.text(QString::fromLatin1(key)));
    }
    m_messages->refresh();
    if (m_kpis) {
        setDimmed(m_kpis, busy);
        m_kpis->setAttribute(Qt::WA_TransparentForMouseEvents, busy);
    }
}

QList<QWidget*> StickyHeader::lowerRows() const
{
    // The order matches the stack's, as keepLowerRows appends in this order. The numbers come last
    // and only while a strip exists.
    QList<QWidget*> rows{m_demo, m_banners, m_busy, m_messages};
    if (m_kpis)
        rows.append(m_kpis);
    return rows;
}

void StickyHeader::keepLowerRows()
{
    // Rows still in the stack stay where they are and the others go to its end. Taking only the
    // demo line out would bring it back below the messages, so the order holds only if the rows
    // after a taken one are taken too.
    for (QWidget* row : lowerRows())
        if (m_stack->indexOf(row) < 0)
            m_stack->addWidget(row);
}

int StickyHeader::fullHeightForWidth(int width) const
{
    // Covers only what is in the stack. Each shown row outside it adds the gap and its own height:
    // a header of 100 and a demo line of 20 make 100 + 16 + 20 = 136. isHidden, unlike a test of
    // isVisible, still counts rows whose window is not on screen yet.
    int height = heightForWidth(width);
    for (const QWidget* row : lowerRows())
        if (m_stack->indexOf(row) < 0 && !row->isHidden())
            height += m_stack->spacing() + rowHeightForWidth(row, width);
    return height;
}

int StickyHeader::heightWithoutBusyLineForWidth(int width) const
{
    const int full = fullHeightForWidth(width);
    return m_busy->isHidden() ? full : full - m_stack->spacing() - rowHeightForWidth(m_busy, width);
}

int StickyHeader::rowHeightForWidth(const QWidget* row, int width) const
{
    // As wide as the header's column makes it: measured wider, the headline tiles may fit in fewer
    // lines, and the rows would come back into a header they do not fit.
    const int inColumn = PageColumn::contentRect(width, hooksOf(this) && hooksOf(this)->familyPage).width();
    return row->hasHeightForWidth() ? row->heightForWidth(inColumn) : row->sizeHint().height();
}

// The shadow has no parent yet, so the caller has to place it and take ownership. A fixed header
// returns null, which the caller must expect.
QWidget* StickyHeader::makeDecoration() const { return m_options.fixed ? nullptr : new HeaderShadow; }

QSize StickyHeader::sizeHint() const
{
    const int width = wholePoints(Style::idealWidth);
    return QSize(width, heightForWidth(width));
}

int StickyHeader::heightForWidth(int width) const { return m_column->heightForWidth(width) + 1; }

std::optional<QBrush> StickyHeader::background() const
{
    if (m_options.fixed)
        return std::nullopt;
    const SurfaceHooksRef hooks = hooksOf(this);
    return hooks && hooks->headerBackground ? *hooks->headerBackground : QBrush(paletteOf(this).bg);
}

// Qt skips clearing behind an opaque widget, so the attribute may be set only when paintEvent
// covers every pixel. With no brush or a translucent one, old content would show through.
void StickyHeader::followBackground()
{
    const std::optional<QBrush> brush = background();
    setAttribute(Qt::WA_OpaquePaintEvent, brush && brush->isOpaque());
}

void StickyHeader::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The watch handles later palette changes; the direct call below applies the present
    // background.
    watchPalette(this, m_paletteWatch, [this] { followBackground(); });
    followBackground();
}

void StickyHeader::paintEvent(QPaintEvent*)
{
    if (const std::optional<QBrush> brush = background())
        QPainter(this).fillRect(rect(), *brush);
}

} // namespace DodiZavudiUI

/*
 * Builds the small parts around a chart: tabs, footer texts, a note and a strip of weekday cells.
 * The tab bar, footer and strip each create their layout in the constructor and then fill it
 * through a setter, which later updates call as well. The setters compare new content with a
 * stored copy and keep the child widgets where they can: the tab bar when its items are equal, the
 * other two when the number is the same. Pressing a tab only calls the owner's Select function;
 * the highlight moves when setItems() is called with the new selection.
 */
#include "DodiZavudiUI/Components/ChartCardParts.h"

#include "BramwickUI/ArrowKeyGroup.h"
#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/Text/CachedText.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Components/ClearLayout.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/FlowLayout.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace DodiZavudiUI {

using DodiZavudiKit::ChartFooterItem;
using DodiZavudiKit::ChartWeekdayCell;

namespace {

// Needs only entries with an id and a label, which lets both kinds of tab source share the main
// constructor.
QList<ChartTabBar::Item> itemsOf(const auto& source)
{
    QList<ChartTabBar::Item> items;
    for (const auto& entry : source)
        items.append({entry.id, entry.label});
    return items;
}

// One footer item; a stat's value is drawn in the text colour, so the paragraph is rebuilt whenever
// the palette gives this label new colours.
class FooterText : public DashboardText {
public:
    explicit FooterText(ChartFooterItem item)
        : DashboardText(QString(), ChartFooterStyle::textSize, QFont::Normal, &DashboardPalette::muted),
          m_item(std::move(item))
    {
        rebuild();
    }

    void setItem(ChartFooterItem item)
    {
        m_item = std::move(item);
        rebuild();
    }

protected:
    void changeEvent(QEvent* event) override
    {
        DashboardText::changeEvent(event);
        // The value's colour is written into the HTML, so a plain repaint would keep the old one.
        if (event->type() == QEvent::PaletteChange)
            rebuild();
    }

private:
    void rebuild()
    {
        // An item without a stat is read as a text, so text() must not be null whenever stat() is.
        // The plain format shows characters such as "<" in that text as they are.
        const ChartFooterItem::Stat* stat = m_item.stat();
        if (!stat) {
            setTextFormat(Qt::PlainText);
            setText(*m_item.text());
            return;
        }
        setTextFormat(Qt::RichText);
        // The parts are escaped because rich text would read a "<" in them as markup. arg()
        // applies to the literal alone and fills both places in one pass, so a "%1" inside the
        // label or value stays as it is. The colour is written with its alpha.
        QString html =
            stat->label.toHtmlEscaped() + QStringLiteral(": <span style=\"color:%1; font-weight:600\">%2</span>") .arg(
                                              paletteOf(this).text.name(QColor::HexArgb), stat->value.toHtmlEscaped());
        if (stat->extra)
            html += QLatin1Char(' ') + stat->extra->toHtmlEscaped();
        setText(html);
    }

    ChartFooterItem m_item;
};

// One day of the strip: a capsule in the heat colour of the cell's tone and level, with the label
// centred below it.
class WeekdayCell : public QWidget {
public:
    explicit WeekdayCell(ChartWeekdayCell cell)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setCell(std::move(cell));
    }

    void setCell(ChartWeekdayCell cell)
    {
        m_cell = std::move(cell);
        setToolTip(m_cell.title);
        setAccessibleName(m_cell.title);
        // A new label can change the width that sizeHint() gives, so the layout has to ask again;
        // a repaint alone would keep the old size.
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        // Rounded up, as dropping the fraction could clip the label: a width of 23.2 becomes 24.
        const QSizeF size = cellSize();
        return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const DashboardPalette palette = paletteOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF capsule(0, 0, width(), WeekdayStripStyle::capsuleHeight);
        BramwickUI::Painting::fill(painter, BramwickUI::Shape::capsule(), capsule,
                                   palette.heatStep(m_cell.tone, m_cell.level));
        painter.setFont(labelFont());
        painter.setPen(palette.muted);
        BramwickUI::CachedText::draw(painter, QRectF(0, labelTop, width(), height() - labelTop),
                                     Qt::AlignHCenter | Qt::AlignTop, m_cell.label);
    }

private:
    static constexpr qreal labelTop = WeekdayStripStyle::capsuleHeight + WeekdayStripStyle::labelGap;

    static QFont labelFont() { return BramwickUICore::systemFont(WeekdayStripStyle::labelSize, QFont::Normal); }
    QSizeF cellSize() const
    {
        // Measured with the font that paintEvent() draws with, so text and size agree. A label
        // wider than minCellWidth widens its cell, and the capsule with it.
        const QFontMetricsF metrics(labelFont());
        return QSizeF(std::max(WeekdayStripStyle::minCellWidth, metrics.horizontalAdvance(m_cell.label)),
                      labelTop + metrics.height());
    }

    ChartWeekdayCell m_cell;
};

} // namespace

ChartTabBar::ChartTabBar(QList<Item> items, std::optional<QString> selected, Select select, QWidget* parent)
    : QWidget(parent), m_select(std::move(select)), m_keys(new BramwickUI::ArrowKeyGroup(this))
{
    // The layout has to exist before setItems(), which adds the capsules to it.
    new FlowLayout(ChartTabBarStyle::spacing, ChartTabBarStyle::spacing, true, this);
    layout()->setContentsMargins(0, 0, 0, 0);
    setItems(std::move(items), std::move(selected));
}

ChartTabBar::ChartTabBar(const QList<DodiZavudiKit::ChartTab>& tabs, std::optional<QString> selected, Select select,
                         QWidget* parent)
    : ChartTabBar(itemsOf(tabs), std::move(selected), std::move(select), parent)
{
}

ChartTabBar::ChartTabBar(const QList<DodiZavudiKit::ChartFocusView::TabChoice>& choices,
                         std::optional<QString> selected, Select select, QWidget* parent)
    : ChartTabBar(itemsOf(choices), std::move(selected), std::move(select), parent)
{
}

void ChartTabBar::setItems(QList<Item> items, std::optional<QString> selected)
{
    // With equal items the buttons stay and only the highlight below is renewed, so a button
    // holding the keyboard focus is not replaced when just the selection moves.
    if (items != m_items || m_capsules.isEmpty()) {
        // The capsule list and the key group refer to the same buttons as the layout, so all three
        // are emptied together before new buttons are made.
        clearLayout(layout());
        m_capsules.clear();
        m_keys->clear();
        m_items = std::move(items);
        for (const Item& item : m_items) {
            // Copied, as the callback runs long after this loop and must not depend on its
            // reference into m_items.
            const QString id = item.id;
            auto* capsule = new DashboardButton(
                ButtonLabel::of(item.label), CapsuleButtonStyle{}, [this, id] { m_select(id); }, this);
            capsule->setPointingHand(true);
            capsule->ringActivating(Shape::capsule());
            capsule->setAccessibleName(item.label);
            layout()->addWidget(capsule);
            m_capsules.append(capsule);
            m_keys->addMember(capsule);
        }
    }
    m_selected = std::move(selected);
    // Button i belongs to item i, since both lists follow the same loop. Without a selection the
    // comparison is false for each item, so no button is highlighted and setCurrent() is not
    // called.
    for (int i = 0; i < m_capsules.size(); ++i) {
        const bool active = m_selected == m_items[i].id;
        m_capsules[i]->setStyle(CapsuleButtonStyle{active});
        m_capsules[i]->setAccessibleSelected(active);
        if (active)
            m_keys->setCurrent(m_capsules[i]);
    }
}

// Gives null when no item has the id; with repeated ids the first button is returned.
DashboardButton* ChartTabBar::capsule(const QString& id) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].id == id)
            return m_capsules[i];
    return nullptr;
}

ChartFooter::ChartFooter(const QList<ChartFooterItem>& items, QWidget* parent) : QWidget(parent)
{
    new FlowLayout(ChartFooterStyle::itemSpacing, ChartFooterStyle::lineSpacing, true, this);
    layout()->setContentsMargins(0, 0, 0, 0);
    setItems(items);
}

// Equal items change nothing, the same number is written into the present texts, and a different
// number rebuilds the row. Going from 3 items to 3 others keeps the widgets; going from 3 to 4
// replaces them.
void ChartFooter::setItems(const QList<ChartFooterItem>& items)
{
    if (items == m_items && layout()->count() == items.size())
        return;
    m_items = items;
    // As many items as shown: the texts shown take the new ones, as new widgets in a shown footer would
    // each lay out the whole page again when they show.
    if (layout()->count() == items.size()) {
        for (int i = 0; i < items.size(); ++i) {
            // The cast relies on setItems() adding FooterText widgets only; another kind of widget
            // in this layout would break it.
            auto* text = static_cast<FooterText*>(layout()->itemAt(i)->widget());
            text->setItem(items[i]);
            text->setAccessibleName(plainText(items[i]));
        }
        return;
    }
    clearLayout(layout());
    for (const ChartFooterItem& item : items) {
        auto* text = new FooterText(item);
        // The label's own text can hold HTML, so the accessible name gets the plain wording.
        text->setAccessibleName(plainText(item));
        layout()->addWidget(text);
    }
}

// Gives the same words as FooterText::rebuild() without the markup, so a change to one belongs in
// the other as well. Label "Peak", value "12" and extra "May" give "Peak: 12 May".
QString ChartFooter::plainText(const ChartFooterItem& item)
{
    if (const QString* text = item.text())
        return *text;
    const ChartFooterItem::Stat& stat = *item.stat();
    return stat.label + QStringLiteral(": ") + stat.value + (stat.extra ? QLatin1Char(' ') + *stat.extra : QString());
}

EmptyNote::EmptyNote(const QString& text, double size, QWidget* parent)
    : SpacedText(text, size, QFont::Normal, &DashboardPalette::muted, size * EmptyNoteStyle::lineSpacingShare, parent)
{
    setAlignment(Qt::AlignLeading | Qt::AlignTop);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Layouts ask for the height at a given width only when the policy says so; otherwise they go
    // by the size hint, whatever width the note gets.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

WeekdayStrip::WeekdayStrip(const QList<ChartWeekdayCell>& cells, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Box layouts take their spacing as a whole number.
    row->setSpacing(BramwickUI::wholePoints(WeekdayStripStyle::cellSpacing));
    row->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    setCells(cells);
}

void WeekdayStrip::setCells(const QList<ChartWeekdayCell>& cells)
{
    if (cells == m_cells && layout()->count() == cells.size())
        return;
    m_cells = cells;
    // As the footer's texts: the cells shown take new ones of the same number.
    if (layout()->count() == cells.size()) {
        // As in the footer, the cast relies on setCells() putting only WeekdayCell widgets into
        // this layout. Each cell renews its own tooltip, accessible name and size.
        for (int i = 0; i < cells.size(); ++i)
            static_cast<WeekdayCell*>(layout()->itemAt(i)->widget())->setCell(cells[i]);
        return;
    }
    clearLayout(layout());
    for (const ChartWeekdayCell& cell : cells)
        layout()->addWidget(new WeekdayCell(cell));
}

} // namespace DodiZavudiUI

/*
 * Draws the family sidebar and the entries in it: a strip for dragging the window, the app header,
 * a scrolling list of entries and a footer. Selection is held outside: a clicked entry only emits
 * its value, and setSelection passes the chosen value down to the entries, which repaint if their
 * state changed. The strip's height depends on the shared day band preference and is worked out
 * again when that preference changes.
 */
#include "BramwickUI/Family/FamilySidebar.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Cards/BramwickLogo.h"
#include "BramwickUI/Family/AppHeader.h"
#include "BramwickUI/Family/AppSignet.h"
#include "BramwickUI/Family/FamilyGlass.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Family/FamilyPreferences.h"
#include "BramwickUI/Family/FamilyTextLine.h"
#include "BramwickUI/Painting.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "Platform/Defaults.h"
#include "Platform/SymbolImages.h"
#include "Platform/Workspace.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>

namespace BramwickUI {

namespace Tokens = BramwickTokens::FamilyTokens;

namespace {
// The strip the window is dragged by; it takes the first click into an inactive window.
class DragStrip : public QWidget {
protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // The window system carries out the drag, which needs a native window; before one exists
        // the press does nothing.
        if (event->button() == Qt::LeftButton && window()->windowHandle())
            window()->windowHandle()->startSystemMove();
    }
};

// The maker's mark; a link when there is an address.
class SideFooter : public ClickableControl {
public:
    explicit SideFooter(std::optional<QUrl> url) : m_url(std::move(url))
    {
        setFocusRingShown(false);
        const QString maker = QCoreApplication::translate("Bramwick", "Bramwick");
        setAccessibleName(maker);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 4, 0, 4);
        row->setSpacing(6);
        auto* logo = new BramwickLogo;
        logo->setFixedSize(14, 14);
        row->addWidget(logo);
        auto* text = new FamilyTextLine(maker, 11, QFont::Normal, FamilyTextLine::secondary());
        text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        row->addWidget(text);
        row->addStretch(1);
        setPointingHand(m_url.has_value());
        // Without an address the footer is disabled and reports itself as static text instead of a
        // link.
        setEnabled(m_url.has_value());
        connect(this, &ClickableControl::clicked, this, [this] {
            // Addresses with any other scheme are not opened. QUrl keeps schemes in lower case, so
            // the exact comparison is enough.
            if (m_url && (m_url->scheme() == QLatin1String("https") || m_url->scheme() == QLatin1String("http")))
                Platform::Workspace::system().open(*m_url);
        });
    }
    QAccessible::Role accessibleRole() const override { return m_url ? QAccessible::Link : QAccessible::StaticText; }

protected:
    // Nothing is drawn by the control itself; the logo and the text are child widgets that paint
    // on their own.
    void paintEvent(QPaintEvent*) override {}

private:
    std::optional<QUrl> m_url;
};
} // namespace

FamilySideGroup::FamilySideGroup(const QString& title, QWidget* parent)
    : QWidget(parent), m_title(new FamilyTextLine(title.toUpper(), 11, QFont::DemiBold, FamilyTextLine::secondary()))
{
    QFont font = m_title->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.66);
    // font() gave a copy, so the spacing takes effect only once the font is set again.
    m_title->setFont(font);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(10, 12, 10, 4);
    box->addWidget(m_title);
    // The name keeps the title's own spelling; only the visible caption is in capitals.
    setAccessibleName(title);
}

FamilySideItem::FamilySideItem(const QString& title, const QString& symbol, const QString& value,
                               std::optional<qint64> count, QWidget* parent)
    : ClickableControl(parent), m_title(title), m_symbol(symbol), m_value(value), m_count(count)
{
    setFocusRingShown(false);
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A click does not mark the item. The mark changes only when setSelection is called with the
    // new value.
    connect(this, &ClickableControl::clicked, this, [this] { Q_EMIT picked(m_value); });
}

void FamilySideItem::setSelection(const std::optional<QString>& selection)
{
    // An empty selection equals no value, not even an empty string, so it clears the mark on the
    // item.
    const bool selected = selection == m_value;
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

// Plain digits without grouping, unlike FamilySideRow::countText: 1234 stays "1234".
QString FamilySideItem::countText() const { return m_count ? QString::number(*m_count) : QString(); }

QColor FamilySideItem::countColour() const
{
    return m_selected ? tokenColor(Tokens::text, this) : familySecondaryText(this);
}

QSize FamilySideItem::sizeHint() const
{
    // The height is measured at font size 15 although the title is drawn at 13: a line height of
    // 17.6 gives 18 + 12 = 30. The width is only a hint, while the vertical policy fixes the
    // height.
    return QSize(200, qCeil(QFontMetricsF(BramwickUICore::systemFont(15, QFont::Normal)).height()) + 12);
}

void FamilySideItem::addAccessibleState(QAccessible::State& state) const
{
    state.selectable = true;
    state.selected = m_selected;
}

void FamilySideItem::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF box(rect());
    if (m_selected)
        Painting::fill(painter, Shape::rounded(8), box, tokenColor(Tokens::accentSoft, this));
    QColor symbolColour = tokenColor(m_selected ? Tokens::accent : Tokens::text, this);
    // The opacity is scaled, not replaced, so a token with an alpha of 0.9 ends at 0.63.
    if (!m_selected)
        symbolColour.setAlphaF(symbolColour.alphaF() * 0.7);
    const qreal middle = box.height() / 2;
    // The symbol is 15 wide and centred in a column of 20 that starts at 10, hence the offset of
    // 2.5. In a row 30 high it spans 7.5 to 22.5.
    Platform::SymbolImages::paint(painter, QRectF(10 + 2.5, middle - 7.5, 15, 15), m_symbol, QFont::Normal,
                                  symbolColour);
    // This edge moves inwards as space is used up. In a row 200 wide it starts at 190; a count 14
    // wide is drawn from 176 to 190 and leaves the edge at 168, so the title gets 168 - 38 = 130.
    qreal right = box.width() - 10;
    if (m_count) {
        const QFont small = BramwickUICore::systemFont(11, QFont::Normal);
        const qreal countWidth = QFontMetricsF(small).horizontalAdvance(countText());
        painter.setFont(small);
        painter.setPen(countColour());
        painter.drawText(QRectF(right - countWidth, 0, countWidth, box.height()), Qt::AlignRight | Qt::AlignVCenter,
                         countText());
        right -= countWidth + 8;
    }
    const QFont titleFont = BramwickUICore::systemFont(13, m_selected ? QFont::DemiBold : QFont::Normal);
    // The width is held at zero or more, since a narrow row with a wide count would otherwise make
    // it negative. A title that doesn't fit is cut with an ellipsis.
    const QRectF titleBox(10 + 20 + 8, 0, qMax<qreal>(0, right - 38), box.height());
    painter.setFont(titleFont);
    painter.setPen(tokenColor(Tokens::text, this));
    painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(titleFont).elidedText(m_title, Qt::ElideRight, titleBox.width()));
}

int FamilySidebar::topStripHeight(bool bandAbove, const std::optional<QString>& dayBand)
{
    // The low strip needs both a band above and a preference that is not off. A missing preference
    // counts as slim, so it gives 14 with a band and 44 without one.
    return bandAbove && FamilyPreferences::dayBand(dayBand) != DayBandMode::off ? 14 : 44;
}

FamilySidebar::FamilySidebar(BramwickTokens::FamilyApp app, const QString& name, std::optional<QString> status,
                             std::optional<QUrl> footerURL, bool bandAbove, const QList<QWidget*>& content,
                             QWidget* parent)
    : QWidget(parent), m_bandAbove(bandAbove), m_strip(new DragStrip)
{
    AppSignet::hostHalos(this);
    setFixedWidth(width);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(m_strip);
    auto* headerBox = new QVBoxLayout;
    headerBox->setContentsMargins(10, 0, 10, 0);
    headerBox->addWidget(new AppHeader(app, name, std::move(status), nullptr));
    stack->addLayout(headerBox);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hiding both bars leaves the list scrollable by wheel or touchpad.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A filled viewport would cover the glass that paintEvent draws behind it.
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget;
    auto* bodyBox = new QVBoxLayout(body);
    bodyBox->setContentsMargins(10, 0, 10, 16);
    auto* entries = new QVBoxLayout;
    entries->setSpacing(2);
    for (QWidget* entry : content)
        entries->addWidget(entry);
    bodyBox->addLayout(entries);
    // The stretch takes the spare height, so a short list stays at the top.
    bodyBox->addStretch(1);
    scroll->setWidget(body);
    // This has to follow setWidget, which switches background filling on for the widget it is
    // given.
    body->setAutoFillBackground(false);
    stack->addWidget(scroll, 1);
    auto* footerBox = new QVBoxLayout;
    footerBox->setContentsMargins(10, 0, 10, 12);
    footerBox->addWidget(new SideFooter(std::move(footerURL)));
    stack->addLayout(footerBox);
    // The suite can outlive the sidebar; passing this as the context ends the connection when the
    // sidebar is destroyed. Changes to other keys are ignored.
    connect(&FamilyPreferences::suite(), &Platform::Defaults::valueChanged, this, [this](const QString& key) {
        if (key == FamilyPreferences::dayBandKey)
            refreshStrip();
    });
    // The signal reports only changes, so the first height has to be set here.
    refreshStrip();
}

void FamilySidebar::refreshStrip()
{
    m_strip->setFixedHeight(
        topStripHeight(m_bandAbove, FamilyPreferences::suite().string(FamilyPreferences::dayBandKey)));
}

void FamilySidebar::setSelection(const std::optional<QString>& selection)
{
    // The search goes through all levels, so items nested inside other entries are reached too. An
    // item added later stays unmarked until the next call.
    for (auto* item : findChildren<FamilySideItem*>())
        item->setSelection(selection);
}

void FamilySidebar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF box(rect());
    // The glass covers the full width, so it is painted first and the hairline goes on top.
    FamilyGlass::paint(painter, box, FamilyGlassKind::sidebar, std::nullopt, tokenColor(Tokens::sidebar, this), this);
    // The hairline along the trailing edge.
    painter.fillRect(QRectF(box.width() - 1, 0, 1, box.height()), tokenColor(Tokens::line, this));
}

} // namespace BramwickUI

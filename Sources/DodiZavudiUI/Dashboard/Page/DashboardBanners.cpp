/*
 * Builds the dashboard's column of banners from the store's state: at most one writer notice, then
 * the source gap, then the evening tension. Store signals, showing the widget and palette changes
 * all lead to refresh(), which sums up what is to be shown in a key and rebuilds the column when
 * that key changes. The buttons and the link only call the store; its signals bring the result
 * back here. The store is held by reference, also in the banners' lambdas, so it must outlive
 * them.
 */
#include "DodiZavudiUI/Dashboard/Page/DashboardBanners.h"

#include "DodiZavudiUI/Components/SpacedText.h"

#include "BramwickUI/KeptPixels.h"
#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/StartTask.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Components/SpacedText.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "DodiZavudiUI/Dashboard/Style/FlowLayout.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace DodiZavudiUI {

using BramwickUI::Shape;
using DodiZavudiKit::DashboardStore;

// paragraph() writes this address as the link target and handleLink() compares against it, so both
// must take it from here. It is an internal marker and not a page to load.
const QUrl& SourceGapTexts::detailsURL()
{
    static const QUrl url(QStringLiteral("dodizavudi-dashboard:details"));
    return url;
}

// The gap as one plain sentence run for assistive technology. Title "A", lines "b" and "c" and
// causes "d" give "A b c d". refresh() also uses the result in its key, so a changed text here
// leads to a rebuilt banner.
QString SourceGapTexts::announcement(const DodiZavudiKit::SourceGapBanner& gap)
{
    QStringList parts{gap.title};
    parts += gap.lines;
    parts << gap.causes;
    return parts.join(QLatin1Char(' '));
}

QString SourceGapTexts::paragraph(const DodiZavudiKit::SourceGapBanner& gap, const QColor& linkColor)
{
    // The empty strings at both ends make join() put a space there too: lines "b" and "c" with
    // causes "d" give " b c d ", which keeps the bold title and the link apart from the text
    // between them.
    QStringList plain{QString()};
    plain += gap.lines;
    plain << gap.causes << QString();
    // Each text is escaped, so a "<" or "&" in it shows as a character instead of starting markup.
    // All values go into one arg() call, which fills the places in a single pass; a "%1" inside a
    // title is therefore not replaced by a later value.
    return QStringLiteral("<b>%1</b>%2<a href=\"%3\" style=\"color:%4; text-decoration:underline\">%5</a>") .arg(
        gap.title.toHtmlEscaped(), plain.join(QLatin1Char(' ')).toHtmlEscaped(),
        detailsURL().toString().toHtmlEscaped(), linkColor.name(), gap.detailsLabel.toHtmlEscaped());
}

// Returns true only for the details link, which opens the day table; for another address it leaves
// the store untouched.
bool SourceGapTexts::handleLink(const QUrl& url, DashboardStore& store)
{
    if (url != detailsURL())
        return false;
    store.showDayTable();
    return true;
}

namespace {

// Label "Mon", value "7" and detail "x" give "Mon 7 · x", the same wording the visible banner
// shows with the value in bold.
QString night(const DodiZavudiKit::EveningTensionBanner::Night& n)
{
    return n.label + QLatin1Char(' ') + n.value + QStringLiteral(" · ") + n.detail;
}

} // namespace

// Follows the visible order: title, body, each night, note. Without nights, the note comes right
// after the body. The text is plain and not escaped, so it must not be used as rich text.
QString EveningTensionTexts::announcement(const DodiZavudiKit::EveningTensionBanner& tension)
{
    QStringList parts{tension.title, tension.body};
    for (const auto& n : tension.nights)
        parts << night(n);
    parts << tension.note;
    return parts.join(QLatin1Char(' '));
}

namespace {

using Style = DashboardBannersStyle;
using BramwickUI::wholePoints;

// With rich set, the text is read as HTML, so callers must escape the store's texts before passing
// them.
DashboardText* bannerText(const QString& text, bool rich = false)
{
    auto* label = new DashboardText(text, Style::textSize, QFont::Normal, &DashboardPalette::warnText);
    if (rich)
        label->setTextFormat(Qt::RichText);
    return label;
}

// The bordered warning box with a close button, for the dismissible banners.
class BannerFrame : public QWidget {
public:
    BannerFrame(const QString& announcement, const QString& dismissLabel, std::function<void()> dismiss,
                QWidget* content)
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(wholePoints(Style::padding));
        layout->setSpacing(wholePoints(Style::spacing));
        // The content takes all spare width, which leaves the close button at its own size on the
        // trailing edge.
        layout->addWidget(content, 1);
        auto* close = new DashboardButton(ButtonLabel::of(
            QStringLiteral("✕")), PlainButtonStyle{Style::textSize, &DashboardPalette::warnText}, std::move(dismiss));
        close->setContentsMargins(wholePoints(Style::closePadding));
        close->setPointingHand(true);
        close->ringActivating(Shape::rounded(Style::closeRingRadius));
        close->setExtraOpacity(Style::closeRestOpacity);
        // The button is both sender and context, so the connection ends with it and the captured
        // pointer is not used afterwards.
        connect(close, &DashboardControl::hoveredChanged, close,
                [close](bool hovered) { close->setExtraOpacity(hovered ? 1 : Style::closeRestOpacity); });
        // The visible label is only a cross, so the dismiss text serves as tooltip and as the name
        // for assistive technology.
        close->setToolTip(dismissLabel);
        close->setAccessibleName(dismissLabel);
        close->setObjectName(QStringLiteral("bannerClose"));
        layout->addWidget(close, 0, Qt::AlignTop);
        setAccessibleName(announcement);
        announcesStatus(this, announcement);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const DashboardPalette palette = paletteOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The outline costs far more to draw than the box's pixels to copy.
        const QByteArray look = BramwickUI::KeptPixels::look({palette.warnBg, palette.warnBorder}, size());
        // The look stands for all that can vary in the drawing: both colours and the size. Radius
        // and border width are constants; if the drawing comes to depend on anything else, that
        // must join the look, or old pixels would stay on screen.
        m_surface.draw(painter, QRectF(rect()), look, [&](QPainter& drawn) {
            BramwickUI::Painting::fill(drawn, Shape::rounded(Style::radius), QRectF(rect()), palette.warnBg);
            BramwickUI::Painting::strokeInside(drawn, Shape::rounded(Style::radius), QRectF(rect()), Style::borderWidth,
                                               palette.warnBorder);
        });
    }

private:
    BramwickUI::KeptPixels m_surface;
};

// The box with a coloured bar on its leading edge, for the writer-role notices.
class LinkHintBlock : public QWidget {
public:
    LinkHintBlock(const QString& announcement, QWidget* content)
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(wholePoints(Style::barPadding));
        layout->addWidget(content, 1);
        setAccessibleName(announcement);
        announcesStatus(this, announcement);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const DashboardPalette palette = paletteOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The clip comes before both fills, so the bar at the leading edge cannot stick out past
        // the box's rounded corners.
        painter.setClipPath(BramwickUI::Painting::continuousRoundedRect(QRectF(rect()), Style::radius));
        BramwickUI::Painting::fill(painter, Shape::rounded(Style::radius), QRectF(rect()), palette.warnBg);
        // The inset is subtracted twice because the bar stops short of the top and the bottom by
        // the same amount.
        BramwickUI::Painting::fill(painter, Shape::rounded(Style::barRadius),
                                   QRectF(0, Style::barInset, Style::barWidth, height() - 2 * Style::barInset),
                                   palette.warnText);
    }
};

QWidget* sourceGapBanner(DashboardStore& store, const DodiZavudiKit::SourceGapBanner& gap, const QColor& linkColor)
{
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(wholePoints(Style::spacing));
    auto* glyph = bannerText(QStringLiteral("⚠︎"));
    glyph->setAccessibleName(QString());
    glyph->setWordWrap(false);
    row->addWidget(glyph, 0, Qt::AlignTop);
    auto* paragraph = bannerText(SourceGapTexts::paragraph(gap, linkColor), true);
    paragraph->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // QLabel emits linkActivated only while it does not open links itself; otherwise the internal
    // address would go to the desktop.
    paragraph->setOpenExternalLinks(false);
    paragraph->setObjectName(QStringLiteral("sourceGapParagraph"));
    QObject::connect(paragraph, &QLabel::linkActivated, paragraph,
                     [&store](const QString& link) { SourceGapTexts::handleLink(QUrl(link), store); });
    row->addWidget(paragraph, 1);
    return new BannerFrame(
        SourceGapTexts::announcement(gap), gap.dismissLabel,
        [&store] { store.dismiss(DodiZavudiKit::DashboardBanner::sourceGap); }, content);
}

QWidget* eveningTensionBanner(DashboardStore& store, const DodiZavudiKit::EveningTensionBanner& tension)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The banner's texts can be selected and copied, with room between their lines.
    const auto spaced = [](const QString& html) {
        // The label is created empty because the spaced paragraph is made from the label's own
        // font, which exists only afterwards.
        DashboardText* text = bannerText(QString(), true);
        text->setText(SpacedText::spacedParagraph(html, text->font(), Style::lineSpacing));
        text->setSelectable(true);
        return text;
    };
    column->addWidget(
        spaced(QStringLiteral("<b>%1</b> %2").arg(tension.title.toHtmlEscaped(), tension.body.toHtmlEscaped())));
    // Without nights no row is added, so its padding leaves no gap between body and note.
    if (!tension.nights.isEmpty()) {
        auto* nights = new QWidget;
        auto* flow = new FlowLayout(Style::nightSpacing, Style::nightLineSpacing, false, nights);
        nights->setContentsMargins(wholePoints(Style::nightsPadding));
        for (const auto& n : tension.nights) {
            auto* text = bannerText(QStringLiteral("%1 <b>%2</b> · %3") .arg(n.label.toHtmlEscaped(), n.value.toHtmlEscaped(), n.detail.toHtmlEscaped()),
                true);
            // A night does not break inside; the flow layout moves it to the next line as a whole.
            text->setWordWrap(false);
            flow->addWidget(text);
        }
        column->addWidget(nights);
    }
    // spaced() expects HTML, so the plain note is escaped first.
    auto* note = spaced(tension.note.toHtmlEscaped());
    note->setTextOpacity(Style::noteOpacity);
    column->addWidget(note);
    return new BannerFrame(
        EveningTensionTexts::announcement(tension), tension.dismissLabel,
        [&store] { store.dismiss(DodiZavudiKit::DashboardBanner::eveningTension); }, content);
}

QWidget* lumoWritesBanner(DashboardStore& store)
{
    const QString text = store.text(QStringLiteral("macos.link.lumoWrites"));
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(wholePoints(Style::buttonSpacing));
    row->addWidget(bannerText(text), 1);
    // The click starts the take-over and does not wait for it. The banner changes later, when the
    // store or its take-over action signals a new state and refresh() runs.
    auto* takeOver = new DashboardButton(ButtonLabel::of(store.text(QStringLiteral("macos.link.takeOver"))),
                                                         CapsuleButtonStyle{true},
                                                         [&store] { BramwickUI::startTask(store.takeOver().run()); });
    takeOver->setPointingHand(true);
    takeOver->ringActivating(Shape::capsule());
    takeOver->setObjectName(QStringLiteral("takeOver"));
    row->addWidget(takeOver, 0, Qt::AlignTop);
    return new LinkHintBlock(text, content);
}

} // namespace

DashboardBanners::DashboardBanners(DashboardStore& store, QWidget* parent) : QWidget(parent), m_store(store)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(wholePoints(Style::bannerSpacing));
    // Together these signals cover the state that refresh() reads: who writes, the view, the
    // dismissed banners and the take-over confirmation. A new source of banner content needs its
    // own connection here.
    connect(&store, &DashboardStore::lumoWritesChanged, this, [this] { refresh(); });
    connect(&store, &DashboardStore::viewChanged, this, [this] { refresh(); });
    connect(&store, &DashboardStore::dismissedKeysChanged, this, [this] { refresh(); });
    connect(&store.takeOver(), &DodiZavudiKit::TakeOverAction::confirmationShownChanged, this, [this] { refresh(); });
    refresh();
}

void DashboardBanners::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The details link carries its colour in its text, so a new palette builds the banners again, as
    // does a palette other than the one they were built in.
    watchPalette(this, m_paletteWatch, [this] { refresh(); });
    // The first build ran in the constructor, where the palette in force may have been another.
    // The link colour is part of the key, so this call rebuilds only if something really differs.
    refresh();
}

// The object names of the banners in their order from top to bottom; the list is empty when
// nothing is shown.
QStringList DashboardBanners::shown() const
{
    QStringList names;
    for (int i = 0; i < m_layout->count(); ++i)
        if (QWidget* w = m_layout->itemAt(i)->widget())
            names << w->objectName();
    return names;
}

// Finds a banner by the name that refresh() gave it, or returns null when that banner is not shown
// now.
QWidget* DashboardBanners::banner(const QString& name) const
{
    for (int i = 0; i < m_layout->count(); ++i)
        if (QWidget* w = m_layout->itemAt(i)->widget(); w && w->objectName() == name)
            return w;
    return nullptr;
}

// Reads the store, compares keys, and if needed empties and refills the column. With no banner
// left the widget hides itself, so a surrounding layout reserves no room for it.
void DashboardBanners::refresh()
{
    const std::optional<DodiZavudiKit::SourceGapBanner> gap = m_store.visibleSourceGap();
    const std::optional<DodiZavudiKit::EveningTensionBanner> tension = m_store.visibleEveningTension();
    // One writer notice at most: while lumoWrites() holds it wins over the confirmation, and an
    // empty name means neither applies.
    const QString writer = m_store.lumoWrites() ? QStringLiteral("lumoWrites")
                                                : m_store.takeOver().confirmationShown()
        ? QStringLiteral("tookOver")
        : QString();
    const QColor linkColor = paletteOf(this).warnText;
    // Rebuilt only when what they show changes, so a focused close button keeps its focus.
    const QString key = writer + QLatin1Char('\n') +
                        (gap ? SourceGapTexts::announcement(*gap) + gap->dismissKey + linkColor.name() : QString()) +
                        QLatin1Char('\n') +
                        (tension ? EveningTensionTexts::announcement(*tension) + tension->dismissKey : QString());
    // Line breaks separate the key's three parts, so with nothing to show the key is two line
    // breaks. An empty column does not return here even with an equal key; it goes on to the
    // hiding at the end, which costs next to nothing.
    if (key == m_key && m_layout->count() > 0)
        return;
    m_key = key;
    // takeAt() hands the layout item to the caller and leaves its widget alone, so both are
    // deleted here; otherwise old banners would stay as children of this widget.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The name set here is what shown() and banner() read, so it must be unique within the column.
    const auto add = [this](const QString& name, QWidget* banner) {
        banner->setObjectName(name);
        m_layout->addWidget(banner);
    };
    if (writer == QStringLiteral("lumoWrites"))
        add(writer, lumoWritesBanner(m_store));
    else if (writer == QStringLiteral("tookOver")) {
        const QString text = m_store.text(QStringLiteral("macos.link.tookOver"));
        add(writer, new LinkHintBlock(text, bannerText(text)));
    }
    // The order of these calls is the order on the page, as each banner is appended at the end.
    if (gap)
        add(QStringLiteral("sourceGap"), sourceGapBanner(m_store, *gap, linkColor));
    if (tension)
        add(QStringLiteral("eveningTension"), eveningTensionBanner(m_store, *tension));
    // Shown only if hidden before: showing it while the header is still being built, before it is in the
    // window, would lay out and measure every banner there at no width of the page, and once more in it.
    if (m_layout->count() == 0)
        hide();
    else if (isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide))
        show();
}

} // namespace DodiZavudiUI

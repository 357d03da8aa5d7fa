#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include "BramwickUI/AccessibleRole.h"
#include "BramwickUI/Text/CachedText.h"

#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace DodiZavudiUI {

DashboardText::DashboardText(const QString& text, double size, QFont::Weight weight, Role color, QWidget* parent)
    : QLabel(parent), m_role(color)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(BramwickUICore::systemFont(size, weight));
    setWordWrap(true);
    applyColor();
}

DashboardText::~DashboardText() = default;

void DashboardText::setColorRole(Role color)
{
    m_role = color;
    applyColor();
}

void DashboardText::setTextOpacity(double opacity)
{
    m_opacity = opacity;
    applyColor();
}

void DashboardText::setSelectable(bool selectable)
{
    setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

DashboardText::Measured DashboardText::measured() const
{
    return {text(),
            textFormat(),
            font(),
            logicalDpiY(),
            alignment(),
            wordWrap(),
            textInteractionFlags(),
            contentsMargins(),
            margin(),
            indent(),
            frameWidth(),
            minimumSize()};
}

void DashboardText::keepMeasuresOf(const Measured& now) const
{
    if (m_measured == now)
        return;
    m_measured = now;
    m_heights.clear();
    m_hint.reset();
    m_minimum.reset();
    m_document.reset();
}

QHash<DashboardText::Measure, QSize>& DashboardText::sharedMeasures()
{
    static QHash<Measure, QSize> measures;
    return measures;
}

QSize DashboardText::keptMeasure(const Measure& measure, const std::function<QSize()>& take)
{
    QHash<Measure, QSize>& measures = sharedMeasures();
    if (const auto kept = measures.constFind(measure); kept != measures.constEnd())
        return *kept;
    // Texts of answers long gone are measured again when they come back.
    if (measures.size() >= 4096)
        measures.clear();
    const QSize value = take();
    measures.insert(measure, value);
    return value;
}

std::unique_ptr<QTextDocument> DashboardText::documentOfText() const
{
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(font());
    document->setDocumentMargin(0);
    if (textFormat() == Qt::RichText)
        document->setHtml(text());
    else
        document->setPlainText(text());
    return document;
}

std::unique_ptr<QTextDocument> DashboardText::controlDocument() const
{
    std::unique_ptr<QTextDocument> document = documentOfText();
    QTextOption option = document->defaultTextOption();
    option.setAlignment(alignment());
    option.setWrapMode(wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    document->setDefaultTextOption(option);
    return document;
}

bool DashboardText::measuresHere() const
{
    return (textFormat() == Qt::PlainText || textFormat() == Qt::RichText) && indent() <= 0 && frameWidth() == 0 &&
           !buddy() && !text().isRightToLeft();
}

QSize DashboardText::sizeForWidth(int width) const
{
    if (minimumWidth() > 0)
        width = qMax(width, minimumWidth());
    const QMargins margins = contentsMargins();
    const int extra = 2 * margin();
    const int textWidth = width - extra - margins.left() - margins.right();
    QSize size;
    // QLabel measures through its text control when it has one, and through the font's metrics otherwise.
    if (findChild<QTextDocument*>()) {
        if (!m_document)
            m_document = controlDocument();
        m_document->setTextWidth(wordWrap() ? qMax(textWidth, 0) : -1);
        const QSizeF laid = m_document->size();
        size = QSize(int(std::ceil(laid.width())), int(std::ceil(laid.height())));
    } else {
        const int flags =
            (int(QStyle::visualAlignment(Qt::LeftToRight, alignment())) & ~(Qt::AlignVCenter | Qt::AlignHCenter)) |
            (wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextExpandTabs;
        size = fontMetrics().boundingRect(0, 0, textWidth, 2000, flags, text()).size();
    }
    return (size + QSize(extra + margins.left() + margins.right(), extra + margins.top() + margins.bottom()))
        .expandedTo(minimumSize());
}

QSize DashboardText::keptSizeForWidth(int width) const
{
    const int key = width == 0 ? narrowest : width == QWIDGETSIZE_MAX ? widest : width;
    return keptMeasure({*m_measured, key}, [this, width] {
        // A plain text as wide as its lines or wider breaks no line more: it measures as on as few lines
        // as it has, without shaping it once more.
        if (wordWrap() && width != 0 && width != QWIDGETSIZE_MAX && !findChild<QTextDocument*>()) {
            const QSize unwrapped = keptSizeForWidth(QWIDGETSIZE_MAX);
            if (width >= unwrapped.width())
                return unwrapped;
        }
        return sizeForWidth(width);
    });
}

QSize DashboardText::minimumSizeHint() const
{
    if (!measuresHere())
        return QLabel::minimumSizeHint();
    keepMeasuresOf(measured());
    // As QLabel's: the widest word, and the text's height on as few lines as it has, which no wrapping
    // undercuts. A text on one line measures the same at every width.
    if (!m_minimum)
        m_minimum = wordWrap() ? QSize(keptSizeForWidth(0).width(), keptSizeForWidth(QWIDGETSIZE_MAX).height())
                               : keptSizeForWidth(QWIDGETSIZE_MAX);
    return *m_minimum;
}

int DashboardText::heightForWidth(int width) const
{
    keepMeasuresOf(measured());
    const auto kept = m_heights.constFind(width);
    if (kept != m_heights.constEnd())
        return *kept;
    const int height =
        measuresHere()
            ? keptSizeForWidth(width).height()
            : keptMeasure({*m_measured, width}, [&] { return QSize(0, QLabel::heightForWidth(width)); }).height();
    // A window resized by hand asks at every width it passes.
    if (m_heights.size() >= 64)
        m_heights.clear();
    m_heights.insert(width, height);
    return height;
}

QSize DashboardText::sizeHint() const
{
    if (!wordWrap())
        return measuresHere() ? minimumSizeHint() : QLabel::sizeHint();
    keepMeasuresOf(measured());
    if (m_hint)
        return *m_hint;
    const int width =
        keptMeasure({*m_measured, idealWidth}, [this] {
            // A plain text's width on one line is what a document of it takes as its ideal width, tabs aside.
            if (measuresHere() && !findChild<QTextDocument*>() && minimumWidth() == 0 && !text().contains(u'\t'))
                return keptSizeForWidth(QWIDGETSIZE_MAX);
            const QMargins margins = contentsMargins();
            return QSize(
                int(std::ceil(documentOfText()->idealWidth())) + margins.left() + margins.right() + 2 * margin(), 0);
        }).width();
    m_hint = QSize(width, heightForWidth(width));
    return *m_hint;
}

bool DashboardText::paintsPlainly() const { return textFormat() == Qt::PlainText && drawsTextAlone(); }

bool DashboardText::drawsTextAlone() const
{
    // The application's proxy styles change frames and focus, not text: what draws the text is underneath.
    const QStyle* drawing = style();
    while (const auto* proxy = qobject_cast<const QProxyStyle*>(drawing))
        drawing = proxy->baseStyle();
    // Right-to-left, indents, frames and styles of their own are left to QLabel.
    return layoutDirection() == Qt::LeftToRight && !text().isRightToLeft() && frameShape() == QFrame::NoFrame &&
           indent() <= 0 && !testAttribute(Qt::WA_StyleSheet) && drawing->name() == QLatin1String("fusion");
}

bool DashboardText::paintsAsDocument() const
{
    // A selection, a focused link and a cursor, shown only where the keyboard selects or edits, are the
    // text control's own; a disabled text keeps the palette's own text colour.
    return (textFormat() == Qt::PlainText || textFormat() == Qt::RichText) && drawsTextAlone() && isEnabled() &&
           !buddy() && !(textInteractionFlags() & (Qt::TextSelectableByKeyboard | Qt::TextEditable)) &&
           !hasSelectedText();
}

void DashboardText::paintDocumentKept()
{
    const int m = margin();
    const QRect laidIn = contentsRect().adjusted(m, m, -m, -m);
    // QLabel's text control draws in the text colour its foreground is.
    QPalette colors = palette();
    if (foregroundRole() != QPalette::Text)
        colors.setColor(QPalette::Text, colors.color(foregroundRole()));
    const Measured now = measured();
    keepMeasuresOf(now);
    const QByteArray look =
        BramwickUI::KeptPixels::look({colors.color(QPalette::Text), colors.color(QPalette::Link)}, laidIn.size()) +
        ' ' + QByteArray::number(qHash(now)) + ' ' + text().toUtf8();
    QPainter painter(this);
    m_pixels.draw(painter, QRectF(laidIn), look, [&](QPainter& drawn) {
        // The document the text was measured with, as wide as its room as QLabel's text control is laid
        // out to paint: laid out again only when last measured at another width.
        if (!m_document)
            m_document = controlDocument();
        if (m_document->textWidth() != laidIn.width())
            m_document->setTextWidth(laidIn.width());
        // Placed as QLabel places it: below the top as its alignment asks, never above it.
        const qreal room = laidIn.height() - m_document->documentLayout()->documentSize().height();
        const qreal below = alignment() & Qt::AlignVCenter  ? qMax<qreal>(room / 2, 0)
                            : alignment() & Qt::AlignBottom ? qMax<qreal>(room, 0)
                                                            : 0;
        const QRect laid = QRectF(laidIn.x(), laidIn.y() + below, laidIn.width(), laidIn.height()).toAlignedRect();
        drawn.translate(laid.topLeft());
        drawn.setClipRect(QRect(QPoint(), laid.size()), Qt::IntersectClip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = colors;
        m_document->documentLayout()->draw(&drawn, context);
    });
}

void DashboardText::paintEvent(QPaintEvent* event)
{
    // QLabel paints through a text control when it has one (selectable or rich text); the control's
    // document is among its children and drops the shaped text after every layout unless told to keep it.
    if (auto* document = findChild<QTextDocument*>()) {
        if (paintsAsDocument()) {
            paintDocumentKept();
            return;
        }
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            block.layout()->setCacheEnabled(true);
        QLabel::paintEvent(event);
        return;
    }
    if (!paintsPlainly()) {
        QLabel::paintEvent(event);
        return;
    }
    // As QLabel paints through the style: in the foreground colour, with the painter's pen width.
    QPainter painter(this);
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    const int m = margin();
    const int flags = int(QStyle::visualAlignment(Qt::LeftToRight, alignment())) | (wordWrap() ? Qt::TextWordWrap : 0) |
                      Qt::TextExpandTabs;
    BramwickUI::CachedText::draw(painter, QRectF(contentsRect().adjusted(m, m, -m, -m)), flags, text());
}

void DashboardText::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    watchPalette(this, m_watch, [this] { applyColor(); });
    applyColor();
}

void DashboardText::applyColor()
{
    const QColor color = withOpacity(paletteOf(this).*m_role, m_opacity);
    QPalette colors = palette();
    if (colors.color(QPalette::WindowText) == color)
        return;
    colors.setColor(QPalette::WindowText, color);
    colors.setColor(QPalette::Text, color);
    setPalette(colors);
}

CardTitle::CardTitle(const QString& text, double size, QWidget* parent)
    : DashboardText(text, size, QFont::DemiBold, &DashboardPalette::text, parent)
{
    setSelectable(true);
    BramwickUI::setAccessibleRole(this, QAccessible::Heading);
}

} // namespace DodiZavudiUI

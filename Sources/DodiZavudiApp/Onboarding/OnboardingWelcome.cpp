/*
 * Paints the first onboarding page, a title and four rows, and holds its one real widget, the
 * continue button. refresh() loads the texts, elementRects() derives the layout from them, and
 * paintEvent() draws at those places. setRowsShown() turns a step number into one target per
 * element; each element's spring then runs on its own and asks for a repaint as it steps. Springs
 * and rectangles share one numbering, with the title at 0 and row n at n; the last spring belongs
 * to the button, which has no rectangle.
 */
#include "DodiZavudiApp/Onboarding/OnboardingWelcome.h"

#include "DodiZavudiApp/Onboarding/OnboardingButtons.h"
#include "DodiZavudiApp/Onboarding/OnboardingText.h"
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"
#include "Platform/SymbolImages.h"

#include <QPainter>
#include <QRadialGradient>

namespace DodiZavudiApp {

using namespace Qt::StringLiterals;
namespace Theme = DodiZavudiUI::OnboardingTheme;

namespace {

constexpr QSize page{720, 680};
constexpr qreal columnLeft = 100;
constexpr qreal columnWidth = 520;
constexpr qreal columnTop = 92;
constexpr qreal spacing = 22;
constexpr qreal iconBox = 40;
constexpr qreal iconGap = 18;
// 520 less 40 for the icon and 18 for the gap leaves 462 points. elementRects() measures the row
// text with this width and paintEvent() draws with it, so both must keep using the same value.
constexpr qreal textWidth = columnWidth - iconBox - iconGap;
constexpr qreal rise = 10;
constexpr int elementCount = OnboardingWelcome::rowCount + 2;

// The title at 38 points, shrunk down to 70 % when the column is too narrow for it.
QFont titleFont(const QString& title)
{
    // Tries 38, 37.5 and so on down to 27. The next size, 26.5, is below the limit of 26.6, so the
    // line after the loop returns 26.6 itself. A title still too wide at that size is cut with an
    // ellipsis in paintEvent().
    for (qreal size = 38; size > 38 * 0.7; size -= 0.5) {
        const QFont font = onboardingFont(size, QFont::Bold);
        if (QFontMetricsF(font).horizontalAdvance(title) <= columnWidth)
            return font;
    }
    return onboardingFont(38 * 0.7, QFont::Bold);
}

qreal wrappedHeight(const QFont& font, qreal width, const QString& text)
{
    // The box is 10000 high so that only the width limits the wrapping; the result is the height
    // of the wrapped lines.
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 10000), Qt::TextWordWrap, text).height();
}

} // namespace

const QStringList& OnboardingWelcome::symbols()
{
    // One name per row, in row order: paintEvent() takes entry n for the row at index n, so the
    // list must be as long as rowCount.
    static const QStringList names{u"square.grid.2x2"_s, u"waveform.path.ecg"_s, u"lock.shield"_s, u"gift"_s};
    return names;
}

OnboardingWelcome::OnboardingWelcome(OnboardingTexts t, std::function<void()> onContinue, QWidget* parent)
    : QWidget(parent), m_t(std::move(t)),
      m_continue(new OnboardingAccentButton(QString(), true, true, std::move(onContinue), this))
{
    setFixedSize(page);
    m_continue->setRevealed(0);
    m_continue->setEnabled(false);
    for (int i = 0; i < elementCount; ++i) {
        auto spring = std::make_unique<BramwickUI::Spring>(BramwickUICore::SpringMath{0.5, 1});
        // The callback reads the last spring, which is the button's only once the loop has ended,
        // so no spring may be set moving before then.
        spring->setOnStep([this] {
            m_continue->setRevealed(m_reveal.back()->value());
            update();
        });
        m_reveal.push_back(std::move(spring));
    }
    refresh();
}

void OnboardingWelcome::refresh()
{
    m_title = m_t(u"macos.onboarding.welcome.title"_s);
    m_rows.clear();
    for (int n = 1; n <= rowCount; ++n) {
        const QString prefix = u"macos.onboarding.welcome.row"_s + QString::number(n);
        m_rows.append({m_t(prefix + u".title"_s), m_t(prefix + u".text"_s)});
    }
    // Painted text: assistive technologies read the title, then each row as one element's text.
    setAccessibleName(m_title);
    QStringList rows;
    for (const Row& row : m_rows)
        rows.append(row.title + u". "_s + row.text);
    setAccessibleDescription(rows.join(u'\n'));
    m_continue->setText(m_t(u"macos.onboarding.continue"_s));
    m_continue->setAccessibleName(m_continue->text());
    // The button's size follows its text, so it is placed again once the text is set.
    layoutContinue();
    update();
}

void OnboardingWelcome::layoutContinue()
{
    m_continue->resize(m_continue->sizeHint());
    m_continue->move(width() - 28 - m_continue->width(), height() - 28 - m_continue->height());
}

// Step 0 hides everything, step 1 shows the title and step 2 adds row 1. Step 5 brings row 4 and
// the continue button together, since both need a step above 4.
bool OnboardingWelcome::elementShown(int element, int rowsShown)
{
    if (element == 0)
        return rowsShown > 0;
    if (element <= rowCount)
        return rowsShown > element;
    return rowsShown > rowCount;
}

void OnboardingWelcome::setRowsShown(int steps)
{
    m_rowsShown = steps;
    for (int i = 0; i < elementCount; ++i)
        m_reveal[i]->setTarget(elementShown(i, steps) ? 1 : 0);
    // Only a visible button answers clicks and Return.
    m_continue->setEnabled(elementShown(rowCount + 1, steps));
}

qreal OnboardingWelcome::elementOpacity(int element) const { return m_reveal[element]->value(); }

QList<QRectF> OnboardingWelcome::elementRects() const
{
    QList<QRectF> rects;
    const QFont title = titleFont(m_title);
    qreal y = columnTop;
    const qreal titleHeight = QFontMetricsF(title).height();
    rects.append({columnLeft, y, columnWidth, titleHeight});
    y += titleHeight + 8 + spacing;
    const QFont rowTitle = onboardingFont(17, QFont::DemiBold);
    const QFont rowText = onboardingFont(15);
    for (const Row& row : m_rows) {
        // At least 24, the height of the icon, so that a short row's icon can't run into the next
        // row. The 3 is the gap between title and text, which paintEvent() adds as well.
        const qreal height =
            std::max<qreal>(24, QFontMetricsF(rowTitle).height() + 3 + wrappedHeight(rowText, textWidth, row.text));
        rects.append({columnLeft, y, columnWidth, height});
        y += height + spacing;
    }
    return rects;
}

void OnboardingWelcome::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QRadialGradient veil(QPointF(width() / 2.0, height() / 2.0), 420);
    QColor inner = Theme::window();
    inner.setAlphaF(0.55f);
    QColor outer = Theme::window();
    outer.setAlphaF(0.25f);
    veil.setColorAt(0, inner);
    veil.setColorAt(1, outer);
    painter.fillRect(rect(), veil);

    const QList<QRectF> rects = elementRects();
    // Sets the opacity for one element and returns how far below its place to draw it: at a spring
    // value of 0.4 it is 40 % opaque and 6 points low. It must be called between save() and
    // restore(), or the opacity carries over to what is painted next.
    auto reveal = [&](int element) {
        const qreal shown = m_reveal[element]->value();
        painter.setOpacity(std::clamp(shown, 0.0, 1.0));
        return (1 - shown) * rise;
    };

    painter.save();
    const qreal titleDrop = reveal(0);
    painter.setFont(titleFont(m_title));
    painter.setPen(Qt::white);
    painter.drawText(rects[0].translated(0, titleDrop), Qt::AlignCenter | Qt::TextSingleLine,
                     QFontMetricsF(painter.font()).elidedText(m_title, Qt::ElideRight, columnWidth));
    painter.restore();

    const QFont rowTitle = onboardingFont(17, QFont::DemiBold);
    const QFont rowText = onboardingFont(15);
    for (int n = 0; n < m_rows.size(); ++n) {
        painter.save();
        const QRectF box = rects[n + 1].translated(0, reveal(n + 1));
        Platform::SymbolImages::paint(painter, QRectF(box.left() + (iconBox - 24) / 2, box.top(), 24, 24),
                                      symbols().at(n), QFont::Light, Theme::accent());
        const qreal textLeft = box.left() + iconBox + iconGap;
        const qreal titleHeight = QFontMetricsF(rowTitle).height();
        painter.setPen(Qt::white);
        painter.setFont(rowTitle);
        painter.drawText(QRectF(textLeft, box.top(), textWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         m_rows[n].title);
        painter.setPen(Theme::secondary());
        painter.setFont(rowText);
        painter.drawText(QRectF(textLeft, box.top() + titleHeight + 3, textWidth, box.height()), Qt::TextWordWrap,
                         m_rows[n].text);
        painter.restore();
    }
}

} // namespace DodiZavudiApp

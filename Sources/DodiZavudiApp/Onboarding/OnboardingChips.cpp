/*
 * Draws a centred row of rounded chips, one per source, and blends them between looks as the
 * onboarding flow changes. Three signals of the flow lead to follow(), which records where each
 * chip starts and where it is going, then runs one spring from 0 to 1 for the whole row. Painting
 * asks shownLook() for the mix at the spring's present value. Labels, symbols and both sets of
 * looks are parallel arrays, indexed by a source's place in one fixed list.
 */
#include "DodiZavudiApp/Onboarding/OnboardingChips.h"

#include "DodiZavudiApp/Onboarding/OnboardingSkyMath.h"
#include "DodiZavudiApp/Onboarding/OnboardingText.h"
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"

#include "BramwickUI/Painting.h"

#include <QPainter>

namespace DodiZavudiApp {

using namespace Qt::StringLiterals;
namespace Theme = DodiZavudiUI::OnboardingTheme;
using DodiZavudiKit::OnboardingFlow;
using DodiZavudiKit::OnboardingPage;
using DodiZavudiKit::OnboardingSource;

namespace {

// sizeHint() and chipRects() both add up these sizes and must agree. A label 40 wide gives a chip
// of 10 + 5 + 40 + 2 * 10 = 75.
constexpr qreal symbolSize = 10;
constexpr qreal innerGap = 5;
constexpr qreal chipGap = 8;
constexpr qreal insetX = 10;
constexpr qreal insetY = 5;

const std::array<OnboardingSource, 3> sources{OnboardingSource::apple, OnboardingSource::accounts,
                                              OnboardingSource::files};

QFont labelFont() { return onboardingFont(11, QFont::Medium); }

// The source has to be in the list: for any other the result is 3, one past the end of the arrays
// it indexes.
std::size_t indexOf(OnboardingSource source)
{
    return std::size_t(std::find(sources.begin(), sources.end(), source) - sources.begin());
}

} // namespace

// The transaction is kept by reference and read on later changes, so it must outlive the chips.
OnboardingChips::OnboardingChips(const OnboardingTexts& t, OnboardingFlow& flow,
                                 const OnboardingTransaction& transaction, BramwickUI::AnimationClock& clock,
                                 QWidget* parent)
    : QWidget(parent), m_flow(&flow), m_transaction(transaction), m_blend({}, clock)
{
    m_blend.setOnStep([this] { update(); });
    QStringList names;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        m_labels[i] = t(u"macos.onboarding.chip."_s + DodiZavudiKit::rawValue(sources[i]));
        names.append(m_labels[i]);
        m_symbols[i] = std::make_unique<BramwickUI::SymbolCrossFade>(this, clock);
        m_to[i] = m_from[i] = look(sources[i]);
        m_symbols[i]->setSymbol(m_to[i].symbol);
    }
    m_blend.jumpTo(1);
    setAccessibleName(names.join(u", "_s));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (auto signal : {&OnboardingFlow::pageChanged, &OnboardingFlow::statusChanged, &OnboardingFlow::skippedChanged})
        connect(&flow, signal, this, &OnboardingChips::follow);
}

// Each input drives its own part. Ready wins over current for the content colour and also sets the
// symbol and border, current alone sets the fill, and skipped halves the opacity. A chip both
// ready and current thus shows an accent checkmark on the white 0.13 fill.
OnboardingChips::Look OnboardingChips::look(OnboardingSource source, bool ready, bool current, bool skipped)
{
    QColor currentFill(Qt::white);
    currentFill.setAlphaF(0.13f);
    QColor border = Theme::accent();
    border.setAlphaF(0.35f);
    return {ready ? u"checkmark"_s : OnboardingSkyMath::sourceSymbol(source),
            ready     ? Theme::accent()
            : current ? QColor(Qt::white)
                      : Theme::tertiary(),
            current ? currentFill : Theme::chip(), ready ? border : QColor(Qt::transparent), skipped ? 0.5 : 1.0};
}

OnboardingChips::Look OnboardingChips::look(OnboardingSource source) const
{
    // The flow is held weakly; once it is destroyed the chips fall back to the plain look.
    if (!m_flow)
        return look(source, false, false, false);
    return look(source, m_flow->isReady(source), m_flow->page() == OnboardingPage::forSource(source),
                m_flow->skipped().contains(source));
}

OnboardingChips::Look OnboardingChips::shownLook(OnboardingSource source) const
{
    const std::size_t i = indexOf(source);
    const qreal t = m_blend.value();
    const Look& from = m_from[i];
    const Look& to = m_to[i];
    namespace Painting = BramwickUI::Painting;
    // The symbol has no halfway value here, so the target's is returned and the cross-fade object
    // draws the change. Opacity going from 1 to 0.5 is 0.8 at t = 0.4.
    return {to.symbol, Painting::mix(from.content, to.content, t), Painting::mix(from.fill, to.fill, t),
            Painting::mix(from.border, to.border, t), from.opacity + (to.opacity - from.opacity) * t};
}

void OnboardingChips::follow()
{
    for (std::size_t i = 0; i < sources.size(); ++i) {
        // A change in the middle of a blend starts from what is drawn.
        m_from[i] = shownLook(sources[i]);
        // Overwritten only after shownLook() has read the old target. The blend is rewound after
        // the loop for the same reason: each chip still needs its old value.
        m_to[i] = look(sources[i]);
        m_symbols[i]->setSymbol(m_to[i].symbol);
    }
    if (m_transaction.animation) {
        m_blend.jumpTo(0);
        m_blend.setTarget(1, *m_transaction.animation);
    } else {
        m_blend.jumpTo(1);
    }
}

QList<QRectF> OnboardingChips::chipRects() const
{
    const QFontMetricsF metrics(labelFont());
    const qreal height = std::max(metrics.height(), symbolSize) + 2 * insetY;
    QList<qreal> widths;
    // Starts one gap below zero because the loop adds a gap after each chip, the last included.
    // Widths 75, 80 and 60 give 231, which is 215 plus two gaps of 8.
    qreal total = -chipGap;
    for (const QString& label : m_labels) {
        widths.append(symbolSize + innerGap + metrics.horizontalAdvance(label) + 2 * insetX);
        total += widths.last() + chipGap;
    }
    QList<QRectF> rects;
    qreal x = (width() - total) / 2;
    for (qreal w : widths) {
        rects.append({x, 0, w, height});
        x += w + chipGap;
    }
    return rects;
}

QSize OnboardingChips::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    qreal total = -chipGap;
    for (const QString& label : m_labels)
        total += symbolSize + innerGap + metrics.horizontalAdvance(label) + 2 * insetX + chipGap;
    // The 2 spare pixels leave about one on each side once chipRects() centres the row.
    return {int(std::ceil(total)) + 2, int(std::ceil(std::max(metrics.height(), symbolSize) + 2 * insetY))};
}

void OnboardingChips::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<QRectF> rects = chipRects();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const Look chip = shownLook(sources[i]);
        const QRectF bounds = rects[qsizetype(i)];
        painter.save();
        painter.setOpacity(chip.opacity);
        painter.setPen(chip.border.alpha() > 0 ? QPen(chip.border, 1) : Qt::NoPen);
        painter.setBrush(chip.fill);
        // Half a pixel inside the bounds, so the 1-wide outline isn't cut off at the widget's
        // edge.
        const QRectF capsule = bounds.adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
        const QRectF symbol(bounds.left() + insetX, bounds.center().y() - symbolSize / 2, symbolSize, symbolSize);
        m_symbols[i]->paint(painter, symbol, QFont::Bold, chip.content);
        painter.setPen(chip.content);
        painter.setFont(labelFont());
        painter.drawText(QRectF(symbol.right() + innerGap, bounds.top(),
                                bounds.right() - insetX - symbol.right() - innerGap, bounds.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, m_labels[i]);
        painter.restore();
    }
}

} // namespace DodiZavudiApp

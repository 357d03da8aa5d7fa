/*
 * Lays out the row of buttons and labels once and afterwards only shows, hides and retitles them.
 * The constructor binds the actions to the buttons, and setContent then applies a whole snapshot
 * of optionals, so nothing shown before stays visible unless the new content names it too. Buttons
 * and labels go through two small helpers, while the success badge measures and paints itself.
 */
#include "DodiZavudiApp/Onboarding/OnboardingBottomBar.h"

#include "DodiZavudiApp/Onboarding/OnboardingButtons.h"
#include "DodiZavudiApp/Onboarding/OnboardingSpinner.h"
#include "DodiZavudiApp/Onboarding/OnboardingText.h"
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"

#include "Platform/SymbolImages.h"

#include <QHBoxLayout>
#include <QPainter>

namespace DodiZavudiApp {

using namespace Qt::StringLiterals;
namespace Theme = DodiZavudiUI::OnboardingTheme;

namespace {

constexpr int barInset = 24;
constexpr int itemSpacing = 10;

void showButton(OnboardingCapsuleButton* button, const std::optional<OnboardingBarButton>& shown)
{
    button->setVisible(shown.has_value());
    if (!shown)
        return;
    // Reached only for a shown button. A hidden one keeps its last title and enabled state until
    // it is shown again, so neither says anything about the current page.
    button->setTitle(shown->title);
    button->setEnabled(shown->enabled);
}

void showText(QLabel* label, const std::optional<QString>& shown)
{
    label->setVisible(shown.has_value());
    if (shown)
        setOnboardingText(label, *shown);
}

} // namespace

// The success badge: a tick and the success text on a soft accent capsule.
class OnboardingSuccessBadge : public QWidget {
public:
    // The font is set here because setText measures the text with it before the first paint.
    OnboardingSuccessBadge() { setFont(onboardingFont(12, QFont::DemiBold)); }

    void setText(const QString& text)
    {
        m_text = text;
        setAccessibleName(text);
        const QFontMetrics metrics(font());
        // Left inset, tick, gap, text and right inset: a text 80 wide gives 14 + 12 + 5 + 80 + 14
        // = 125. paintEvent repeats these offsets, so change them together.
        setFixedSize(14 + 12 + 5 + metrics.horizontalAdvance(text) + 14, metrics.height() + 14);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = Theme::accent();
        fill.setAlphaF(0.14f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(rect(), height() / 2.0, height() / 2.0);
        Platform::SymbolImages::paint(painter, QRectF(14, (height() - 12) / 2.0, 12, 12), u"checkmark.circle.fill"_s,
                                      QFont::DemiBold, Theme::accent());
        painter.setPen(Theme::accent());
        painter.setFont(font());
        // The text starts at 31, just after the tick and its gap. It is left-aligned, so the
        // rectangle's right end does not affect its place.
        painter.drawText(QRectF(14 + 12 + 5, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }

private:
    QString m_text;
};

OnboardingBottomBar::OnboardingBottomBar(const OnboardingBarActions& actions, QWidget* parent)
    : QWidget(parent), m_group(new QWidget), m_back(new OnboardingQuietButton(QString(), true, actions.back)),
      m_spinner(new OnboardingSpinner(14)),
      m_waiting(onboardingText(QString(), {12, QFont::Normal, Theme::secondary()})),
      m_cancel(new OnboardingQuietButton(QString(), true, actions.cancel)), m_success(new OnboardingSuccessBadge),
      m_laterHint(onboardingText(QString(), {10.5, QFont::Normal, Theme::tertiary()})),
      m_later(new OnboardingQuietButton(QString(), true, actions.later)),
      m_action(new OnboardingAccentButton(QString(), true, true, actions.action)),
      m_demo(new OnboardingQuietButton(QString(), true, actions.demo)),
      m_proceed(new OnboardingAccentButton(QString(), true, true, actions.proceed))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(barInset, barInset, barInset, barInset);
    row->setSpacing(itemSpacing);
    row->addWidget(m_back);
    // The stretch takes the spare width, so the group stays at the trailing edge even while the
    // back button is hidden.
    row->addStretch(1);
    row->addWidget(m_group);
    auto* group = new QHBoxLayout(m_group);
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(itemSpacing);
    // The items were made without a parent; adding them to this layout makes m_group their parent
    // and owner. The list's order is the order on screen.
    for (QWidget* item : std::initializer_list<QWidget*>{m_spinner, m_waiting, m_cancel, m_success, m_laterHint,
                                                         m_later, m_action, m_demo, m_proceed})
        group->addWidget(item);
    // Empty content hides every item, otherwise they would all appear with the window before the
    // first page sets its own.
    setContent({});
}

void OnboardingBottomBar::setContent(const OnboardingBarContent& content)
{
    showButton(m_back, content.back);
    m_spinner->setVisible(content.waiting.has_value());
    showText(m_waiting, content.waiting);
    showButton(m_cancel, content.cancel);
    m_success->setVisible(content.success.has_value());
    if (content.success)
        m_success->setText(*content.success);
    showText(m_laterHint, content.laterHint);
    showButton(m_later, content.later);
    showButton(m_action, content.action);
    showButton(m_demo, content.demo);
    showButton(m_proceed, content.proceed);
}

} // namespace DodiZavudiApp

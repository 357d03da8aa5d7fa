#include "DodiZavudiApp/Onboarding/OnboardingText.h"

#include "BramwickUI/AccessibleRole.h"
#include "BramwickUI/Text/PlainLabel.h"
#include "BramwickUICore/Text/CSSFont.h"

namespace DodiZavudiApp {

QFont onboardingFont(qreal size, QFont::Weight weight) { return BramwickUICore::systemFont(size, weight); }

QLabel* onboardingText(const QString& text, const OnboardingTextStyle& style, QWidget* parent)
{
    QLabel* label = BramwickUI::plainLabel(text, parent);
    label->setFont(onboardingFont(style.size, style.weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style.color);
    label->setPalette(palette);
    label->setAlignment(style.alignment | Qt::AlignVCenter);
    if (style.maxWidth > 0) {
        label->setWordWrap(true);
        label->setMaximumWidth(style.maxWidth);
        // As tall as its wrapped lines need at the width it gets, never cut.
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    }
    setOnboardingText(label, text);
    return label;
}

QLabel* onboardingTitle(const QString& text, QWidget* parent)
{
    QLabel* title = onboardingText(text, {24, QFont::Bold}, parent);
    BramwickUI::setAccessibleRole(title, QAccessible::Heading);
    return title;
}

void setOnboardingText(QLabel* label, const QString& text)
{
    label->setText(text);
    if (!label->wordWrap())
        return;
    // A short text keeps its own width; a long one takes the whole maximum and wraps.
    const int natural = label->fontMetrics().boundingRect(QRect(0, 0, 100000, 1000), 0, text).width() + 2;
    label->setMinimumWidth(std::min(natural, label->maximumWidth()));
}

} // namespace DodiZavudiApp

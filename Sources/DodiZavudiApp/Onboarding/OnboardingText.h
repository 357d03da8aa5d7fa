#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>

namespace DodiZavudiApp {

// One text of an onboarding page: plain text in the system font at a fixed size, in one colour, its
// lines centred or leading, wrapping within a maximum width (0: one line).
struct OnboardingTextStyle {
    qreal size = 13;
    QFont::Weight weight = QFont::Normal;
    QColor color = Qt::white;
    Qt::Alignment alignment = Qt::AlignHCenter;
    int maxWidth = 0;
};

QLabel* onboardingText(const QString& text, const OnboardingTextStyle& style, QWidget* parent = nullptr);
// A page's title: large and bold, a heading for assistive technology.
QLabel* onboardingTitle(const QString& text, QWidget* parent = nullptr);
// Changes the text of such a label; a wrapping one takes the width its new text needs.
void setOnboardingText(QLabel* label, const QString& text);
// The same text look for painted text.
QFont onboardingFont(qreal size, QFont::Weight weight = QFont::Normal);

} // namespace DodiZavudiApp

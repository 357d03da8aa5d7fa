/*
 * Lays the given strings out as a two-column grid, one row for each: a counter label on the left,
 * wrapping selectable text on the right. The rows are built once in the constructor, and the
 * counters are plain child labels sharing one object name. numbers() finds them again through that
 * name, so it reports what is on screen rather than counting m_steps.
 */
#include "DodiZavudiApp/Settings/Components/NumberedSteps.h"

#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"

#include "BramwickUICore/Text/CSSFont.h"

#include <QFontMetrics>
#include <QGridLayout>

namespace DodiZavudiApp {

NumberedSteps::NumberedSteps(const QStringList& steps, QWidget* parent) : QWidget(parent), m_steps(steps)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        auto* number = new SettingsLabel(QString::number(i + 1) + u'.', 12, QFont::Normal, SettingsLabel::secondary());
        number->setObjectName(QStringLiteral("stepNumber"));
        number->setFont(BramwickUICore::systemFont(12, QFont::Normal, BramwickUICore::FontDesign::monospaced));
        number->setWordWrap(false);
        auto* text = new SettingsLabel(steps[i], 12, QFont::Normal, SettingsLabel::primary());
        text->setSelectable(true);
        // The grid has no baseline alignment: the number moves down to the text's first baseline.
        const int drop = QFontMetrics(text->font()).ascent() - QFontMetrics(number->font()).ascent();
        // At most one of the two margins is above zero: ascents of 12 for the text and 10 for the
        // number give a drop of 2 and lower the number, a negative drop lowers the text instead.
        number->setContentsMargins(0, qMax(0, drop), 0, 0);
        text->setContentsMargins(0, qMax(0, -drop), 0, 0);
        grid->addWidget(number, int(i), 0, Qt::AlignTop | Qt::AlignLeft);
        grid->addWidget(text, int(i), 1);
    }
    grid->setColumnStretch(1, 1);
    // Comes after the rows, since followsWidth() leaves the policy alone while the layout has no
    // child whose height depends on its width.
    followsWidth(this);
}

QStringList NumberedSteps::numbers() const
{
    QStringList shown;
    for (const SettingsLabel* number : findChildren<SettingsLabel*>(QStringLiteral("stepNumber")))
        shown.append(number->text());
    return shown;
}

} // namespace DodiZavudiApp

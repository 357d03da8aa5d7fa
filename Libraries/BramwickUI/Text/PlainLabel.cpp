/*
 * Builds a QLabel with its format fixed to plain text, since QLabel's default guesses at markup.
 */
#include "BramwickUI/Text/PlainLabel.h"

namespace BramwickUI {

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

} // namespace BramwickUI

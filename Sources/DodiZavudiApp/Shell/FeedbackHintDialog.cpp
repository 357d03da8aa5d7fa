/*
 * Builds a small alert from two texts and a single OK button. Both texts go through plainLabel, so
 * message and hint share one width and wrap alike, and the message also becomes the window title.
 * The two getters read the texts back from the labels.
 */
#include "DodiZavudiApp/Shell/FeedbackHintDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace DodiZavudiApp {

namespace {

QLabel* plainLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // An alert's width: wrapped labels in a fixed-size layout would otherwise take a narrow column.
    label->setFixedWidth(360);
    return label;
}

} // namespace

FeedbackHintDialog::FeedbackHintDialog(const QString& message, const QString& hint, QWidget* parent)
    : QDialog(parent), m_message(plainLabel(message)), m_hint(plainLabel(hint))
{
    QFont bold = m_message->font();
    bold.setBold(true);
    m_message->setFont(bold);
    setWindowTitle(message);
    auto* layout = new QVBoxLayout(this);
    // The dialog takes the size its layout asks for and cannot be resized by hand. As the labels'
    // width is fixed, a longer hint makes it taller, not wider.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_message);
    layout->addWidget(m_hint);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

QString FeedbackHintDialog::message() const { return m_message->text(); }

QString FeedbackHintDialog::hint() const { return m_hint->text(); }

} // namespace DodiZavudiApp

#pragma once

#include <QDialog>

class QLabel;

namespace DodiZavudiApp {

// The alert that tells the user how to send feedback by hand: a message, the hint below it and one
// default OK button. Both texts are shown as plain text, never read as markup: the hint may carry
// the core's text.
class FeedbackHintDialog : public QDialog {
    Q_OBJECT

public:
    FeedbackHintDialog(const QString& message, const QString& hint, QWidget* parent = nullptr);

    QString message() const;
    QString hint() const;

private:
    QLabel* m_message;
    QLabel* m_hint;
};

} // namespace DodiZavudiApp

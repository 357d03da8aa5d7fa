#pragma once

#include <QStringList>
#include <QWidget>

namespace DodiZavudiApp {

// Steps numbered from 1 ("1.", "2.", …) in monospaced digits, each text selectable and wrapping.
class NumberedSteps : public QWidget {
    Q_OBJECT

public:
    explicit NumberedSteps(const QStringList& steps, QWidget* parent = nullptr);

    const QStringList& steps() const { return m_steps; }
    // The shown number of each row, for example "1.".
    QStringList numbers() const;

private:
    QStringList m_steps;
};

} // namespace DodiZavudiApp

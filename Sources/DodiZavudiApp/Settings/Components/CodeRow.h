#pragma once

#include <QWidget>

namespace DodiZavudiApp {

class SettingsLabel;

// A labelled row whose value stands on the right in the monospaced font, selectable.
class CodeRow : public QWidget {
    Q_OBJECT

public:
    CodeRow(const QString& label, const QString& value, QWidget* parent = nullptr);

    QString value() const;

private:
    SettingsLabel* m_value;
};

} // namespace DodiZavudiApp

#pragma once

#include <QLineEdit>

namespace DodiZavudiApp {

// A text field of the settings pages in the family colours of the scheme it draws in.
class SettingsTextField : public QLineEdit {
    Q_OBJECT

public:
    explicit SettingsTextField(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace DodiZavudiApp

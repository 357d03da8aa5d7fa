#pragma once

#include <QWidget>

#include <optional>

namespace DodiZavudiApp {

class SettingsLabel;

// A form section's header: its title, and below it an optional detail in the callout font.
class SectionHeader : public QWidget {
    Q_OBJECT

public:
    SectionHeader(const QString& title, std::optional<QString> detail = std::nullopt, QWidget* parent = nullptr);

    QString title() const;
    std::optional<QString> detail() const;

private:
    SettingsLabel* m_title;
    SettingsLabel* m_detail = nullptr;
};

} // namespace DodiZavudiApp

#pragma once

#include <QWidget>

#include <functional>

namespace DodiZavudiKit {
class SettingsStore;
}

namespace DodiZavudiApp {

// Holds what a page makes from the core's settings guide, and makes it again when the guide changes
// (it arrives after the page may already be shown). The maker may return none.
class GuideSlot : public QWidget {
    Q_OBJECT

public:
    using Maker = std::function<QWidget*()>;

    GuideSlot(DodiZavudiKit::SettingsStore& store, Maker make, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }

private:
    void remake();

    Maker m_make;
    QWidget* m_content = nullptr;
};

} // namespace DodiZavudiApp

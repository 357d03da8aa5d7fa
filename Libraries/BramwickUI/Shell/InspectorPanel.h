#pragma once

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace BramwickUI {

// The kit's inspector: a 280-point panel with a title, a close button (also Escape) and a scrolling
// column of the caller's content. Closing is the caller's: the panel only asks.
class InspectorPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int panelWidth = 280;

    InspectorPanel(const QString& title, const QString& closeLabel, std::function<void()> onClose,
                   QWidget* parent = nullptr);

    // Adds a part to the body's column, 12 points below the one before, all of them at the top; text
    // wraps at the panel's width.
    void addContent(QWidget* part);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_content;
};

} // namespace BramwickUI

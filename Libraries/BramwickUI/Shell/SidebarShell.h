#pragma once

#include <QUrl>
#include <QWidget>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace BramwickUI {

// The kit's window sidebar: a two-word header that drags the window, the caller's scrolling list, an
// optional footer of the caller's and a link row to a web page. With a resize tooltip its trailing edge
// drags its width, kept in the standard defaults under widthKey; shells sharing the key follow each
// other. Without one it is 214 points wide.
class SidebarShell : public QWidget {
    Q_OBJECT

public:
    static constexpr double defaultWidth = 214;
    static constexpr double minWidth = 180;
    static constexpr double maxWidth = 380;

    SidebarShell(const QString& first, const QString& second, const QString& footerTitle,
                 const std::optional<QUrl>& footerURL, const std::optional<QString>& resizeHelp,
                 const QString& widthKey, QWidget* content, QWidget* footer = nullptr, QWidget* parent = nullptr);

    static double resolvedWidth(std::optional<double> stored, bool resizable);
    double shownWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyWidth();
    void dragged(qreal dx);

    QString m_widthKey;
    bool m_resizable;
    std::optional<double> m_dragStart;
    QWidget* m_header;
    QScrollArea* m_list;
    QWidget* m_handle = nullptr;
};

} // namespace BramwickUI

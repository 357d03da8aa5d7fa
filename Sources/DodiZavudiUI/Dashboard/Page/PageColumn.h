#pragma once

#include <QWidget>

namespace DodiZavudiUI {

struct PageColumnStyle {
    static constexpr double maxWidth = 1180;
    static constexpr double sidePadding = 22.4;
    // On family pages.
    static constexpr double familyMaxWidth = 1880;
    static constexpr double familySidePadding = 28;
};

// The page's centred column of bounded width with room at the sides, wider on family pages (read
// from the hooks when laid out).
class PageColumn : public QWidget {
    Q_OBJECT

public:
    explicit PageColumn(QWidget* content, QWidget* parent = nullptr);

    // The content's frame inside a column of the given width.
    static QRect contentRect(int width, bool familyPage);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool familyPage() const;

    QWidget* m_content;
};

} // namespace DodiZavudiUI

#pragma once

#include <QWidget>

namespace DodiZavudiUI {

// The page's centred column of bounded width: at most 1180 points with 22.4 at the sides, or 1880
// and 28 on family pages (read from the hooks when laid out).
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

#pragma once

#include <QWidget>

#include <optional>

namespace BramwickUI {

class CSSText;

// A full-width band at the top of a page section: the leading part and the toolbar in a centred
// reading column, over the slice of the window's wash that lies behind the band.
class SectionHead : public QWidget {
    Q_OBJECT

public:
    SectionHead(qreal maxWidth, QWidget* leading, QWidget* toolbar, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A one-line section title, announced as a heading.
class SectionTitle : public QWidget {
    Q_OBJECT

public:
    explicit SectionTitle(const QString& text, QWidget* parent = nullptr);
    CSSText* text() const { return m_text; }

private:
    CSSText* m_text;
};

// A one-line page title, a heading, with an optional one-line subtitle 2 points under it.
class PageTitle : public QWidget {
    Q_OBJECT

public:
    PageTitle(const QString& title, std::optional<QString> subtitle = std::nullopt, QWidget* parent = nullptr);
};

} // namespace BramwickUI

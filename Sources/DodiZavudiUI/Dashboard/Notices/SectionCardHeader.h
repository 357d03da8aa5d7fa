#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardKPI.h"

#include <QWidget>

#include <optional>

class QHBoxLayout;

namespace DodiZavudiUI {

class DashboardText;
class LineIcon;

struct SectionCardHeaderStyle {
    static constexpr double metaSize = 11.5;
    // Between the leading group and the meta text, and between icon, title and (i).
    static constexpr double spacing = 12;
    static constexpr double groupSpacing = 7;
};

// The head row of a dashboard card: line icon, title and an optional (i) at the leading edge, an
// optional one-line meta text at the trailing edge on the title's first baseline. The meta text
// keeps its full width; the title is what runs out of room. New content updates the row in place.
class SectionCardHeader : public QWidget {
    Q_OBJECT

public:
    struct Content {
        QString symbol;
        QString title;
        std::optional<QString> meta;
        std::optional<DodiZavudiKit::DashboardKPI::Help> help;
        std::optional<QString> helpLabel;

        bool operator==(const Content&) const = default;
    };

    SectionCardHeader(Content content, double titleSize, QWidget* parent = nullptr);

    const Content& content() const { return m_content; }
    void setContent(Content content);

private:
    void showHelp();
    void showMeta();

    Content m_content;
    QHBoxLayout* m_group;
    LineIcon* m_icon;
    QWidget* m_info = nullptr;
    DashboardText* m_meta;
    DashboardText* m_title;
};

} // namespace DodiZavudiUI

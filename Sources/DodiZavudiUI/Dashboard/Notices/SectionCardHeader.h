#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardKPI.h"

#include <QWidget>

#include <optional>

namespace DodiZavudiUI {

class DashboardText;

// The head row of a dashboard card: line icon, title and an optional (i) at the leading edge, an
// optional one-line meta text at the trailing edge on the title's first baseline. The meta text
// keeps its full width; the title is what runs out of room.
class SectionCardHeader : public QWidget {
    Q_OBJECT

public:
    SectionCardHeader(const QString& symbol, const QString& title, double titleSize, std::optional<QString> meta,
                      std::optional<DodiZavudiKit::DashboardKPI::Help> help, std::optional<QString> helpLabel,
                      QWidget* parent = nullptr);

    QWidget* infoButton() const { return m_info; }
    DashboardText* metaText() const { return m_meta; }
    DashboardText* titleText() const { return m_title; }

private:
    QWidget* m_info = nullptr;
    DashboardText* m_meta = nullptr;
    DashboardText* m_title = nullptr;
};

} // namespace DodiZavudiUI

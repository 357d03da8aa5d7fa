#pragma once

#include <QWidget>

#include <optional>

namespace BramwickUI {

class LinkButton;

// One setting: a title with an optional wrapping explanation, the caller's control at the trailing
// side, and a faint separator inside the row's bottom edge.
class SettingRow : public QWidget {
    Q_OBJECT

public:
    SettingRow(const QString& title, std::optional<QString> detail, QWidget* control, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The show-more / show-less link under a shortened list; there only while the list is longer than its
// limit. It flips the caller's expanded flag.
class ShowMore : public QWidget {
    Q_OBJECT

public:
    ShowMore(qsizetype total, qsizetype limit, bool expanded, const QString& moreLabel, const QString& lessLabel,
             QWidget* parent = nullptr);

    static bool isShown(qsizetype total, qsizetype limit) { return total > limit; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

Q_SIGNALS:
    void expandedChanged(bool expanded);

private:
    bool m_expanded;
    QString m_more;
    QString m_less;
    LinkButton* m_link;
};

} // namespace BramwickUI

#pragma once

#include "DodiZavudiKit/Layout/SportBlockLayout.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace DodiZavudiUI {

// The blocks' texts: notes and lines, the muted paragraphs and the section titles.
struct SportBlocksStyle {
    static constexpr qreal noteSize = 11.2;
    static constexpr qreal lineSize = 11.2;
    static constexpr qreal mutedSize = 13.12;
    static constexpr qreal sectionTitleSize = 13.12;
};

// Records the option picked in a choice; the owner keeps the picks.
using SportChoiceSelect = std::function<void(const QString& choiceID, const QString& optionID)>;
// What other owners pass for a hovered preview; the blocks take it and draw nothing with it.
using SportPreviewHover = std::function<void(std::optional<QString>)>;

// The options an owner's user picked in its choice blocks, by choice id. The lookups it hands out
// refer to it, so it must outlive the blocks that use them.
class SportChoiceMap {
public:
    DodiZavudiKit::SportChoicePick pick() const;
    SportChoiceSelect select();
    void clear() { m_picks.clear(); }
    const QHash<QString, QString>& picks() const { return m_picks; }

private:
    QHash<QString, QString> m_picks;
};

// A section's card look: padded 16 at the sides and 14 above and below, on the well colour in a
// radius-10 rectangle, taking all the room offered.
class SportCard : public QWidget {
    Q_OBJECT

public:
    explicit SportCard(QWidget* content, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

QWidget* sportCard(QWidget* content);

// A note of the blocks: small, in the text colour, wrapping.
class SportNoteText : public DashboardText {
    Q_OBJECT

public:
    explicit SportNoteText(const QString& text, QWidget* parent = nullptr);
};

// The options of a choice as capsule tabs, one element for assistive technology named by the choice.
class SportPillsView : public QWidget {
    Q_OBJECT

public:
    SportPillsView(const DodiZavudiKit::SportPills& pills, SportChoiceSelect select, QWidget* parent = nullptr);
};

// What every block of one stack shares.
struct SportBlockContext {
    std::optional<QString> sectionTitle;
    DodiZavudiKit::SportChoicePick choice;
    SportChoiceSelect select;
    std::optional<DodiZavudiKit::SportPills> reservedPills;
};

// One block drawn by its kind.
class SportBlockItem : public QWidget {
    Q_OBJECT

public:
    SportBlockItem(const DodiZavudiKit::SportBlock& block, const SportBlockContext& context, QWidget* parent = nullptr);
};

// A vertical run of layout items: gaps by the items' margins, and at the top level from 820 pt on two
// compact sections side by side in a pair of cards.
class SportBlockStack : public QWidget {
    Q_OBJECT

public:
    SportBlockStack(QList<DodiZavudiKit::SportLayoutItem> items, double leadingMargin, bool inSection,
                    SportBlockContext context, QWidget* parent = nullptr);

    // The items shown: a reserved pills row first when the items do not begin with pills.
    const QList<DodiZavudiKit::SportLayoutItem>& shown() const { return m_shown; }
    bool hasReservedRow() const { return m_reservedRow; }
    // The rows as item indices, by the measured width.
    QList<QList<qint64>> rows() const;
    QList<QWidget*> rowWidgets() const { return m_rowWidgets; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    QWidget* itemView(qint64 index, const std::optional<DodiZavudiKit::SportPills>& reserved);

    QList<DodiZavudiKit::SportLayoutItem> m_shown;
    double m_leadingMargin;
    bool m_inSection;
    SportBlockContext m_context;
    bool m_reservedRow = false;
    bool m_wide = false;
    QVBoxLayout* m_column;
    QList<QWidget*> m_rowWidgets;
};

// A titled section: the title, its body's stack, then its note.
class SportSectionView : public QWidget {
    Q_OBJECT

public:
    SportSectionView(const DodiZavudiKit::SportBlock::Section& section, const SportBlockContext& context,
                     QWidget* parent = nullptr);
};

// A list of sport blocks, choices expanded into their pills and picked variant; a pick redraws the list
// with the owner's new choice.
class SportBlocksView : public QWidget {
    Q_OBJECT

public:
    SportBlocksView(QList<DodiZavudiKit::SportBlock> blocks, double leadingMargin,
                    DodiZavudiKit::SportChoicePick choice, SportChoiceSelect select,
                    SportPreviewHover previewHover = {}, QWidget* parent = nullptr);

private:
    void build();

    QList<DodiZavudiKit::SportBlock> m_blocks;
    double m_leadingMargin;
    DodiZavudiKit::SportChoicePick m_choice;
    SportChoiceSelect m_select;
    QVBoxLayout* m_column;
};

} // namespace DodiZavudiUI

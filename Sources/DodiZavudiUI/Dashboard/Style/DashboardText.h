#pragma once

#include "BramwickUI/KeptPixels.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardPalette.h"

#include <QHash>
#include <QLabel>
#include <QMetaObject>

#include <functional>
#include <memory>
#include <optional>

class QTextDocument;

namespace DodiZavudiUI {

// Text in the system font coloured from the dashboard palette, always plain text. The colour is taken
// again whenever the palette around it changes. It paints exactly what QLabel paints, from a layout
// kept across paints, and keeps its measures for each width while nothing they depend on changes:
// QLabel shapes its text again for every paint and every measure.
class DashboardText : public QLabel {
    Q_OBJECT

public:
    using Role = QColor DashboardPalette::*;

    DashboardText(const QString& text, double size, QFont::Weight weight, Role color, QWidget* parent = nullptr);
    ~DashboardText() override;

    void setColorRole(Role color);
    void setTextOpacity(double opacity);
    // Lets the user select and copy the text.
    void setSelectable(bool selectable);
    Role colorRole() const { return m_role; }

    // A wrapping text asks for its width on one line and wraps only when given less.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What QLabel's measures of the text depend on.
    struct Measured {
        QString text;
        Qt::TextFormat format = Qt::PlainText;
        QFont font;
        int dpi = 0;
        Qt::Alignment alignment;
        bool wrap = false;
        Qt::TextInteractionFlags interaction;
        QMargins margins;
        int margin = 0;
        int indent = 0;
        int frameWidth = 0;
        QSize minimum;
        bool operator==(const Measured&) const = default;
        friend size_t qHash(const Measured& m, size_t seed = 0)
        {
            return qHashMulti(seed, m.text, int(m.format), m.font, m.dpi, int(m.alignment), m.wrap, int(m.interaction),
                              m.margins.left(), m.margins.top(), m.margins.right(), m.margins.bottom(), m.margin,
                              m.indent, m.frameWidth, m.minimum);
        }
    };
    // A measure of a text alike in all it depends on, at a width; the ideal width at none.
    struct Measure {
        Measured measured;
        int width = 0;
        bool operator==(const Measure&) const = default;
        friend size_t qHash(const Measure& m, size_t seed = 0) { return qHashMulti(seed, m.measured, m.width); }
    };
    static constexpr int idealWidth = -1;
    // The size at no width, the widest word's, and at any width, the text on as few lines as it has.
    static constexpr int narrowest = -2;
    static constexpr int widest = -3;
    // What QLabel measured of any text, kept for all: a card built again for a new answer mostly shows
    // texts measured before, and a selectable text measures through a whole text document.
    static QHash<Measure, QSize>& sharedMeasures();
    static QSize keptMeasure(const Measure& measure, const std::function<QSize()>& take);

    void applyColor();
    Measured measured() const;
    // Drops the kept measures when what they were taken from changed.
    void keepMeasuresOf(const Measured& now) const;
    // Whether QLabel would paint this text itself, without a text control, the way it is drawn here.
    bool paintsPlainly() const;
    // Whether the text is drawn as QLabel draws it in the plain case: left to right, in the plain style,
    // without frame or indent.
    bool drawsTextAlone() const;
    // Whether a text QLabel paints through its text control looks as its document alone draws it: nothing
    // selected, no cursor or link to show, laid out as a plain text is.
    bool paintsAsDocument() const;
    // The text as QLabel's text control draws it when nothing is selected, from kept pixels where the
    // same text was drawn over the same backdrop before: drawing a document's glyphs costs far more.
    void paintDocumentKept();
    // The text in a document of its own, in the label's font and without margins.
    std::unique_ptr<QTextDocument> documentOfText() const;
    // The text as QLabel's text control holds it: aligned and wrapped as the label is.
    std::unique_ptr<QTextDocument> controlDocument() const;
    // Whether the size for a width is taken here as QLabel takes it: plain or rich, left to right,
    // without indent, frame or mnemonic.
    bool measuresHere() const;
    // QLabel's size at a width (any width for a text on one line), each measure laid out once: QLabel
    // lays a selectable text out again to put its document back after every measure, and lays out
    // three to five times for its minimum.
    QSize sizeForWidth(int width) const;
    QSize keptSizeForWidth(int width) const;

    Role m_role;
    double m_opacity = 1;
    QMetaObject::Connection m_watch;
    mutable std::optional<Measured> m_measured;
    mutable QHash<int, int> m_heights;
    mutable std::optional<QSize> m_hint;
    mutable std::optional<QSize> m_minimum;
    // The text as QLabel's text control holds it, for measures and paints of a selectable or rich text.
    mutable std::unique_ptr<QTextDocument> m_document;
    BramwickUI::KeptPixels m_pixels;
};

// A card's title: semibold, the palette's text colour, selectable, a heading for assistive technology.
class CardTitle : public DashboardText {
    Q_OBJECT

public:
    CardTitle(const QString& text, double size, QWidget* parent = nullptr);
};

} // namespace DodiZavudiUI

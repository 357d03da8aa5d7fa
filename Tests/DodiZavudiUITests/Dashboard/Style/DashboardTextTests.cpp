/*
 * Holds DashboardText to the behaviour of a plain QLabel while it keeps layouts and measurements
 * between calls. Each comparison sets up a QLabel like the text, puts the same change on both or
 * copies the changed state over, and then compares pictures or sizes. Texts are measured or
 * painted before a change as well as after it, because only a value kept from before can turn out
 * stale. The one intended difference is the preferred width of a wrapping text, which has its own
 * test.
 */
#include "UITestSupport.h"

#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include <QLabel>

#include <functional>

using namespace DodiZavudiUI;

namespace {

class DashboardTextTest : public UITest::DashboardFixture {};

// A plain QLabel set up as the dashboard text is: what it paints and measures is what the text must.
void copySetUp(const DashboardText& text, QLabel& label)
{
    label.setTextFormat(text.textFormat());
    label.setText(text.text());
    label.setFont(text.font());
    label.setWordWrap(text.wordWrap());
    label.setAlignment(text.alignment());
    label.setContentsMargins(text.contentsMargins());
    label.setMargin(text.margin());
    label.setMinimumSize(text.minimumSize());
    label.setTextInteractionFlags(text.textInteractionFlags());
    label.setPalette(text.palette());
    // Comes after the minimum size, which bounds what resize can set.
    label.resize(text.size());
}

// One step applied alike to a DashboardText and a QLabel. It takes a QLabel reference, and setters
// such as setText are not virtual, so the call reaches QLabel's own version. DashboardText
// therefore has to notice the change by other means than a setter of its own.
struct Change {
    const char* name;
    std::function<void(QLabel&)> apply;
};

const QString wrappingText =
    QStringLiteral("A longer note that wraps over a few lines when its card is narrow, as the day briefs do.");

// Plain, selectable and rich texts keep painting QLabel's picture through every change, painted twice
// after each (laid out, then from what was kept).
TEST_F(DashboardTextTest, PaintsWhatQLabelPaintsAfterEachChange)
{
    // The changes add up, so the order matters: the narrow size acts on the wrapped text set just
    // before, and the selection is cleared before the widget is disabled. Where the format is
    // rich, the line break in "two lines" is ordinary white space and makes no new line.
    const Change changes[] = {
        {"another text", [](QLabel& label) { label.setText(QStringLiteral("Resting heart rate 52 bpm")); }},
        {"wrapping", [](QLabel& label) { label.setText(wrappingText); }},
        {"narrower", [](QLabel& label) { label.resize(140, 90); }},
        {"two lines", [](QLabel& label) { label.setText(QStringLiteral("First line\nsecond line")); }},
        {"centred", [](QLabel& label) { label.setAlignment(Qt::AlignCenter); }},
        {"right and bottom", [](QLabel& label) { label.setAlignment(Qt::AlignRight | Qt::AlignBottom); }},
        {"inset", [](QLabel& label) { label.setContentsMargins(5, 7, 3, 2); }},
        {"bold", [](QLabel& label) { label.setFont(BramwickUICore::systemFont(17, QFont::Bold)); }},
        {"selected", [](QLabel& label) { label.setSelection(2, 6); }},
        {"unselected", [](QLabel& label) { label.setSelection(0, 0); }},
        {"disabled", [](QLabel& label) { label.setEnabled(false); }},
    };
    // Each entry prepares a new text: as built, selectable, rich, and rich with a link that can be
    // reached by keyboard.
    const std::function<void(DashboardText&)> kinds[] = {
        [](DashboardText&) {},
        [](DashboardText& text) { text.setSelectable(true); },
        [](DashboardText& text) {
            text.setTextFormat(Qt::RichText);
            text.setText(QStringLiteral("Average: <span style=\"font-weight:600\">7 h 12 min</span>"));
        },
        [](DashboardText& text) {
            text.setTextFormat(Qt::RichText);
            text.setText(QStringLiteral("Sleep <a href=\"sleep\">7 h 12 min</a>, see the night"));
            text.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByKeyboard);
        },
    };
    for (const auto& kind : kinds) {
        DashboardText text(QStringLiteral("Sleep"), 13.76, QFont::Normal, &DashboardPalette::muted);
        text.resize(260, 60);
        // Has to run before copySetUp, so that the label takes over the format, text and
        // interaction flags set here.
        kind(text);
        QLabel label;
        copySetUp(text, label);
        // Both must start from the same picture. Otherwise each later step would fail for a reason
        // that has nothing to do with its change.
        ASSERT_EQ(text.grab().toImage(), label.grab().toImage());
        for (const Change& change : changes) {
            change.apply(text);
            change.apply(label);
            // The label's picture is taken once per change and serves both comparisons, so the two
            // paintings of the text are also held equal to each other.
            const QImage expected = label.grab().toImage();
            EXPECT_EQ(text.grab().toImage(), expected) << change.name << ", laid out";
            EXPECT_EQ(text.grab().toImage(), expected) << change.name << ", kept";
        }
    }
}

// The kept heights and minimum sizes follow every change QLabel's follow.
TEST_F(DashboardTextTest, MeasuresWhatQLabelMeasuresAfterEachChange)
{
    // These changes add up too. Text, font, margins, format, interaction and minimum size each
    // take a turn, since each can alter a height, and the later ones return from rich to plain and
    // from wrapping to one line.
    const Change changes[] = {
        {"wrapping", [](QLabel& label) { label.setText(wrappingText); }},
        {"larger", [](QLabel& label) { label.setFont(BramwickUICore::systemFont(19, QFont::Normal)); }},
        {"inset", [](QLabel& label) { label.setContentsMargins(4, 6, 4, 6); }},
        {"margin", [](QLabel& label) { label.setMargin(3); }},
        {"two paragraphs", [](QLabel& label) { label.setText(wrappingText + QStringLiteral("\nAnd a second one.")); }},
        {"selectable", [](QLabel& label) { label.setTextInteractionFlags(Qt::TextSelectableByMouse); }},
        {"centred", [](QLabel& label) { label.setAlignment(Qt::AlignCenter); }},
        {"wider at least", [](QLabel& label) { label.setMinimumWidth(100); }},
        {"rich",
         [](QLabel& label) {
             label.setTextFormat(Qt::RichText);
             label.setText(QStringLiteral("Average <b>7 h 12 min</b> over the nights of this week"));
         }},
        {"shorter", [](QLabel& label) { label.setText(QStringLiteral("Short")); }},
        {"plain again",
         [](QLabel& label) {
             label.setTextFormat(Qt::PlainText);
             label.setTextInteractionFlags(Qt::NoTextInteraction);
             label.setText(wrappingText);
         }},
        {"one line", [](QLabel& label) { label.setWordWrap(false); }},
        {"one line selectable", [](QLabel& label) { label.setTextInteractionFlags(Qt::TextSelectableByMouse); }},
        {"taller at least", [](QLabel& label) { label.setMinimumHeight(40); }},
    };
    DashboardText text(QStringLiteral("Steps"), 13.76, QFont::Normal, &DashboardPalette::muted);
    QLabel label;
    copySetUp(text, label);
    // Several widths, so that a height kept for one width cannot be returned for another
    // unnoticed.
    const int widths[] = {60, 140, 320};
    for (const Change& change : changes) {
        // Measuring before the change fills the kept values with the old state. Without this the
        // checks below would compute afresh and could not catch a value that should have been
        // dropped.
        for (int width : widths)
            text.heightForWidth(width);
        text.minimumSizeHint();
        change.apply(text);
        change.apply(label);
        for (int width : widths)
            EXPECT_EQ(text.heightForWidth(width), label.heightForWidth(width)) << change.name << " at " << width;
        // QLabel keeps its minimum through a change of the widget's minimum size: a new one is asked.
        QLabel fresh;
        copySetUp(text, fresh);
        EXPECT_EQ(text.minimumSizeHint(), fresh.minimumSizeHint()) << change.name;
        // A wrapping text asks for its width on one line, where QLabel asks for a shape of its own.
        if (!text.wordWrap()) {
            EXPECT_EQ(text.sizeHint(), fresh.sizeHint()) << change.name;
        }
    }
}

// A wrapping text asks for the width that holds each of its lines whole: a pixel less wraps it.
TEST_F(DashboardTextTest, AsksForItsWidthOnOneLine)
{
    // Each text has a space to break at. A single word could not wrap at one pixel less, and its
    // height would not grow.
    const QString texts[] = {
        QStringLiteral("Resting heart rate 52 bpm"),
                       QStringLiteral("Two words"), QStringLiteral("7 h 12 min · 61 bpm"),
                                                                   QStringLiteral("Größe ½ und Übermaß"), wrappingText};
    const std::function<void(DashboardText&)> kinds[] = {
        [](DashboardText&) {},
        [](DashboardText& text) { text.setSelectable(true); },
        [](DashboardText& text) { text.setContentsMargins(3, 0, 5, 0); },
    };
    for (const auto& kind : kinds) {
        for (const QString& content : texts) {
            DashboardText text(content, 13.76, QFont::Normal, &DashboardPalette::text);
            kind(text);
            // The hint must be the smallest width that works. Were it two pixels too wide, the
            // text would still fit at one pixel less, its height would stay the same and the
            // second check would fail.
            const QSize hint = text.sizeHint();
            EXPECT_EQ(hint.height(), text.minimumSizeHint().height()) << content.toStdString();
            EXPECT_GT(text.heightForWidth(hint.width() - 1), hint.height()) << content.toStdString();
        }
    }
}

// Heights are kept for all texts: a text built after another is measured measures as QLabel does,
// whether it is alike in everything or differs from it in one thing.
TEST_F(DashboardTextTest, MeasuresAsQLabelAfterTextsMeasuredBefore)
{
    // Unlike the lists above, each entry is applied to a new text and does not add to the one
    // before. The alike text may reuse the kept heights; each of the others differs from the first
    // in one property that must keep it from getting a wrong height.
    const Change differences[] = {
        {"alike", [](QLabel&) {}},
        {"another text", [](QLabel& label) { label.setText(wrappingText + QStringLiteral(" And one more.")); }},
        {"larger", [](QLabel& label) { label.setFont(BramwickUICore::systemFont(19, QFont::Normal)); }},
        {"inset", [](QLabel& label) { label.setContentsMargins(4, 6, 4, 6); }},
        {"selectable", [](QLabel& label) { label.setTextInteractionFlags(Qt::TextSelectableByMouse); }},
        {"one line", [](QLabel& label) { label.setWordWrap(false); }},
        {"taller at least", [](QLabel& label) { label.setMinimumHeight(90); }},
    };
    const int widths[] = {60, 140, 320};
    // Measured at the same widths as the later texts, so its heights are already kept when they
    // ask. It stays alive through the whole loop.
    DashboardText first(wrappingText, 13.76, QFont::Normal, &DashboardPalette::muted);
    for (int width : widths)
        first.heightForWidth(width);
    first.sizeHint();
    for (const Change& difference : differences) {
        DashboardText text(wrappingText, 13.76, QFont::Normal, &DashboardPalette::muted);
        // The difference goes onto the text alone and reaches the label through copySetUp, so an
        // entry may only change what copySetUp copies.
        difference.apply(text);
        QLabel label;
        copySetUp(text, label);
        for (int width : widths)
            EXPECT_EQ(text.heightForWidth(width), label.heightForWidth(width)) << difference.name << " at " << width;
        // The preferred width is the text's own and may differ from QLabel's, so only the height
        // is compared: it must be what a QLabel needs at that width.
        EXPECT_EQ(text.sizeHint().height(), label.heightForWidth(text.sizeHint().width())) << difference.name;
    }
}

} // namespace

// Renders every kit control in every look to PNG files under the build folder, to look at the kit.
#include "KitTestSupport.h"

#include "BramwickUI/Cards/BramwickLogo.h"
#include "BramwickUI/Cards/Card.h"
#include "BramwickUI/Cards/CardHead.h"
#include "BramwickUI/Cards/InfoRow.h"
#include "BramwickUI/Cards/Kpi.h"
#include "BramwickUI/Cards/Legend.h"
#include "BramwickUI/Cards/Meter.h"
#include "BramwickUI/Cards/SectionHead.h"
#include "BramwickUI/Cards/Tip.h"
#include "BramwickUI/Cards/Unavailable.h"
#include "BramwickUI/ClickableControl.h"
#include "BramwickUI/Controls/BWDropdown.h"
#include "BramwickUI/Controls/BWMenuButton.h"
#include "BramwickUI/Controls/BWSearchField.h"
#include "BramwickUI/Controls/BWStepper.h"
#include "BramwickUI/Controls/BWToggle.h"
#include "BramwickUI/Controls/ChoiceTile.h"
#include "BramwickUI/Controls/CockpitButton.h"
#include "BramwickUI/Controls/Disclosure.h"
#include "BramwickUI/Controls/ExternalLink.h"
#include "BramwickUI/Controls/LinkButton.h"
#include "BramwickUI/Controls/Pill.h"
#include "BramwickUI/Controls/Segmented.h"
#include "BramwickUI/Controls/SettingRow.h"
#include "BramwickUI/Controls/SymbolView.h"
#include "BramwickUI/Environment.h"
#include "BramwickUI/Layout/BWTable.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUI/Text/MessageTexts.h"
#include "BramwickUI/Window/BramwickWindowRoot.h"
#include "BramwickUI/Window/Pebble.h"
#include "Platform/SymbolImages.h"
#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include <functional>

using namespace BramwickUI;
using namespace KitTest;
namespace BW = BramwickUICore::BW;

namespace {

// One way the whole kit can look. The test hands family to setFamilyAppearance and dark to the
// pinned appearance, and puts name in the file names.
struct Look {
    const char* name;
    bool family;
    bool dark;
};

// One sample. It holds a factory and not a widget because each look and state needs a fresh one,
// which the stage then owns and destroys. The name goes into the file name, so two entries with
// the same name would overwrite each other's pictures.
struct GalleryEntry {
    const char* name;
    std::function<QWidget*()> make;
    int width = 0; // 0: the control's own width
};

// The kit page colour behind each sample, as in a kit window, with the theme of the look being drawn.
class GalleryBackdrop : public QWidget {
public:
    // Reads the four theme colours while the backdrop is built, so the look must be switched
    // before a stage is made.
    GalleryBackdrop()
    {
        Environment::install(this).setBramwickTheme({BW::teal(), BW::tealHover(), BW::blue(), BW::amber()});
    }

protected:
    // Fills the margins too, so the corner pixel the test compares with is page colour.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), resolved(BW::page(), this)); }
};

// Builds the list without making a widget: the constructors run only when the test calls make. A
// new control gets its pictures by one more entry here.
QList<GalleryEntry> galleryEntries()
{
    // An entry without a third value keeps width 0 and is measured by its size hint; one with a
    // value, such as 320 for the wide button, is measured at that width.
    return {
        {"CockpitButton-solid", [] { return new CockpitButton(QStringLiteral("Sync now")); }},
        {"CockpitButton-ghost",
         [] { return new CockpitButton(QStringLiteral("Later"), cockpitButton(ButtonKind::ghost)); }},
        {"CockpitButton-warn",
         [] { return new CockpitButton(QStringLiteral("Reset"), cockpitButton(ButtonKind::warn, true)); }},
        {"CockpitButton-wide",
         [] { return new CockpitButton(QStringLiteral("Continue"), cockpitButton(ButtonKind::solid, false, true)); },
         320},
        {"LinkButton", [] { return new LinkButton(QStringLiteral("Show details")); }},
        {"Pill",
         [] {
             // The stage takes a single widget, so the pills share a plain box. The box is no
             // ClickableControl, which leaves it with the normal picture alone.
             auto* box = new QWidget;
             auto* row = new QHBoxLayout(box);
             row->addWidget(new Pill(QStringLiteral("plain"), PillTone::plain));
             row->addWidget(new Pill(QStringLiteral("ok"), PillTone::ok));
             row->addWidget(new Pill(QStringLiteral("new"), PillTone::newTone));
             row->addWidget(new Pill(QStringLiteral("bad"), PillTone::bad));
             return box;
         }},
        {"Card",
         [] {
             auto* card = new Card(true, QMargins(16, 16, 16, 16));
             card->contentLayout()->addWidget(new CardHead(QStringLiteral("Resting heart rate over the last weeks"), new Pill(QStringLiteral("new"), PillTone::newTone)));
             card->contentLayout()->addWidget(new Hint(QStringLiteral("Measured at night, averaged per day."), 12.5));
             card->contentLayout()->addWidget(
                 new InfoRow(QStringLiteral("Average"), QStringLiteral("52 bpm"), BW::bone()));
             card->contentLayout()->addWidget(new EmptyText(QStringLiteral("No data for this week."), 12.5));
             card->contentLayout()->addWidget(new ErrorText(QStringLiteral("The core did not answer.")));
             card->contentLayout()->addWidget(new ProgressText(QStringLiteral("Importing 3 of 7 files…")));
             card->contentLayout()->addWidget(
                 new Unavailable(QStringLiteral("Not available"), QStringLiteral("No source")));
             return card;
         },
         360},
        {"Card-narrow",
         [] {
             // A long title and a pill share 260 of width, so the title has little room beside the
             // pill.
             auto* card = new Card(false, QMargins(16, 16, 16, 16));
             card->contentLayout()->addWidget(new CardHead(
                 QStringLiteral("Resting heart rate over the last weeks, measured at night and averaged per day"),
                                new Pill(QStringLiteral("new"), PillTone::newTone)));
             card->contentLayout()->addWidget(new Hint(QStringLiteral("Measured at night, averaged per day."), 12.5));
             return card;
         },
         260},
        {"Kpi",
         [] {
             return new Kpi(QStringLiteral("Steps"), QStringLiteral("8 412"), QStringLiteral("+4 % vs. last week"),
                                                                                             true, 26, BW::green());
         },
         200},
        {"Meter", [] { return new Meter(0.426); }, 200},
        {"Legend",
         [] {
             return new Legend({{{LegendKey::Kind::line, BW::teal()}, QStringLiteral("Heart rate")},
                                 {{LegendKey::Kind::swatch, BW::blue()}, QStringLiteral("Sleep")},
                                  {{LegendKey::Kind::dashed, BW::amber()}, QStringLiteral("Baseline")},
                                   {{LegendKey::Kind::ring, BW::pink()}, QStringLiteral("Workout")}},
                                  true);
         },
         200},
        {"Segmented",
         [] {
             return new Segmented(
                 {{7, QStringLiteral("Week")}, {30, QStringLiteral("Month")}, {365, QStringLiteral("Year")}}, 30);
         }},
        {"WindowRoot",
         [] {
             auto* content = new QWidget;
             auto* column = new QVBoxLayout(content);
             column->addWidget(new SectionHead(
                 400, new SectionTitle(QStringLiteral("Sleep")), new Pill(QStringLiteral("7 days"), PillTone::plain)));
             column->addWidget(new PageTitle(QStringLiteral("Overview"), QStringLiteral("Last synced 5 minutes ago")));
             // Aligned left so that the column does not stretch it across the page.
             column->addWidget(new Pebble(), 0, Qt::AlignLeft);
             column->addStretch(1);
             auto* root = new BramwickWindowRoot(content);
             // The stage measures by hints, which leave out an explicit minimum. This one still
             // counts through the backdrop's layout, which keeps its window at 544 by 324 or more:
             // 520 and 300 plus 12 on each side.
             root->setMinimumSize(520, 300);
             return root;
         },
         520},
        {"BWTable",
         [] {
             auto* table = new BWTable({QStringLiteral("Day"), QStringLiteral("Steps"), QStringLiteral("Sleep")},
                                                       QList<qreal>{2, 1, 1});
             table->setRows(
                 {QStringLiteral("mon"), QStringLiteral("tue"), QStringLiteral("wed")},
                                 [](qsizetype r, qsizetype c) {
                                     const QStringList days = {QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday")};
                                     // Column 0 shows the day, the others a number that grows with
                                     // row and column: row 0 gives 4000 in both, row 2 gives 4000
                                     // + 1234 * 2 * 1 = 6468 and then 4000 + 1234 * 2 * 2 = 8936.
                                     return BWTable::cellText(c == 0 ? days.at(r)
                                                                     : QString::number(4000 + 1234 * r * c));
                                 },
                                 true);
             return table;
         },
         360},
        {"Disclosure",
         [] {
             auto* box = new QWidget;
             auto* column = new QVBoxLayout(box);
             auto* open = new Disclosure(QStringLiteral("Advanced options"), 13,
                                                        new Hint(QStringLiteral("Shown while open."), 12.5));
             // Opened here, before the stage measures the box: the height is worked out once, and
             // the hint has to be part of it.
             open->header()->setOpen(true);
             column->addWidget(open);
             column->addWidget(new Disclosure(QStringLiteral("More"), 13, new QWidget, DisclosureMarker::triangle));
             column->addWidget(new Disclosure(new CSSText(QStringLiteral("Own label view"), {13}, BW::bone()),
                                                          {DisclosureMarker::triangle, 13}, new QWidget));
             return box;
         },
         260},
        {"DisclosureHeader",
         [] { return new DisclosureHeader(QStringLiteral("Details"), BramwickDisclosureStyle::bramwick()); }, 200},
        {"Tip",
         [] {
             return new Tip(QStringLiteral("Tue 14 May"),
                                           {{BW::teal(), QStringLiteral("Heart rate"), QStringLiteral("52 bpm")},
                                             {BW::blue(), QStringLiteral("HRV"), QStringLiteral("61 ms")}},
                                             {{BW::amber(), QStringLiteral("Below your baseline")}});
         }},
        {"BramwickLogo",
         [] {
             auto* logo = new BramwickLogo;
             logo->setFixedSize(64, 64);
             return logo;
         }},
        {"ExternalLink",
         [] {
             return new ExternalLink(QStringLiteral("Privacy policy"), QUrl(QStringLiteral("https://example.org")));
         }},
        {"BWDropdown",
         [] {
             return new BWDropdown(
                 QStringLiteral("Units"), {{1, QStringLiteral("Metric")}, {2, QStringLiteral("Imperial")}}, 1, 140);
         }},
        {"BWSearchField",
         [] {
             return new BWSearchField(QStringLiteral("Search sources"), QStringLiteral("Oura"), QStringLiteral("Clear"),
                                                                                                               240);
         }},
        {"BWToggle", [] { return new BWToggle(QStringLiteral("Sync at night"), true); }, 260},
        {"BWToggle-off", [] { return new BWToggle(QStringLiteral("Sync at night"), false); }, 260},
        {"BWCheckbox",
         [] { return new BWToggle(QStringLiteral("Remember choice"), true, BWToggle::Look::bwCheckbox); }},
        {"BWCheckbox-off",
         [] { return new BWToggle(QStringLiteral("Remember choice"), false, BWToggle::Look::bwCheckbox); }},
        {"BWMenuButton",
         [] { return new BWMenuButton(QStringLiteral("Add source"), QStringLiteral("plus"), new QMenu); }},
        {"ChoiceTile",
         [] {
             return new ChoiceTile(QStringLiteral("Follow the system"), QStringLiteral("Light by day, dark at night"),
                                                                                       QStringLiteral("checkmark"),
                                                                                                      true);
         },
         300},
        {"ChoiceTile-inactive",
         [] {
             return new ChoiceTile(QStringLiteral("Always dark"), std::nullopt, QStringLiteral("minus.circle"), false);
         },
         300},
        {"PreviewChoiceTile",
         [] {
             auto* preview = new Pill(QStringLiteral("Aa"), PillTone::ok);
             return new PreviewChoiceTile(QStringLiteral("Compact"), true, preview);
         },
         160},
        {"SettingRow",
         [] {
             return new SettingRow(QStringLiteral("Sync at night"),
                                                  QStringLiteral("Fetches new data while the computer is idle."),
                                                                 new BWToggle(QString(), true, BWToggle::Look::bw));
         },
         360},
        {"ShowMore",
         [] { return new ShowMore(8, 5, false, QStringLiteral("Show 3 more"), QStringLiteral("Show less")); }},
        {"SymbolImages",
         [] {
             auto* box = new QWidget;
             auto* row = new QHBoxLayout(box);
             row->setSpacing(10);
             // Goes through the names the platform code lists, so a symbol added there shows up
             // without a change here. The entry sets no width, so the row can grow with the list.
             for (const QString& name : Platform::SymbolImages::names())
                 row->addWidget(new SymbolView(name, 20, QFont::Medium, BW::bone()));
             return box;
         }},
        {"BWStepper",
         [] {
             return new BWStepper(
                 QStringLiteral("Goal"), QStringLiteral("8 000"), QStringLiteral("Less"), QStringLiteral("More"));
         }},
    };
}

// A sample placed on the backdrop at its own size (or a given width) with a margin around it.
class GalleryStage {
public:
    // Puts the sample into the backdrop's column, which makes it a child of the backdrop, then
    // sizes, shows and lays out the backdrop. When this returns the sample has its final geometry,
    // which both the hover event and the picture need.
    GalleryStage(QWidget* sample, int width)
    {
        auto* column = new QVBoxLayout(&m_backdrop);
        column->setContentsMargins(12, 12, 12, 12);
        column->addWidget(sample);
        // Asked only once the sample is in the column, so that it already has the backdrop as its
        // parent when it is measured.
        const QSize hint = sample->sizeHint();
        const int w = width > 0 ? width : hint.width();
        // Wrapped text needs more height the narrower it is, so a sample that can tell is asked
        // for its height at the chosen width; the plain hint belongs to the hint's own width.
        const int h = sample->hasHeightForWidth() ? sample->heightForWidth(w) : hint.height();
        // 24 is the two margins of 12: a sample measured at 260 gets a backdrop 284 wide. The
        // minimum hint keeps a sample from being squeezed when its other height is smaller.
        m_backdrop.resize(w + 24, qMax(h, sample->minimumSizeHint().height()) + 24);
        m_backdrop.show();
        // Lays out at once instead of waiting for a posted layout request, as no events are
        // processed between here and the picture.
        column->activate();
    }

    QImage image()
    {
        // Twice the pixels at a device pixel ratio of 2, so the kit draws in its usual coordinates
        // but finer: a backdrop 284 wide gives 568 pixels.
        QImage image(m_backdrop.size() * 2, QImage::Format_ARGB32);
        image.setDevicePixelRatio(2);
        // A new QImage holds uninitialised memory, so it is cleared before anything is drawn.
        image.fill(Qt::transparent);
        m_backdrop.render(&image);
        return image;
    }

private:
    // Held by value, so the sample goes with the stage at the end of each round.
    GalleryBackdrop m_backdrop;
};

// Goes through look, entry and state, makes a sample for each, saves its picture and checks that
// it is not one flat colour. Whether a control looks right is left to whoever opens the files.
TEST(KitGallery, RendersEveryControlInEveryLook)
{
    const QString folder = QDir(TestSupport::bundleDir()).absoluteFilePath(QStringLiteral("../kit-gallery"));
    // Also succeeds when the folder is already there. Without it no picture could be saved, so the
    // test stops here, before any shared setting is changed.
    ASSERT_TRUE(QDir().mkpath(folder));
    const Look looks[] = {{"legacy", false, true}, {"family-light", true, false}, {"family-dark", true, true}};
    for (const Look& look : looks) {
        // Both settings are shared by the whole kit and come before the entries, widgets and
        // backdrop are made, so that these are built in the look they are drawn in.
        BW::setFamilyAppearance(look.family);
        Platform::Appearance::shared().setOverride(Platform::AppearanceState{look.dark, false, true, false});
        for (const GalleryEntry& entry : galleryEntries()) {
            for (const char* state : {"normal", "hover", "disabled"}) {
                // A fresh widget for each state, so that hovering or disabling does not carry over
                // into the next picture.
                QWidget* sample = entry.make();
                // Looks at the sample itself and not at its children, so a control inside a plain
                // box gets no hover or disabled picture.
                auto* control = qobject_cast<ClickableControl*>(sample);
                if (std::string(state) != "normal" && !control)
                    continue;
                if (std::string(state) == "disabled")
                    sample->setEnabled(false);
                GalleryStage stage(sample, entry.width);
                // Sent after the stage is built, because the centre is taken from the laid-out
                // size and the event also carries window and screen positions.
                if (std::string(state) == "hover")
                    enter(sample, QRectF(sample->rect()).center());
                const QImage image = stage.image();
                // The pill box in the first look becomes Pill-legacy-normal.png. All four parts
                // are filled in by one call, so a percent sign in the folder path is not taken for
                // a placeholder.
                const QString file = QStringLiteral("%1/%2-%3-%4.png") .arg(
                    folder, QLatin1String(entry.name), QLatin1String(look.name), QLatin1String(state));
                EXPECT_TRUE(image.save(file)) << file.toStdString();
                // Lies in the margin of 12 around the sample, so it has the bare page colour.
                const QColor corner = image.pixelColor(0, 0);
                bool drawsSomething = false;
                // Looks at every second pixel each way, which at double resolution is one for each
                // unit of the layout, and stops at the first that differs from the corner. A
                // control that drew nothing would leave the page colour throughout.
                for (int y = 0; y < image.height() && !drawsSomething; y += 2)
                    for (int x = 0; x < image.width() && !drawsSomething; x += 2)
                        drawsSomething = image.pixelColor(x, y) != corner;
                EXPECT_TRUE(drawsSomething) << file.toStdString();
            }
        }
    }
    // This test does not use KitFixture, so it puts the shared settings back itself; otherwise
    // later tests in the same process would run in the last look.
    BW::setFamilyAppearance(false);
    Platform::Appearance::shared().setOverride(std::nullopt);
}

} // namespace

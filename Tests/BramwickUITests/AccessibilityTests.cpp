// Every control shows itself to assistive technology with its role, its name and, where it has one,
// its value.
#include "KitTestSupport.h"

#include "BramwickUI/AccessibleRole.h"
#include "BramwickUI/Cards/InfoRow.h"
#include "BramwickUI/Cards/Kpi.h"
#include "BramwickUI/Cards/Meter.h"
#include "BramwickUI/Cards/SectionHead.h"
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
#include "BramwickUI/Family/FamilyPicker.h"
#include "BramwickUI/Layout/PinnedScrollArea.h"
#include "BramwickUI/Text/CSSText.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <functional>
#include <memory>

using namespace BramwickUI;
using namespace KitTest;
namespace BW = BramwickUICore::BW;

namespace {

using Accessibility = KitFixture;

// One row of the table. The widget is built by a function rather than stored, so each control
// comes into being only when its turn comes, inside the running test.
struct AccessibilityCase {
    const char* name;
    // The control, and the widget inside it that carries the accessible face (often the control itself).
    std::function<std::pair<QWidget*, QWidget*>()> make;
    QAccessible::Role role;
    // Compared in every row, even when left null. Qt treats a null string as equal to an empty
    // one, so the meter, which gives none, must report no name.
    QString accessibleName;
    // A null string means the value is not checked. An empty but non-null string would be
    // compared.
    QString value;
    // Also compared in rows that leave it out, so a control that wrongly reports itself selected
    // fails.
    bool selected = false;
};

// For controls that carry the accessible face themselves: the same widget is both the one to own
// and the one to ask.
std::pair<QWidget*, QWidget*> self(QWidget* w) { return {w, w}; }

TEST_F(Accessibility, EveryControlHasItsRoleNameAndValue)
{
    // Each row gives a name for failure messages, a builder, the role, the accessible name, the
    // value and, where it matters, the selected state. Text a control joins from several parts is
    // expected as one name with commas, in reading order.
    const AccessibilityCase cases[] = {
        {"cockpit button",
         [] { return self(new CockpitButton(QStringLiteral("Sync now"))); },
         QAccessible::Button,
         QStringLiteral("Sync now"), {}},
         {"link button",
          [] { return self(new LinkButton(QStringLiteral("Details"))); },
          QAccessible::Button,
          QStringLiteral("Details"), {}},
          {"external link",
           [] {
               // The arrow drawn after the title is part of the expected name, so changing the
               // visible suffix changes what is read out.
               return self(new ExternalLink(QStringLiteral("Privacy"), QUrl(QStringLiteral("https://example.org"))));
           },
           QAccessible::Button,
           QStringLiteral("Privacy \u2197"), {}},
           {"pill",
            [] { return self(new Pill(QStringLiteral("new"), PillTone::newTone)); },
            QAccessible::StaticText,
            QStringLiteral("new"), {}},
            {"kpi",
             [] {
                 // Label, figure and change are read as one sentence, so the parts need not be
                 // found one by one.
                 return self(new Kpi(QStringLiteral("Steps"), QStringLiteral("8 412"), QStringLiteral("+4 %"), true, 26,
                                                                                                      BW::mist()));
             },
             QAccessible::StaticText,
             QStringLiteral("Steps, 8 412, +4 %"), {}},
             {"info row",
              [] { return self(new InfoRow(QStringLiteral("Average"), QStringLiteral("52 bpm"), BW::bone())); },
              QAccessible::StaticText,
              QStringLiteral("Average, 52 bpm"), {}},
              {"meter", [] { return self(new Meter(0.426)); }, QAccessible::ProgressBar, {}, QStringLiteral("43 %")},
               {"selected segment",
                [] {
                    // The last argument is the id of the chosen segment, not its position. Id 2
                    // belongs to Month, the second segment, which is why the child at index 1 must
                    // report itself selected.
                    auto* row = new Segmented({{1, QStringLiteral("Week")}, {2, QStringLiteral("Month")}}, 2);
                    return std::pair<QWidget*, QWidget*>{row, row->findChildren<Segment*>().at(1)};
                },
                QAccessible::Button,
                QStringLiteral("Month"), {}, true},
                {"disclosure header", [] { return self(new DisclosureHeader(QStringLiteral("More"), {})); },
                 QAccessible::Button, QStringLiteral("More"), QStringLiteral("\u25B8")},
                 {"section title",
                  [] {
                      // The heading role sits on the text widget inside, so that child is asked
                      // while the title itself is owned.
                      auto* title = new SectionTitle(QStringLiteral("Sleep"));
                      return std::pair<QWidget*, QWidget*>{title, title->text()};
                  },
                  QAccessible::Heading,
                  QStringLiteral("Sleep"), {}},
                  {"dropdown",
                   [] {
                       // The label becomes the name and the chosen option's text the value. The
                       // choice goes by id: 2 stands for Imperial.
                       return self(new BWDropdown(QStringLiteral("Units"), {{1, QStringLiteral("Metric")}, {2, QStringLiteral("Imperial")}}, 2, 120));
                   },
                   QAccessible::ComboBox, QStringLiteral("Units"), QStringLiteral("Imperial")},
                   {"search field",
                    [] {
                        auto* search = new BWSearchField(QStringLiteral("Search"), QString(),
                                                                        QStringLiteral("Clear"), std::nullopt);
                        // The inner line edit is what takes the text, so it must carry the name,
                        // not the frame around it.
                        return std::pair<QWidget*, QWidget*>{search, search->field()};
                    },
                    QAccessible::EditableText,
                    QStringLiteral("Search"), {}},
                    {"switch", [] { return self(new BWToggle(QStringLiteral("Sync at night"), true)); },
                     QAccessible::CheckBox, QStringLiteral("Sync at night"), QStringLiteral("1")},
                     {"check box",
                      [] { return self(new BWToggle(QStringLiteral("Remember"), false, BWToggle::Look::bwCheckbox)); },
                      QAccessible::CheckBox, QStringLiteral("Remember"), QStringLiteral("0")},
                      {"menu button",
                       [] { return self(new BWMenuButton(QStringLiteral("Add"), QStringLiteral("plus"), new QMenu)); },
                       QAccessible::ButtonMenu,
                       QStringLiteral("Add"), {}},
                       {"active choice tile",
                        [] {
                            // Title and description together form the name, while the symbol's
                            // name is left out. The active flag must come through as the selected
                            // state.
                            return self(new ChoiceTile(
                                QStringLiteral("Dark"), QStringLiteral("Always"), QStringLiteral("moon"), true));
                        },
                        QAccessible::Button,
                        QStringLiteral("Dark, Always"), {}, true},
                        {"preview tile",
                         [] { return self(new PreviewChoiceTile(QStringLiteral("Compact"), false, new QWidget)); },
                         QAccessible::Button,
                         QStringLiteral("Compact"), {}},
                         {"stepper",
                          [] {
                              // The name and value belong to the stepper as a whole; the texts for
                              // less and more must not leak into either.
                              return self(new BWStepper(QStringLiteral("Goal"), QStringLiteral("8 000"), QStringLiteral("Less"), QStringLiteral("More")));
                          },
                          QAccessible::SpinBox, QStringLiteral("Goal"), QStringLiteral("8 000")},
                          {"family picker named by its row",
                           [] {
                               // The picker gets no label when built, so its name has to be set
                               // from outside, as a settings row would do. The value follows the
                               // current item.
                               auto* picker = new FamilyPicker;
                               picker->addItems({QStringLiteral("Metric"), QStringLiteral("Imperial")});
                               // Index 1 exists only once the items are in, so the order of these
                               // calls matters.
                               picker->setCurrentIndex(1);
                               picker->setAccessibleName(QStringLiteral("Units"));
                               return self(picker);
                           },
                           QAccessible::ComboBox, QStringLiteral("Units"), QStringLiteral("Imperial")},
                           {"label given the heading role",
                            [] {
                                auto* label = new QLabel(QStringLiteral("Sleep"));
                                // Only the role is replaced: the name must still come from the
                                // label's own text.
                                setAccessibleRole(label, QAccessible::Heading);
                                return self(label);
                            },
                            QAccessible::Heading,
                            QStringLiteral("Sleep"), {}},
                            {"window given the frame role",
                             [] {
                                 auto* window = new QWidget;
                                 // No accessible name is set, so the name has to come from the
                                 // window title even though the role is overridden.
                                 window->setWindowTitle(QStringLiteral("Settings"));
                                 setAccessibleRole(window, QAccessible::Window);
                                 return self(window);
                             },
                             QAccessible::Window,
                             QStringLiteral("Settings"), {}},
                             {"disclosure header with a label of its own",
                              [] {
                                  // The header is given a ready-made label instead of a string and
                                  // must take its name from that label's text. The arrow still
                                  // serves as the value.
                                  return self(new DisclosureHeader(new QLabel(QStringLiteral("Own application")), {}));
                              },
                              QAccessible::Button, QStringLiteral("Own application"), QStringLiteral("\u25B8")},
                              {"show more",
                               [] {
                                   auto* more = new ShowMore(
                                       8, 5, false, QStringLiteral("Show 3 more"), QStringLiteral("Show less"));
                                   // The text is announced by the link button inside. Eight items
                                   // with five shown leave the three that the label speaks of.
                                   return std::pair<QWidget*, QWidget*>{more, more->findChild<LinkButton*>()};
                               },
                               QAccessible::Button,
                               QStringLiteral("Show 3 more"), {}},
                             };
    for (const AccessibilityCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The first widget is owned and shown, the second is asked. They are the same object for
        // most controls.
        const auto [control, face] = c.make();
        // Takes the outer widget only; an inner face is its child and goes with it. Owning both
        // would delete the face twice. It also cleans up when an assertion leaves the test early.
        std::unique_ptr<QWidget> owner(control);
        // A widget that was never shown reports itself invisible, so the last check of the loop
        // depends on this call.
        control->show();
        // Qt keeps the interface in its own cache and drops it with the widget, so it must not be
        // deleted here.
        QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(face);
        // A missing interface ends the whole test, not just this row, because the lines below
        // would dereference null.
        ASSERT_NE(a11y, nullptr);
        EXPECT_EQ(a11y->role(), c.role);
        EXPECT_EQ(a11y->text(QAccessible::Name), c.accessibleName);
        if (!c.value.isNull()) {
            EXPECT_EQ(a11y->text(QAccessible::Value), c.value);
        }
        // Runs for each row, including controls that have no notion of selection and must report
        // false.
        EXPECT_EQ(a11y->state().selected, c.selected);
        EXPECT_FALSE(a11y->state().invisible);
    }
}

// The header lies over the visible area as a child of the scroll area itself, which Qt's own
// interface leaves out: it is read first, before the content.
TEST_F(Accessibility, APinnedHeaderIsReadFirstInItsScrollArea)
{
    PinnedScrollArea area;
    area.resize(300, 200);
    auto* content = new QWidget;
    // Content of 800 in an area 200 high forces the vertical scroll bar to appear, which the child
    // count below relies on.
    content->setMinimumHeight(800);
    area.setContent(content);
    // This header is replaced two lines further down. It is here to show that a replaced header
    // does not linger in what is read out.
    area.setHeader(new QPushButton(QStringLiteral("Old")));
    auto* header = new QPushButton(QStringLiteral("Fetch now"));
    area.setHeader(header);
    area.show();
    // Lets pending show and layout events run, so that the scroll bar is in place before the
    // children are counted.
    QCoreApplication::processEvents();
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&area);
    ASSERT_NE(read, nullptr);
    // Exactly three: the header, the viewport and the container of the vertical scroll bar. A
    // fourth would mean the old header is still listed or the new one is counted twice.
    ASSERT_EQ(read->childCount(), 3);
    QAccessibleInterface* first = read->child(0);
    ASSERT_NE(first, nullptr);
    // Must be the second header, not the one set first.
    EXPECT_EQ(first->object(), header);
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("Fetch now"));
    // Assistive technology walks the tree in both directions, so the parent and the index must
    // agree with child(0). Otherwise a reader that enters the header could not find its way back.
    EXPECT_EQ(first->parent(), read);
    EXPECT_EQ(read->indexOfChild(first), 0);
    // Qt's own children follow the header, shifted by one place.
    EXPECT_EQ(read->child(1)->object(), area.viewport());
    // The third child is a container, and the scroll bar itself is its first child, hence the
    // extra step down.
    EXPECT_EQ(read->child(2)->child(0)->role(), QAccessible::ScrollBar);
}

} // namespace

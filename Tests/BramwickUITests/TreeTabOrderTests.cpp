/*
 * Checks that BramwickUI::followTreeInTabOrder moves widgets added late to a shown window from the
 * end of the focus chain to the place the widget tree gives them. The helpers build named buttons
 * and unnamed containers, and tabOrder reads the chain back as a list of names to compare.
 */
#include "BramwickUI/TreeTabOrder.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

QPushButton* button(const QString& name, QLayout* into)
{
    auto* made = new QPushButton(name);
    made->setObjectName(name);
    into->addWidget(made);
    return made;
}

// A container that takes no focus itself.
QWidget* group(QLayout* into)
{
    auto* made = new QWidget;
    new QVBoxLayout(made);
    into->addWidget(made);
    return made;
}

// The window's Tab stops by name, in its tab order.
QStringList tabOrder(QWidget& window)
{
    QStringList names;
    // The focus chain is a ring, so the walk ends when it returns to the window. Containers have
    // no object name and drop out of the list.
    for (QWidget* widget = window.nextInFocusChain(); widget != &window; widget = widget->nextInFocusChain())
        if (!widget->objectName().isEmpty())
            names.append(widget->objectName());
    return names;
}

// Buttons given to a shown window late, into a slot between others and deeper in the tree.
TEST(TreeTabOrder, PutsWhatIsMadeLateWhereTheTreePlacesIt)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    button(QStringLiteral("first"), column);
    QWidget* slot = group(column);
    QWidget* outer = group(column);
    QWidget* nested = group(outer->layout());
    button(QStringLiteral("beside"), outer->layout());
    button(QStringLiteral("last"), column);
    window.show();

    // One case lies directly in the column, between "first" and "last"; the other lies two
    // containers deep, ahead of "beside".
    for (QWidget* into : {slot, nested}) {
        const QString name = into == slot ? QStringLiteral("slot") : QStringLiteral("nested");
        auto* late = new QWidget;
        auto* own = new QVBoxLayout(late);
        button(name + QStringLiteral(" 1"), own);
        button(name + QStringLiteral(" 2"), own);
        into->layout()->addWidget(late);
        // Qt links newly parented widgets in at the end of the chain. If the late button were not
        // last here, the final comparison would hold without the call below doing any work.
        ASSERT_EQ(tabOrder(window).last(), name + QStringLiteral(" 2")) << "the case shows nothing";
        BramwickUI::followTreeInTabOrder(late);
    }
    EXPECT_EQ(tabOrder(window),
              (QStringList{QStringLiteral("first"),
                  QStringLiteral("slot 1"),
                                 QStringLiteral("slot 2"),
                                                QStringLiteral("nested 1"),
                                                               QStringLiteral("nested 2"),
                                                                              QStringLiteral("beside"),
                                                                                             QStringLiteral("last")}));
}

} // namespace

/*
 * Looks up live widgets and reports their places as JSON objects that the probe sends back
 * unchanged. widget() and linkPoint() search through find(), while the functions about the page
 * start from shownPage() and have to cope with there being none. Nothing is kept between calls, so
 * each answer holds only for the moment it was made. Places are in screen pixels except in
 * cards(), which measures within the window.
 */
#include "DodiZavudiApp/Window/UIProbeGeometry.h"

#include "DodiZavudiApp/Window/DashboardWindow.h"
#include "DodiZavudiApp/Window/HealthCardSurface.h"

#include "BramwickUI/Layout/PinnedScrollArea.h"
#include "DodiZavudiKit/Layout/StickyScrollTarget.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardPage.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace DodiZavudiApp::UIProbeGeometry {

namespace {

QJsonObject json(const QRect& rect)
{
    return {{QStringLiteral("x"), rect.x()}, {QStringLiteral("y"), rect.y()}, {QStringLiteral("w"), rect.width()},
                                                                               {QStringLiteral("h"), rect.height()}};
}

QJsonObject rectOf(const QWidget* widget) { return json(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size())); }

// Null when the window has no content or the content shows something other than its page, so
// callers must test the result.
DodiZavudiUI::DashboardPage* shownPage(const DashboardWindow& window)
{
    DodiZavudiUI::DashboardContent* content = window.content();
    return content && content->shownName() == QLatin1String("page") ? content->page() : nullptr;
}

} // namespace

QWidget* find(const WidgetQuery& query)
{
    // A given widget becomes the only root of the search. The cast merely lets it share the list's
    // type; the search changes nothing on it.
    const QList<QWidget*> tops =
        query.within ? QList<QWidget*>{const_cast<QWidget*>(query.within)} : QApplication::topLevelWidgets();
    QWidget* found = nullptr;
    for (QWidget* top : tops) {
        if (!top->isVisible())
            continue;
        // The roots themselves are not compared, only what lies below them. Parents come before
        // their children, so if a card and a button inside it have the same name, the card is the
        // first match and the button the last.
        for (QWidget* widget : top->findChildren<QWidget*>()) {
            if ((query.byObjectName ? widget->objectName() : widget->accessibleName()) != query.name ||
                !widget->isVisible())
                continue;
            // Tested after name and visibility, so an accessible interface is requested only for
            // widgets that already match those.
            if (query.role) {
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
                if (!accessible || accessible->role() != *query.role)
                    continue;
            }
            if (!query.last)
                return widget;
            found = widget;
        }
    }
    return found;
}

QJsonObject pageScroll(const DashboardWindow& window)
{
    DodiZavudiUI::DashboardPage* page = shownPage(window);
    BramwickUI::PinnedScrollArea* area = page ? page->scrollArea() : nullptr;
    if (!area)
        return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("no page scroll area")}};
    // The header's bottom is the first row below it: a header 60 pixels high at screen row 100
    // gives 160.
    const QWidget* header = page->header();
    return {{QStringLiteral("ok"), true},
             {QStringLiteral("value"), area->verticalScrollBar()->value()},
              {QStringLiteral("maximum"), area->verticalScrollBar()->maximum()},
               {QStringLiteral("viewport"), rectOf(area->viewport())},
                {QStringLiteral("headerBottom"), header->mapToGlobal(QPoint(0, header->height())).y()},
                 {QStringLiteral("seriesChartHeight"), page->areaChartHeight()}};
}

// The request's keys are tried in the order "anchor", "objectName", "name", and an empty string
// counts as not given. Finding nothing is still an ok reply with "found" false, so a caller can
// ask again until the widget appears.
QJsonObject widget(const DashboardWindow& window, const QJsonObject& request)
{
    QWidget* found = nullptr;
    if (const QString anchor = request.value(QStringLiteral("anchor")).toString(); !anchor.isEmpty()) {
        DodiZavudiUI::DashboardPage* page = shownPage(window);
        if (page && page->scrollArea())
            found = page->scrollArea()->anchor(DodiZavudiKit::StickyScrollTarget::anchorID(anchor));
    } else if (const QString object = request.value(QStringLiteral("objectName")).toString(); !object.isEmpty()) {
        found = find({.name = object, .byObjectName = true});
    } else {
        // "inHeader" looks only in the page's header.
        DodiZavudiUI::DashboardPage* page = shownPage(window);
        const QWidget* within = request.value(QStringLiteral("inHeader")).toBool() && page ? page->header() : nullptr;
        found = find({.name = request.value(QStringLiteral("name")).toString(), .within = within,
                                            .last = request.value(QStringLiteral("last")).toBool()});
    }
    if (!found)
        return {{QStringLiteral("ok"), true}, {QStringLiteral("found"), false}};
    return {{QStringLiteral("ok"), true}, {QStringLiteral("found"), true},
                                           {QStringLiteral("visible"), found->isVisible()},
                                            {QStringLiteral("rect"), rectOf(found)}};
}

QJsonObject headerControls(const DashboardWindow& window)
{
    DodiZavudiUI::DashboardPage* page = shownPage(window);
    if (!page)
        return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("no page")}};
    QJsonArray controls;
    for (const QWidget* widget : page->header()->findChildren<QWidget*>()) {
        // Focus policies are bit sets: strong and wheel focus contain the Tab bit and pass, click
        // focus alone does not.
        if (widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus))
            controls.append(QJsonObject{{QStringLiteral("name"), widget->accessibleName()},
                                         {QStringLiteral("rect"), rectOf(widget)}});
    }
    return {{QStringLiteral("ok"), true}, {QStringLiteral("controls"), controls},
                                           {QStringLiteral("window"), rectOf(window.window())}};
}

QJsonObject linkPoint(const QString& objectName)
{
    // The cast also gives null for a null widget, so a missing name and a widget that is no label
    // end in the same error.
    auto* label = qobject_cast<QLabel*>(find({.name = objectName, .byObjectName = true}));
    if (!label)
        return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("no such label")}};
    // The label's text laid out again as the label lays it out: its font, its width, no margin.
    QTextDocument document;
    document.setDefaultFont(label->font());
    document.setDocumentMargin(0);
    document.setHtml(label->text());
    const QRect box = label->contentsRect();
    // The same width makes the lines wrap where the label's do; otherwise the point could land on
    // the wrong line.
    document.setTextWidth(box.width());
    // Lays the document out.
    const QSizeF laidOut = document.size();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (!fragment.fragment().charFormat().isAnchor())
                continue;
            // Fragment positions count from the start of the document, but the block's layout
            // counts from the block. A link of 8 characters at 40 in a block that starts at 30
            // gives 40 - 30 + 4 = 14.
            const int at = fragment.fragment().position() - block.position() + fragment.fragment().length() / 2;
            const QTextLine line = block.layout()->lineForTextPosition(at);
            if (!line.isValid())
                continue;
            const QPointF origin = document.documentLayout()->blockBoundingRect(block).topLeft();
            // Centred text of height 20 in a box of 60 starts 20 pixels down. Text taller than the
            // box gives a negative offset, which is raised to 0 below.
            const double top = (label->alignment() & Qt::AlignVCenter) ? (box.height() - laidOut.height()) / 2 : 0;
            // Adds up the box, the block and the line. As x and y come from the line that holds
            // the link's middle character, a link wrapped over two lines still gives a point on
            // its text.
            const QPointF local(box.left() + origin.x() + line.cursorToX(at),
                                box.top() + std::max(top, 0.0) + origin.y() + line.y() + line.height() / 2);
            const QPoint global = label->mapToGlobal(local.toPoint());
            return {{QStringLiteral("ok"), true}, {QStringLiteral("x"), global.x()}, {QStringLiteral("y"), global.y()}};
        }
    }
    return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("no link")}};
}

QJsonObject cards(const DashboardWindow& window)
{
    DodiZavudiUI::DashboardPage* page = shownPage(window);
    BramwickUI::PinnedScrollArea* area = page ? page->scrollArea() : nullptr;
    if (!area)
        return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("no page scroll area")}};
    const auto inWindow = [](const QWidget* widget) {
        return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    };
    const QRect viewport = inWindow(area->viewport());
    QJsonArray cards;
    for (const HealthCardSurface* card : area->findChildren<HealthCardSurface*>()) {
        // Only the part inside the viewport is reported: with a viewport ending at 600, a card
        // from 500 to 700 counts as 100 pixels high. A card scrolled out completely leaves an
        // empty rectangle and is dropped.
        if (const QRect shown = viewport.intersected(inWindow(card)); card->isVisible() && !shown.isEmpty())
            cards.append(json(shown));
    }
    return {{QStringLiteral("ok"), true}, {QStringLiteral("page"), json(viewport)}, {QStringLiteral("cards"), cards}};
}

} // namespace DodiZavudiApp::UIProbeGeometry

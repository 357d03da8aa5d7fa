/*
 * Lays out a sheet of fixed size with a search field, a scrolled list of widgets with check boxes,
 * and a done button. The list is made anew from the store's catalogue when the search text or the
 * widgets change, while a layout change only sets the boxes already there. A click on a box goes
 * straight to the store, so the sheet holds no choices to save or discard. It does not close
 * itself either: it emits dismissed() and leaves the rest to its owner.
 */
#include "DodiZavudiApp/Board/WidgetCatalogSheet.h"

#include "BramwickUI/Controls/BWSearchField.h"
#include "BramwickUI/Controls/BWToggle.h"
#include "BramwickUI/Controls/CockpitButton.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Text/CSSText.h"
#include "BramwickUICore/Colour/BW.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiKit/Widgets/WidgetBoardStore.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>

namespace DodiZavudiApp {

namespace BW = BramwickUICore::BW;
using BramwickUI::CSSText;

WidgetCatalogSheet::WidgetCatalogSheet(DodiZavudiKit::WidgetBoardStore& store, DodiZavudiKit::DashboardStore& dashboard,
                                       QWidget* parent)
    : QWidget(parent), m_store(store), m_dashboard(dashboard)
{
    setFixedSize(sheetSize);
    const auto text = [this](const char* key) { return m_dashboard.text(QString::fromLatin1(key)); };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    auto* title = new CSSText(text("macos.widgets.catalogTitle"), {15, QFont::DemiBold, 1.3}, BW::bone());
    title->setHeading(true);
    column->addWidget(title);
    column->addWidget(new CSSText(text("macos.widgets.catalogHint"), {12, QFont::Normal, 1.4}, BW::mist()));
    m_search = new BramwickUI::BWSearchField(text("macos.widgets.search"), QString(), text("macos.widgets.search"),
                                             std::nullopt);
    m_search->field()->setAccessibleName(text("macos.widgets.search"));
    column->addWidget(m_search);

    auto* scroll = new QScrollArea;
    // Lets the list follow the viewport's width; otherwise it would keep a size of its own inside
    // the scroll area.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(360);
    scroll->viewport()->setAutoFillBackground(false);
    auto* listWidget = new QWidget;
    m_list = new QVBoxLayout(listWidget);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(6);
    scroll->setWidget(listWidget);
    // The list lies on the sheet's own ground; the scroll area would fill it with the system's.
    listWidget->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto* done = new BramwickUI::CockpitButton(text("macos.widgets.done"),
                                               BramwickUI::cockpitButton(BramwickUI::ButtonKind::solid, true, false));
    connect(done, &BramwickUI::CockpitButton::clicked, this, &WidgetCatalogSheet::dismissed);
    bottom->addWidget(done);
    column->addLayout(bottom);

    connect(m_search, &BramwickUI::BWSearchField::textChanged, this, [this] { rebuildList(); });
    connect(&store, &DodiZavudiKit::WidgetBoardStore::widgetsChanged, this, [this] { rebuildList(); });
    // A layout change leaves the set of rows as it is, so the boxes are kept and the one just
    // clicked does not vanish under the pointer.
    connect(&store, &DodiZavudiKit::WidgetBoardStore::layoutChanged, this, [this] { refreshTicks(); });
    // Comes last, because it needs both m_search and m_list.
    rebuildList();
}

void WidgetCatalogSheet::rebuildList()
{
    // takeAt() hands over the layout item but not its widget, so both are disposed of here. The
    // closing stretch is an item without a widget, hence the check; left in place, stretches would
    // pile up with each rebuild. Widgets are deleted later, as a signal from one of them may still
    // be running.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // The map holds plain pointers, so it must be emptied together with the rows; otherwise row()
    // and refreshTicks() would reach deleted boxes.
    m_rows.clear();
    m_groups.clear();
    const QString noData = m_dashboard.text(QStringLiteral("macos.widgets.noData"));
    for (const DodiZavudiKit::WidgetCatalogGroup& group :
         DodiZavudiKit::WidgetCatalogFilter::filter(m_store.catalog(), m_search->text())) {
        m_groups.append(group.group);
        auto* heading = new CSSText(group.group, {11.5, QFont::DemiBold, 1.5}, BW::mist());
        heading->setHeading(true);
        m_list->addWidget(heading);
        for (const DodiZavudiKit::WidgetView& widget : group.items) {
            auto* line = new QWidget;
            auto* row = new QHBoxLayout(line);
            row->setContentsMargins(4, 0, 4, 0);
            auto* box = new BramwickUI::BWToggle(widget.title, m_store.isOnOverview(widget.id),
                                                 BramwickUI::BWToggle::Look::bwCheckbox);
            // Copied for the click handler, which runs long after the loop reference is gone.
            const QString id = widget.id;
            connect(box, &BramwickUI::BWToggle::clicked, this, [this, id](bool on) { m_store.setOnOverview(id, on); });
            row->addWidget(box);
            row->addStretch(1);
            // The effect fades the whole line, box and note alike, but does not disable it: a
            // widget without data can still be put on the overview. The line owns the effect.
            if (!widget.hasData) {
                row->addWidget(new CSSText(noData, {11, QFont::Normal, 1.4}, BW::mist()));
                auto* dim = new QGraphicsOpacityEffect(line);
                dim->setOpacity(0.55);
                line->setGraphicsEffect(dim);
            }
            m_rows.insert(id, box);
            m_list->addWidget(line);
        }
    }
    // Takes up the spare height, so that a short search result stays at the top instead of
    // spreading over the list.
    m_list->addStretch(1);
}

// Reaches only the rows the search lets through; the others read their state from the store when
// rebuildList() makes them.
void WidgetCatalogSheet::refreshTicks()
{
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        it.value()->setOn(m_store.isOnOverview(it.key()));
}

// A plain QWidget subclass paints no ground of its own. The colour is resolved for this widget at
// each paint.
void WidgetCatalogSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), BramwickUI::resolved(BW::panel(), this));
}

void WidgetCatalogSheet::keyPressEvent(QKeyEvent* event)
{
    // Return and the keypad's Enter are separate keys in Qt. Leaving without the base class keeps
    // the event accepted, so the dialog around the sheet does not handle the same key again.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT dismissed();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace DodiZavudiApp

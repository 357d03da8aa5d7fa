/*
 * Makes a set of widgets act as one Tab stop, with the arrow, Home and End keys moving inside it.
 * An event filter on each member does the work: focus events record or restore the current member,
 * and key presses go to moveFocus() or outside(). Members are held as QPointer, so a deleted
 * widget drops out by itself.
 */
#include "BramwickUI/ArrowKeyGroup.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace BramwickUI {

namespace {

bool takesTabFocus(const QWidget* widget, const QWidget* window)
{
    // Compares the whole TabFocus mask, so StrongFocus passes and ClickFocus does not.
    return widget->window() == window && widget->isVisibleTo(window) && widget->isEnabled() && !widget->focusProxy() &&
           (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

} // namespace

ArrowKeyGroup::ArrowKeyGroup(QObject* parent) : QObject(parent) {}

void ArrowKeyGroup::addMember(QWidget* member)
{
    m_members.append(member);
    member->installEventFilter(this);
    // The first member added is the entry point until focus or setCurrent() picks another.
    if (!m_current)
        m_current = member;
}

void ArrowKeyGroup::clear()
{
    for (const QPointer<QWidget>& member : std::as_const(m_members)) {
        if (member)
            member->removeEventFilter(this);
    }
    m_members.clear();
    m_current = nullptr;
}

void ArrowKeyGroup::setCurrent(QWidget* member)
{
    // Null and widgets outside the group are ignored.
    if (isMember(member))
        m_current = member;
}

QWidget* ArrowKeyGroup::current() const
{
    // A hidden or disabled current member is passed over but not forgotten: m_current stays, so it
    // is the entry again once available.
    const QList<QWidget*> members = available();
    if (m_current && members.contains(m_current.data()))
        return m_current;
    return members.isEmpty() ? nullptr : members.first();
}

bool ArrowKeyGroup::isMember(const QWidget* widget) const
{
    return widget && std::any_of(m_members.begin(), m_members.end(),
                                 [widget](const QPointer<QWidget>& member) { return member.data() == widget; });
}

QList<QWidget*> ArrowKeyGroup::available() const
{
    QList<QWidget*> members;
    for (const QPointer<QWidget>& member : m_members) {
        if (member && member->isVisible() && member->isEnabled())
            members.append(member);
    }
    return members;
}

void ArrowKeyGroup::moveFocus(QWidget* from, int key)
{
    const QList<QWidget*> members = available();
    if (members.isEmpty())
        return;
    // Gives -1 when the member the key came from is no longer available; both arrow directions
    // then go to the first.
    const qsizetype at = members.indexOf(from);
    qsizetype next = 0;
    switch (key) {
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = members.size() - 1;
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Adding the size before the modulo keeps the index from going negative. With three
        // members, left from 0 gives 2, and right from 2 gives 0.
        next = at < 0 ? 0 : (at + members.size() - 1) % members.size();
        break;
    default:
        next = at < 0 ? 0 : (at + 1) % members.size();
        break;
    }
    m_current = members.at(next);
    // This reason is not a Tab reason, so the filter accepts the new member instead of redirecting
    // it.
    m_current->setFocus(Qt::OtherFocusReason);
}

QWidget* ArrowKeyGroup::outside(QWidget* from, bool forward) const
{
    const QWidget* window = from->window();
    // The focus chain is a ring, so the walk ends when it is back at its start.
    for (QWidget* widget = forward ? from->nextInFocusChain() : from->previousInFocusChain(); widget && widget != from;
         widget = forward ? widget->nextInFocusChain() : widget->previousInFocusChain()) {
        if (!isMember(widget) && takesTabFocus(widget, window))
            return widget;
    }
    return nullptr;
}

bool ArrowKeyGroup::eventFilter(QObject* watched, QEvent* event)
{
    auto* member = qobject_cast<QWidget*>(watched);
    if (!member || !isMember(member))
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* entry = current();
        // Tab from outside lands on the first or last member in the chain; the group enters at its own.
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && entry && entry != member)
            entry->setFocus(reason);
        else
            m_current = member;
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Shift is masked out for the Tab keys, as Shift+Tab is the way back. The arrow keys test
        // the full modifiers and leave Shift combinations alone.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
            if (key->modifiers() & ~Qt::KeypadModifier)
                break;
            moveFocus(member, key->key());
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            if (modifiers != Qt::NoModifier)
                break;
            const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            // Qt's own Tab handling could stop at the next member, so focus is sent past the group
            // here. With no target outside, the key takes its normal course.
            if (QWidget* target = outside(member, forward)) {
                // Passing a Tab reason lets another group that receives the focus enter at its own
                // current member.
                target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace BramwickUI

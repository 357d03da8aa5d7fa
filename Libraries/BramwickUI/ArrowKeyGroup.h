#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace BramwickUI {

// Makes a row or list of controls one Tab stop: Tab and Shift+Tab enter the group at its current
// member and leave it past the whole group, the arrow keys (and Home, End) move focus between the
// members, skipping hidden and disabled ones and wrapping at the ends. Focus that lands on a member in
// any other way makes it the current one. The group owns no widget and changes no focus policy.
class ArrowKeyGroup : public QObject {
    Q_OBJECT

public:
    explicit ArrowKeyGroup(QObject* parent = nullptr);

    // In the order the arrows walk them.
    void addMember(QWidget* member);
    void clear();
    void setCurrent(QWidget* member);
    QWidget* current() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isMember(const QWidget* widget) const;
    QList<QWidget*> available() const;
    void moveFocus(QWidget* from, int key);
    // The first widget outside the group that Tab (or Shift+Tab) reaches from the member.
    QWidget* outside(QWidget* from, bool forward) const;

    QList<QPointer<QWidget>> m_members;
    QPointer<QWidget> m_current;
};

} // namespace BramwickUI

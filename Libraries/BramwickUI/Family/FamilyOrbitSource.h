#pragma once

#include "BramwickUI/Family/FamilyOrbitModel.h"
#include "BramwickUI/Family/FamilyOrbitStrings.h"

#include <QCoro/QCoroTask>
#include <QObject>

namespace BramwickUI {

// What feeds the orbit: the host app's model of the family and its texts, refreshed while an orbit is
// open, and what happens when the user picks a planet or the assistant. Everything runs on the GUI thread.
class FamilyOrbitSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual FamilyOrbitModel model() const = 0;
    virtual FamilyOrbitStrings strings() const = 0;
    // An orbit has opened, or gone away.
    virtual void open() = 0;
    virtual void close() = 0;
    // Fresh states into the model; failures stay the source's own business.
    virtual QCoro::Task<> refresh() = 0;
    virtual void select(BramwickTokens::FamilyApp app) = 0;
    virtual void selectLumo() = 0;

Q_SIGNALS:
    void modelChanged();
    void stringsChanged();
};

} // namespace BramwickUI

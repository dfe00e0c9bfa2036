// The current person: the PERSONS row that every window works on. The persons window (frmPeople)
// owns it and moves it; every other window only reads it. There is an explicit state for "no
// person" (PERSONS empty, or nobody chosen yet), in which readers do nothing harmful.
#pragma once

#include "vb/variant.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

namespace jet {
class Recordset;
}

namespace kelbase {

class CurrentPerson : public QObject
{
    Q_OBJECT

public:
    // The one current person of the program. The first use loads the persons window (hidden)
    // through the loader its library installs, which makes the first person in REFNO order current.
    static CurrentPerson& instance();

    // True when there is a current PERSONS row.
    bool hasPerson() const;
    // REFNO of the current person; 0 with none.
    std::int32_t refNo() const;
    // A column of the current person's row (NAME, DOB, EP_NUM, ...); Null with no person.
    vb::Variant field(const QString& column) const;
    // The recordset that holds the current row (datPersons.Recordset), or nullptr before the
    // persons window has loaded. Writes through it go through vRecordAction.
    jet::Recordset* recordset() const;

    // For the persons window: the recordset it keeps the current row on (nullptr when it closes).
    void attach(jet::Recordset* recordset);
    // For the persons window: the current row moved, was requeried, or was written.
    void notifyChanged();
    // For the persons library: loads the persons window hidden on first use.
    void setLoader(std::function<void()> loader);

signals:
    // The current person changed (another row, a requery, or no person any more).
    void changed();

private:
    CurrentPerson() = default;
    void ensureLoaded() const;

    jet::Recordset* m_recordset = nullptr;
    std::function<void()> m_loader;
    mutable bool m_loading = false;
};

} // namespace kelbase

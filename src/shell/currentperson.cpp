/*
 * Serves the row that the persons window keeps current, loading that window when a reader first
 * needs it. Reads go through recordset(), which runs the loader, and hasPerson() then tells
 * whether the row can be read.
 */
#include "shell/currentperson.h"

#include "jet/recordset.h"
#include "vb/error.h"

namespace kelbase {

CurrentPerson& CurrentPerson::instance()
{
    static CurrentPerson person;
    return person;
}

void CurrentPerson::ensureLoaded() const
{
    // The loader may itself ask for the current person; m_loading makes such a nested call return
    // at once.
    if (m_recordset || !m_loader || m_loading)
        return;
    m_loading = true;
    m_loader();
    m_loading = false;
}

jet::Recordset* CurrentPerson::recordset() const
{
    ensureLoaded();
    return m_recordset;
}

bool CurrentPerson::hasPerson() const
{
    const jet::Recordset* rs = recordset();
    if (!rs || !rs->isOpen() || rs->RecordCount() == 0 || rs->Bof() || rs->Eof())
        return false;
    // A row just deleted through the recordset leaves no current row until the next move.
    try {
        rs->Field(QStringLiteral("REFNO"));
    } catch (const vb::Error&) {
        return false;
    }
    return true;
}

std::int32_t CurrentPerson::refNo() const
{
    // hasPerson() has also run the loader, so m_recordset is set below.
    if (!hasPerson())
        return 0;
    return m_recordset->Field(QStringLiteral("REFNO")).toLong();
}

vb::Variant CurrentPerson::field(const QString& column) const
{
    if (!hasPerson())
        return vb::Variant(vb::Null);
    return m_recordset->Field(column);
}

void CurrentPerson::attach(jet::Recordset* recordset)
{
    // After attach(nullptr) the next read runs the loader again.
    m_recordset = recordset;
    emit changed();
}

void CurrentPerson::notifyChanged()
{
    emit changed();
}

void CurrentPerson::setLoader(std::function<void()> loader)
{
    m_loader = std::move(loader);
}

} // namespace kelbase

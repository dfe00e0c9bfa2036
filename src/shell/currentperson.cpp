#include "shell/currentperson.h"

#include "jet/recordset.h"

namespace kelbase {

CurrentPerson& CurrentPerson::instance()
{
    static CurrentPerson person;
    return person;
}

void CurrentPerson::ensureLoaded() const
{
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
    return rs && rs->isOpen() && rs->RecordCount() > 0 && !rs->Bof() && !rs->Eof();
}

std::int32_t CurrentPerson::refNo() const
{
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

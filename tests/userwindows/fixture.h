// A fresh installation with the program's folders and tax database set as the program sets them,
// and a current person, for the guide, print, attachments and diary windows.
#pragma once

#include "db/testdb.h"
#include "jet/recordset.h"
#include "shell/currentperson.h"
#include "shell/kelbase.h"
#include "ui/printers.h"

#include <gtest/gtest.h>

namespace uwtest {

inline QString s(const char* text)
{
    return QString::fromUtf8(text);
}

class UserWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kelbase::setTaxDatabase(db());
        kelbase::gsExePath = inst.paths().exe;
        kelbase::gsReportsPath = inst.paths().reports;
        kelbase::gsTaxDataPath = inst.paths().taxData;
        kelbase::gsRTFPath = inst.paths().rtf;
        kelbase::giUserLevel = 1;
    }
    void TearDown() override
    {
        kelbase::CurrentPerson::instance().attach(nullptr);
        kelbase::closeTaxDatabase();
        kelbase::giUserLevel = 0;
        kelbase::giCreateMode = 0;
    }

    const jet::Database& db() { return inst.db(); }

    void makeCurrent(std::int32_t person)
    {
        m_persons = db().OpenRecordset(s("select * from PERSONS where REFNO = ?"), {person});
        kelbase::CurrentPerson::instance().attach(&m_persons);
    }

    testdb::TempInstallation inst;
    jet::Recordset m_persons;
};

} // namespace uwtest

#include "pages/main/pageservices.h"

#include "forms/commondialog.h"
#include "forms/help.h"
#include "jet/recordset.h"
#include "shell/busy.h"
#include "shell/kelbase.h"

namespace pages {

bool editRow(jet::Recordset& rs)
{
    rs.Edit();
    return true;
}

bool updateRow(jet::Recordset& rs)
{
    rs.Update();
    return true;
}

void printReport(const QString& /*file*/, const QString& /*title*/, const QString& /*formula*/) {}

void showHelpKey(const QString& file, const QString& keyword)
{
    forms::CommonDialog dialog;
    dialog.helpFile = exeFile(file);
    dialog.helpCommand = forms::helpcmd::Key;
    dialog.helpKey = keyword;
    dialog.showHelp();
}

QString exeFile(const QString& file)
{
    return kelbase::sAddPath(kelbase::gsExePath, file);
}

} // namespace pages

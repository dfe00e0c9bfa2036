/*
 * Passes the page forms' requests on to the shell: record actions, reports, help, file paths and a
 * yes/no question. The record actions and the question go through shell globals, so each call
 * overwrites the last result or the message text, style and title set before it.
 */
#include "pages/main/pageservices.h"

#include "forms/msgbox.h"

#include "shell/busy.h"
#include "shell/kelbase.h"
#include "shell/recordaction.h"
#include "shell/reports.h"

namespace pages {

bool editRow(jet::Recordset& rs)
{
    kelbase::giLastResult = kelbase::vRecordAction(rs, kelbase::rec::Edit);
    return kelbase::giLastResult == kelbase::rec::Done;
}

bool updateRow(jet::Recordset& rs)
{
    kelbase::giLastResult = kelbase::vRecordAction(rs, kelbase::rec::Update);
    return kelbase::giLastResult == kelbase::rec::Done;
}

void printReport(const QString& file, const QString& title, const QString& formula)
{
    kelbase::Reports(file, title, formula, vb::Variant(true));
}

void showHelpKey(const QString& file, const QString& keyword)
{
    kelbase::ShowHelpKey(file, keyword);
}

QString exeFile(const QString& file)
{
    return kelbase::sAddPath(kelbase::gsExePath, file);
}

bool holdsFigure(const QString& text)
{
    QString figure = text.trimmed();
    figure.remove(QLatin1Char(','));
    if (figure.isEmpty())
        return false;
    bool number = false;
    const double value = figure.toDouble(&number);
    return !number || value != 0;
}

bool agreedToLoseFigures(const QString& question)
{
    kelbase::gsMsgText = question;
    kelbase::giMsgStyle = forms::mb::YesNo + forms::mb::Question + forms::mb::DefaultButton2;
    kelbase::gsMsgTitle.clear();
    return kelbase::ShowMessage() == forms::answer::Yes;
}

} // namespace pages

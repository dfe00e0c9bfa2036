/*
 * Words the report error numbers and throws them as vb::Error, the description starting with the
 * number's fixed text.
 */
#include "reports/errors.h"

#include "vb/error.h"

namespace reports::err {

QString text(int number)
{
    switch (number) {
    case InvalidFileName:
        return QStringLiteral("Invalid file name.");
    case FormulaError:
        return QStringLiteral("Error in formula.");
    case InvalidReport:
        return QStringLiteral("Invalid report file.");
    case NoDefaultPrinter:
        return QStringLiteral("No default printer.");
    case DatabaseError:
        return QStringLiteral("Cannot open the data file.");
    case PrintFailed:
        return QStringLiteral("The report could not be printed.");
    default:
        // A number not listed here gets its text from vb, so raise can throw those too.
        return vb::errorText(number);
    }
}

void raise(int number, const QString& detail)
{
    QString description = text(number);
    // An empty detail leaves no trailing space; "a.rpt" with InvalidReport gives "Invalid report
    // file. a.rpt".
    if (!detail.isEmpty())
        description += QLatin1Char(' ') + detail;
    throw vb::Error(number, description);
}

} // namespace reports::err

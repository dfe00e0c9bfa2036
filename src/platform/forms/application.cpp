#include "forms/application.h"

#include "forms/msgbox.h"
#include "forms/process.h"

namespace forms {

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/icons/Lodgeon.png"));
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setWindowIcon(programIcon());
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const vb::Error& error) {
        untrappedError(error);
    }
}

QString untrappedErrorText(const vb::Error& error)
{
    return QStringLiteral("Run-time error '%1':\n\n%2").arg(error.number()).arg(error.description());
}

void untrappedError(const vb::Error& error)
{
    msgBox(untrappedErrorText(error), mb::Critical, QString());
    endProcess(1);
}

} // namespace forms

// Another user of a database file, for the tests that need two processes:
//   jet_child <TaxData folder> update <refno> <name>   changes a person's name and ends
//   jet_child <TaxData folder> box <refno> <text>      sets box 10_1 of the person's page 3 row and ends
//   jet_child <TaxData folder> hold <refno>            changes it inside a transaction, says "locked",
//                                                      and commits when a line arrives on its input
//   jet_child <TaxData folder> bulk <rows> <commit|stop>
//                                                      adds diary rows in one transaction, says "half"
//                                                      halfway; "commit" commits and says "committed";
//                                                      either way it then waits to be killed
// An error ends it with the error number on its output.
#include "jet/credentials.h"
#include "jet/recordset.h"

#include <QDir>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

void say(const char* text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

void waitForLine()
{
    std::string line;
    std::getline(std::cin, line);
}

int run(const QStringList& args)
{
    const QString taxData = args.value(1);
    const QString command = args.value(2);
    const jet::Database db = jet::Database::open(QDir(taxData).filePath(QStringLiteral("Kelodge.mdb")),
                                                 QDir(taxData).filePath(QStringLiteral("Kelodge.mdw")),
                                                 jet::installationCredentials(taxData));
    if (command == u"update") {
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("select * from PERSONS where REFNO = ?"),
                                             jet::Params{args.value(3).toInt()});
        rs.Edit();
        rs.SetField(QStringLiteral("NAME"), args.value(4));
        rs.Update();
        say("updated");
    } else if (command == u"box") {
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("_TR3"));
        rs.SetIndex(QStringLiteral("PERSONNO"));
        rs.Seek(QStringLiteral("="), {args.value(3).toInt()});
        if (rs.NoMatch())
            return 2;
        rs.Edit();
        rs.SetField(QStringLiteral("10_1"), args.value(4));
        rs.Update();
        say("updated");
    } else if (command == u"hold") {
        jet::Transaction tx(db);
        db.Execute(QStringLiteral("update PERSONS set NAME = ? where REFNO = ?"),
                   {QStringLiteral("held"), args.value(3).toInt()});
        say("locked");
        waitForLine();
        tx.commit();
    } else if (command == u"bulk") {
        const int rows = args.value(3).toInt();
        jet::Transaction tx(db);
        jet::Recordset rs = db.OpenRecordset(QStringLiteral("PERSON_DIARY"));
        for (int i = 0; i < rows; ++i) {
            if (i == rows / 2)
                say("half");
            rs.AddNew();
            rs.SetField(QStringLiteral("PERSON_NO"), -7);
            rs.SetField(QStringLiteral("DESCRIPTION"), QString::number(i));
            rs.Update();
        }
        if (args.value(4) == u"commit") {
            tx.commit();
            say("committed");
        }
        waitForLine();
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    try {
        return run(args);
    } catch (const vb::Error& e) {
        std::printf("error %d\n", e.number());
        return 1;
    }
}

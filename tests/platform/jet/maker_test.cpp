// The database maker: the tables, indexes and template rows of data/schema and data/rows.
#include "text.h"
#include "db/testdb.h"
#include "install/install.h"
#include "jet/maker.h"
#include "vb/dates.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

using testdb::errorOf;

using jettest::s;
const QString dataDir = QStringLiteral(KELODGE_SOURCE_DIR "/data");

// A value in one form for comparing what was read with what a rows file wrote.
QString normal(const vb::Variant& v, jet::FieldType type)
{
    // A null string equals an empty one in Qt, so a null field matches an empty text from a rows
    // file.
    if (v.isNull())
        return QString();
    // The column's type decides the form for both sides, since a rows file may hold the same value
    // as another type. A number is compared as a double, so 1 and 1.0 agree.
    switch (type) {
    case jet::FieldType::Date:
        return vb::formatDate(v.toDate(), s("dd/mm/yyyy"));
    case jet::FieldType::Boolean:
        return v.toBool() ? s("True") : s("False");
    case jet::FieldType::Text:
    case jet::FieldType::Memo:
        return v.toString();
    default:
        return QString::number(v.toDouble());
    }
}

// Each test gets a fresh installation, so rows changed by one test cannot show up in another.
class Maker : public ::testing::Test
{
protected:
    testdb::TempInstallation inst;
};

TEST_F(Maker, TablesAndIndexesAreThoseOfTheSchema)
{
    // The column list runs over several lines, so the dot must match line breaks too. The first
    // capture is the table, the second everything up to the last bracket.
    static const QRegularExpression table(s("^CREATE TABLE (\\S+) \\((.*)\\)$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    // The group for UNIQUE counts even when it is absent, so the index name is always capture 2
    // and its table capture 3.
    static const QRegularExpression index(s("^CREATE (UNIQUE )?INDEX (\\S+) ON (\\S+) "));
    int tables = 0;
    for (const QString& statement : jet::schemaStatements(install::schemaText(dataDir))) {
        if (const auto m = table.match(statement); m.hasMatch()) {
            QStringList columns;
            // The first word of each part is the column, without its quotes: X LONG, "10_1" TEXT
            // gives X and 10_1. A comma inside a column's definition would be taken for the start
            // of another column and fail the comparison.
            for (const QString& line : m.captured(2).split(u','))
                columns.append(line.trimmed().section(u' ', 0, 0).remove(u'"'));
            const jet::Recordset rs = inst.db().OpenRecordset(m.captured(1), jet::RecordsetType::Table);
            // The lists are compared in order, so columns that changed places fail as well.
            EXPECT_EQ(rs.FieldNames(), columns) << m.captured(1).toStdString();
            ++tables;
        } else if (const auto i = index.match(statement); i.hasMatch()) {
            // The index is chosen on a recordset of the table type, and SetIndex must accept the
            // name the schema gives it.
            jet::Recordset rs = inst.db().OpenRecordset(i.captured(3), jet::RecordsetType::Table);
            EXPECT_NO_THROW(rs.SetIndex(i.captured(2))) << statement.toStdString();
        } else {
            // A kind of statement that neither pattern knows fails here instead of being passed
            // over.
            ADD_FAILURE() << "neither a table nor an index: " << statement.toStdString();
        }
    }
    // The nine tables of the persons and their returns and the 34 page tables, at least; item and
    // result tables come on top as their windows are added.
    EXPECT_GE(tables, 9 + 34);
}

TEST_F(Maker, TemplateRowsAreThoseOfTheRowsFiles)
{
    const QList<install::RowsFile> files = install::readRows(dataDir);
    for (const install::RowsFile& file : files) {
        jet::Recordset rs = inst.db().OpenRecordset(file.table, jet::RecordsetType::Table);
        // The rows of the file and of the table are walked side by side below, so the counts must
        // agree before the first field is read. This also relies on the table giving its rows in
        // the order of the file.
        ASSERT_EQ(rs.RecordCount(), file.rows.size()) << file.table.toStdString();
        for (const auto& row : file.rows) {
            for (qsizetype i = 0; i < file.columns.size(); ++i)
                EXPECT_EQ(normal(rs.Field(file.columns[i]), rs.fieldType(file.columns[i])),
                          normal(row[i], rs.fieldType(file.columns[i])))
                    << file.table.toStdString() << "." << file.columns[i].toStdString();
            rs.MoveNext();
        }
    }
    EXPECT_EQ(testdb::countRows(inst.db(), s("SECTIONS")), 34);
    EXPECT_EQ(testdb::countRows(inst.db(), s("COMPANY"), s("DISCLAIMER = 0 AND PASSWORD = ' '")), 1);
}

TEST(MakerFailure, ABadSchemaOrRowsFileLeavesNoFileBehind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(s("x.mdb"));
    // The first statement succeeds and the second fails on the same table name, so the failure
    // comes when the database has already been started. Any error will do; errorOf gives 0 when
    // nothing is thrown.
    EXPECT_NE(errorOf([&] {
                  jet::createDatabaseFile(path, s("CREATE TABLE A (X LONG); CREATE TABLE A (Y LONG)"));
              }),
              0);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // A copy of the data folder whose rows name a column the schema does not have.
    QDir(dir.path()).mkpath(s("data/schema"));
    QDir(dir.path()).mkpath(s("data/rows"));
    QFile::copy(dataDir + s("/schema/core.sql"), dir.filePath(s("data/schema/core.sql")));
    QFile rows(dir.filePath(s("data/rows/COMPANY.csv")));
    ASSERT_TRUE(rows.open(QIODevice::WriteOnly));
    // DISCLAIMER is a real column and NOSUCH is not. The schema is a good copy, so the failure
    // comes only when the rows are filled in, after the tables have been made.
    rows.write("DISCLAIMER,NOSUCH\nFalse,1\n");
    rows.close();
    QDir(dir.path()).mkpath(s("out"));
    EXPECT_EQ(errorOf([&] {
                  install::makeDatabase(dir.filePath(s("data")), dir.filePath(s("out")), {s("u"), s("p")});
              }),
              jet::err::ItemNotFound);
    // The output folder must hold no file at all, neither a half-filled database nor anything made
    // beside it.
    EXPECT_TRUE(QDir(dir.filePath(s("out"))).entryList(QDir::Files).isEmpty());
}

} // namespace

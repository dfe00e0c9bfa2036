// Report templates: a small text format of our own, one file per report in the Reports folder
// (data/reports/FORMAT.md describes it). A template names the table it reads (and tables linked to
// it), the order of its rows, and either a paper-page layout (one page per row, boxes with their
// numbers) or a listing layout (one line per row, columns, totals), with header and footer lines.
#pragma once

#include <QList>
#include <QString>

namespace reports {

enum class Layout { Page, Listing };

// How a field's value is printed.
enum class FieldFormat {
    Text,   // as stored, trimmed
    Amount, // whole pounds, "#,##0"; a text that is not a number is printed as it stands
    Money,  // pounds and pence, "#,##0.00"
    Date,   // "dd/mm/yyyy"
    Tick,   // "X" when the value is true or non-zero, else nothing
    Number, // as stored, right-aligned
    Box,    // a box code as the page prints its number: "10_11" as "10.11"
    Brackets, // whole pounds as Whole, a negative figure in brackets: "(150)"
    Whole,    // whole pounds as the pages count them, a half to the even pound: 10.50 as "10"
};

// A column of a table that the template reads; names are upper case.
struct FieldRef
{
    QString table;
    QString column;

    QString key() const { return table + QLatin1Char('.') + column; }
    bool operator==(const FieldRef&) const = default;
};

// One numbered box of a page line.
struct Box
{
    QString number; // the box number printed beside it ("10.1"); may be empty
    FieldRef field;
    FieldFormat format = FieldFormat::Whole; // a box prints as the pages count it unless told
    int slot = 0; // 1-based box column of the page; 0 places boxes against the right margin
};

enum class ItemKind { Title, Text, Band, Note, Question, Line, Field, Space, Rule };

// One line of a header, body or footer. Texts may hold {TABLE.COLUMN} and {PAGE}, {PAGES},
// {TITLE}, {DATE}, which are replaced when the page is laid out.
struct Item
{
    ItemKind kind = ItemKind::Text;
    QString text;     // the label, title or note
    QString right;    // Text: a second text against the right margin
    QString number;   // Question: its number
    QList<Box> boxes; // Line: its boxes; Question and Field: one box
    double size = 0;  // Space: height in millimetres
};

// A column of a listing.
struct Column
{
    QString heading;
    FieldRef field;
    FieldFormat format = FieldFormat::Text;
    double width = 30; // millimetres
    bool total = false;
};

// A part of a listing with its own heading, columns and totals: the rows whose field holds one of
// the values (or, with `among` false, holds a value that is none of them; a Null field is in
// neither).
struct Group
{
    QString heading;
    FieldRef field;
    bool among = true;
    QStringList values;
    QList<Column> columns;
};

// A table joined to the main one: its `column` equals the main table's `mainColumn`.
struct Link
{
    QString table;
    QString column;
    QString mainColumn;
};

struct ReportTemplate
{
    QString fileName;
    QString title;
    Layout layout = Layout::Page;
    QString table;
    QList<Link> links;
    QList<FieldRef> order;
    bool landscape = false;
    int slotCount = 3; // box columns of a page layout
    QList<Item> header;
    QList<Item> body;
    QList<Item> footer;
    QList<Column> columns;
    QList<Group> groups; // a listing in parts; its [Columns] are then not used

    // The tables the report reads: the main table first, then the linked ones.
    QStringList tables() const;
    // Every field that the layout prints, each once, in the order of first use.
    QList<FieldRef> fields() const;
};

// Reads a template's text; raises the engine's InvalidReport error naming the file and line.
ReportTemplate parseTemplate(const QString& text, const QString& fileName);

// The existing file of that path, matching its file name without regard to letter case; empty when
// there is none.
QString findReportFile(const QString& path);

// Finds and reads a template; raises InvalidFileName when the file is missing.
ReportTemplate loadTemplate(const QString& path);

} // namespace reports

/*
 * Holds the table of standard error texts and builds the exceptions that carry them. raise() makes
 * an Error from a number alone, and that constructor gets its description from errorText(), which
 * looks the number up in the table. The message for what() is put together only when someone asks
 * for it.
 */
#include "vb/error.h"

#include <QHash>

namespace vb {

namespace {

const QHash<int, QString>& knownTexts()
{
    // Built on the first call and shared from then on; it is never changed afterwards.
    static const QHash<int, QString> texts = {
        {3, QStringLiteral("Return without GoSub")},
        {5, QStringLiteral("Invalid procedure call")},
        {6, QStringLiteral("Overflow")},
        {7, QStringLiteral("Out of memory")},
        {9, QStringLiteral("Subscript out of range")},
        {11, QStringLiteral("Division by zero")},
        {13, QStringLiteral("Type mismatch")},
        {52, QStringLiteral("Bad file name or number")},
        {53, QStringLiteral("File not found")},
        {54, QStringLiteral("Bad file mode")},
        {55, QStringLiteral("File already open")},
        {57, QStringLiteral("Device I/O error")},
        {58, QStringLiteral("File already exists")},
        {61, QStringLiteral("Disk full")},
        {62, QStringLiteral("Input past end of file")},
        {67, QStringLiteral("Too many files")},
        {68, QStringLiteral("Device unavailable")},
        {70, QStringLiteral("Permission denied")},
        {71, QStringLiteral("Disk not ready")},
        {74, QStringLiteral("Can't rename with different drive")},
        {75, QStringLiteral("Path/File access error")},
        {76, QStringLiteral("Path not found")},
        {91, QStringLiteral("Object variable or With block variable not set")},
        {94, QStringLiteral("Invalid use of Null")},
        {380, QStringLiteral("Invalid property value")},
    };
    return texts;
}

} // namespace

QString errorText(int number)
{
    return knownTexts().value(number, QStringLiteral("Application-defined or object-defined error"));
}

Error::Error(int number) : Error(number, errorText(number)) {}

Error::Error(int number, QString description) : m_number(number), m_description(std::move(description)) {}

const char* Error::what() const noexcept
{
    // what() has to return a pointer that outlives the call, so the text, such as "6 - Overflow",
    // is kept in the mutable m_what. The pointer is good only as long as this Error exists.
    if (m_what.isEmpty())
        m_what = QString(QString::number(m_number) + QStringLiteral(" - ") + m_description).toUtf8();
    return m_what.constData();
}

void raise(int number)
{
    // This function never returns, so a function with a result may end a branch with raise() and
    // no return statement.
    throw Error(number);
}

} // namespace vb

// Run-time errors of the old forms run time and its database engine, as C++ exceptions.
#pragma once

#include <QString>
#include <exception>

namespace vb {

// Error numbers used across the program. The database engine's numbers are in jet/errors.h.
namespace err {
inline constexpr int InvalidProcedureCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;
inline constexpr int FileNotFound = 53;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int DeviceIoError = 57;
inline constexpr int FileAlreadyExists = 58;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int ObjectVariableNotSet = 91;
inline constexpr int InvalidUseOfNull = 94;
inline constexpr int InvalidPropertyValue = 380;
} // namespace err

// The run time's standard description of an error number ("Overflow" for 6); "Application-defined
// or object-defined error" for a number it does not know. The database engine's texts (3021 and
// friends) are jet::errorText's, which falls back on this one.
QString errorText(int number);

// A trappable run-time error: a number and its description, as Err.Number and Err.Description.
class Error : public std::exception
{
public:
    explicit Error(int number);
    Error(int number, QString description);

    int number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }
    const char* what() const noexcept override;

private:
    int m_number;
    QString m_description;
    mutable QByteArray m_what;
};

// Raises error `number` with its standard text.
[[noreturn]] void raise(int number);

} // namespace vb

#include "jet/connection.h"

#include "jet/workgroup.h"
#include "vb/dates.h"
#include "vb/decimal.h"
#include "vb/text.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <optional>
#include <unistd.h>

namespace jet {
namespace {

int g_lockTimeout = 2000;
QString g_workgroupPath;
Credentials g_credentials;

QHash<QString, std::weak_ptr<detail::Connection>>& registry()
{
    static QHash<QString, std::weak_ptr<detail::Connection>> r;
    return r;
}

QByteArray accountDigest(const QString& workgroupPath, const Credentials& c)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QString& part : {QFileInfo(workgroupPath).absoluteFilePath(), c.user, c.password}) {
        h.addData(part.toUtf8());
        h.addData(QByteArrayView("\0", 1));
    }
    return h.result();
}

FieldType typeOf(const QString& declared, bool counter, int* size)
{
    const QString t = declared.trimmed().toUpper();
    static const QRegularExpression width(QStringLiteral("^(?:TEXT|VARCHAR|CHAR)\\s*\\(\\s*(\\d+)\\s*\\)$"));
    *size = 0;
    if (const auto m = width.match(t); m.hasMatch()) {
        *size = m.captured(1).toInt();
        return FieldType::Text;
    }
    if (counter)
        return FieldType::Counter;
    if (t == u"BOOLEAN" || t == u"YESNO" || t == u"BIT")
        return FieldType::Boolean;
    if (t == u"SHORT" || t == u"SMALLINT")
        return FieldType::Integer;
    if (t == u"LONG" || t == u"INTEGER" || t == u"INT")
        return FieldType::Long;
    if (t == u"CURRENCY" || t == u"MONEY")
        return FieldType::Currency;
    if (t == u"SINGLE")
        return FieldType::Single;
    if (t == u"DOUBLE" || t == u"FLOAT" || t == u"REAL")
        return FieldType::Double;
    if (t == u"DATETIME" || t == u"DATE")
        return FieldType::Date;
    if (t == u"LONGTEXT" || t == u"MEMO")
        return FieldType::Memo;
    if (t == u"TEXT" || t == u"VARCHAR" || t == u"CHAR")
        *size = 255;
    return FieldType::Text;
}

QString text(const unsigned char* s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString();
}

// A Currency goes in as its value in pounds where that number holds it exactly (whole pounds as an
// integer, the rest as a double that reads back to the same ten-thousandths), so that the file's
// own comparisons and sums see the amount. Where neither is exact (amounts of about nine hundred
// thousand million pounds and more, with pence) it goes in as the 8-byte count of ten-thousandths,
// big-endian, which reading turns back into the same Currency.
constexpr int CurrencyBytes = 8;

QByteArray currencyBytes(std::int64_t raw)
{
    QByteArray bytes(CurrencyBytes, '\0');
    auto u = std::uint64_t(raw);
    for (int i = CurrencyBytes - 1; i >= 0; --i, u >>= 8)
        bytes[i] = char(u & 0xff);
    return bytes;
}

std::optional<vb::Currency> currencyFromBytes(const void* data, int size)
{
    if (size != CurrencyBytes)
        return std::nullopt;
    std::uint64_t u = 0;
    for (int i = 0; i < CurrencyBytes; ++i)
        u = (u << 8) | static_cast<const unsigned char*>(data)[i];
    return vb::Currency::fromRaw(std::int64_t(u));
}

bool holdsExactly(double pounds, std::int64_t raw)
{
    return std::abs(pounds) < 9.0e14 && vb::Currency::fromDouble(pounds).raw() == raw;
}

// A whole number stored in the file, for a column of `lowest`..`highest`: error 6 when another
// program stored a value the column's type cannot hold, rather than a wrapped-round number.
qint64 inRange(qint64 value, qint64 lowest, qint64 highest)
{
    if (value < lowest || value > highest)
        vb::raise(vb::err::Overflow);
    return value;
}

// kel_unchanged_since(dataVersion, totalChanges), run inside a statement (see Connection).
void unchangedSince(sqlite3_context* context, int, sqlite3_value** args)
{
    sqlite3* db = sqlite3_context_db_handle(context);
    unsigned version = 0;
    const bool unchanged =
        sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &version) == SQLITE_OK &&
        qint64(version) == sqlite3_value_int64(args[0]) && sqlite3_total_changes64(db) == sqlite3_value_int64(args[1]);
    sqlite3_result_int(context, unchanged ? 1 : 0);
}

} // namespace

void setWorkgroup(const QString& workgroupPath, const Credentials& credentials)
{
    g_workgroupPath = workgroupPath;
    g_credentials = credentials;
}

void setLockTimeout(int milliseconds)
{
    g_lockTimeout = milliseconds;
    for (const auto& weak : std::as_const(registry()))
        if (auto c = weak.lock())
            sqlite3_busy_timeout(c->handle(), milliseconds);
}

void flushAllDatabases()
{
    for (const auto& weak : std::as_const(registry()))
        if (auto c = weak.lock())
            sqlite3_wal_checkpoint_v2(c->handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

namespace detail {

void defaultAccount(QString* workgroup, Credentials* credentials)
{
    *workgroup = g_workgroupPath;
    *credentials = g_credentials;
}

void TableInfo::indexNames()
{
    quint32 size = 8;
    while (size < 2 * quint32(columns.size()))
        size *= 2;
    nameMask = size - 1;
    nameSlots.fill(-1, qsizetype(size));
    for (int c = 0; c < columns.size(); ++c) {
        quint32 k = nameHash(columns[c].name.constData(), columns[c].name.size()) & nameMask;
        while (nameSlots[k] >= 0)
            k = (k + 1) & nameMask;
        nameSlots[k] = c;
    }
}

int TableInfo::columnByUpperName(const QString& n) const
{
    return byUpperName.value(n.toUpper(), -1);
}

const IndexInfo* TableInfo::index(const QString& n) const
{
    for (const IndexInfo& i : indexes)
        if (i.name.compare(n, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

QString quoted(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// The connection's last result code; a write the system refused for want of space is a full
// disk, whatever step of the engine met it (reading the schema on opening maps its shared memory).
namespace {
int lastFailure(sqlite3* db, int rc)
{
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    if (db && (ext & 0xff) == SQLITE_IOERR && sqlite3_system_errno(db) == ENOSPC)
        return SQLITE_FULL;
    return ext ? ext : rc;
}
} // namespace

void raiseSqlite(int rc, const QString& message)
{
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        raise(err::Locked);
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_NOTNULL)
            raise(err::NullNotAllowed);
        raise(err::DuplicateKey);
    case SQLITE_CORRUPT:
        raise(err::Corrupt);
    case SQLITE_NOTADB:
        raise(err::NotADatabase);
    case SQLITE_READONLY:
        raise(err::ReadOnly);
    case SQLITE_CANTOPEN:
        raise(err::FileNotFound);
    case SQLITE_IOERR:
        raise(err::DiskIo);
    case SQLITE_FULL:
        raise(err::NoSpace);
    case SQLITE_NOMEM:
        vb::raise(vb::err::OutOfMemory);
    default:
        break;
    }
    if (message.startsWith(QLatin1String("no such table")))
        throw vb::Error(err::UnknownTable, errorText(err::UnknownTable));
    if (message.startsWith(QLatin1String("no such column")))
        raise(err::ItemNotFound);
    throw vb::Error(err::SyntaxError, errorText(err::SyntaxError) + QLatin1Char(' ') + message);
}

Statement::~Statement()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

EngineLock::EngineLock(sqlite3* db) : m_mutex(sqlite3_db_mutex(db))
{
    sqlite3_mutex_enter(m_mutex);
}

EngineLock::~EngineLock()
{
    sqlite3_mutex_leave(m_mutex);
}

void Statement::requireCount(int count) const
{
    if (count != sqlite3_bind_parameter_count(m_stmt))
        throw vb::Error(err::SyntaxError,
                        errorText(err::SyntaxError) +
                            QStringLiteral(" The number of values does not match the text."));
}

void Statement::bind(const Params& params)
{
    bindEach(int(params.size()), [&](int i) -> const vb::Variant& { return params[i]; });
}

char* Statement::textRoom(qsizetype size)
{
    if (size <= qsizetype(sizeof(m_texts)) - m_textsUsed) {
        char* room = m_texts + m_textsUsed;
        m_textsUsed += size;
        return room;
    }
    m_kept.append(QByteArray(size, Qt::Uninitialized));
    return m_kept.last().data();
}

void Statement::bindValue(int position, const vb::Variant& v, bool keep)
{
    int rc = SQLITE_OK;
    switch (v.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null:
        rc = sqlite3_bind_null(m_stmt, position);
        break;
    case vb::VarType::Boolean:
        rc = sqlite3_bind_int(m_stmt, position, v.toBool() ? -1 : 0);
        break;
    case vb::VarType::Integer:
    case vb::VarType::Long:
        rc = sqlite3_bind_int64(m_stmt, position, v.toLong());
        break;
    case vb::VarType::Date:
        rc = sqlite3_bind_double(m_stmt, position, v.toDate().serial());
        break;
    case vb::VarType::String: {
        const QString text = v.toString();
        if (keep) {
            // A plain ASCII text is its own UTF-8, copied as it is; the others are converted. Either
            // way the engine reads them where they are, until the reset.
            const char16_t* chars = QStringView(text).utf16();
            const qsizetype n = text.size();
            qsizetype ascii = 0;
            while (ascii < n && chars[ascii] < 0x80)
                ++ascii;
            if (ascii == n) {
                char* out = textRoom(n);
                for (qsizetype k = 0; k < n; ++k)
                    out[k] = char(chars[k]);
                rc = sqlite3_bind_text(m_stmt, position, out, int(n), SQLITE_STATIC);
            } else {
                m_kept.append(text.toUtf8());
                const QByteArray& utf8 = m_kept.last();
                rc = sqlite3_bind_text(m_stmt, position, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
            }
            break;
        }
        const QByteArray utf8 = text.toUtf8();
        rc = sqlite3_bind_text(m_stmt, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    case vb::VarType::Currency: {
        const std::int64_t raw = v.toCurrency().raw();
        const double pounds = double(raw) / double(vb::Currency::Scale);
        if (raw % vb::Currency::Scale == 0) {
            rc = sqlite3_bind_int64(m_stmt, position, raw / vb::Currency::Scale);
        } else if (holdsExactly(pounds, raw)) {
            rc = sqlite3_bind_double(m_stmt, position, pounds);
        } else {
            const QByteArray bytes = currencyBytes(raw);
            rc = sqlite3_bind_blob(m_stmt, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        }
        break;
    }
    default:
        rc = sqlite3_bind_double(m_stmt, position, v.toDouble());
        break;
    }
    if (rc != SQLITE_OK)
        raiseSqlite(rc, text(reinterpret_cast<const unsigned char*>(sqlite3_errmsg(m_db))));
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const int failure = lastFailure(m_db, rc);
    const QString message = text(reinterpret_cast<const unsigned char*>(sqlite3_errmsg(m_db)));
    sqlite3_reset(m_stmt);
    raiseSqlite(failure, message);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

qint64 Statement::int64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

namespace {

// A value as the statement gives it: the column's storage class, and its number, text or bytes.
struct FromStatement
{
    sqlite3_stmt* stmt;
    int c;
    int type;
    int storage() const { return type; }
    qint64 integer() const { return sqlite3_column_int64(stmt, c); }
    double real() const { return sqlite3_column_double(stmt, c); }
    QString text() const
    {
        // The byte length, not the first NUL: a text that holds a NUL comes back whole.
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
        return data ? QString::fromUtf8(data, sqlite3_column_bytes(stmt, c)) : QString();
    }
    QByteArrayView blob() const
    {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, c));
        return QByteArrayView(data, data ? sqlite3_column_bytes(stmt, c) : 0);
    }
};

// The same value as a stored row keeps it.
struct FromCell
{
    const StoredRow::Cell& cell;
    const char* bytes;
    int storage() const { return cell.storage; }
    qint64 integer() const { return cell.integer; }
    double real() const { return cell.storage == SQLITE_INTEGER ? double(cell.integer) : cell.real; }
    QString text() const { return QString::fromUtf8(bytes + cell.offset, cell.size); }
    QByteArrayView blob() const { return QByteArrayView(bytes + cell.offset, cell.size); }
};

// A number another program stored as a text in a number column, read in the English form: blanks
// around it, a sign, a pound sign, a decimal point, an exponent, and thousands separators only
// between groups of three digits ("1,250.50"), so that "12,50" is no number. The engine itself
// keeps no plain number as a text in such a column.
std::optional<vb::detail::Decimal> storedNumber(const QString& text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (text[i] == QLatin1Char('.'))
            break;
        if (text[i] != QLatin1Char(','))
            continue;
        qsizetype digits = 0;
        while (i + 1 + digits < n && text[i + 1 + digits].isDigit())
            ++digits;
        if (digits != 3)
            return std::nullopt;
    }
    return vb::detail::parseDecimal(text.trimmed());
}

bool isBlankText(const QString& text)
{
    return vb::trim(text).isEmpty();
}

// The text of a number column as that column's number: a blank text is Null (it counts as an empty
// amount), any other text that is no number is error 13 wherever the column is read.
vb::detail::Decimal storedNumberOrMismatch(const QString& text)
{
    const auto d = storedNumber(text);
    if (!d)
        vb::raise(vb::err::TypeMismatch);
    return *d;
}

double storedDouble(const QString& text)
{
    const double value = vb::detail::toDouble(storedNumberOrMismatch(text));
    if (!std::isfinite(value))
        vb::raise(vb::err::Overflow);
    return value;
}

template <typename Source>
vb::Variant currencyOf(const Source& v)
{
    constexpr qint64 highest = std::numeric_limits<std::int64_t>::max() / vb::Currency::Scale;
    switch (v.storage()) {
    case SQLITE_INTEGER:
        return vb::Currency::fromRaw(inRange(v.integer(), -highest, highest) * vb::Currency::Scale);
    case SQLITE_FLOAT:
        return vb::Currency::fromDouble(v.real());
    case SQLITE_BLOB: {
        const QByteArrayView bytes = v.blob();
        if (auto exact = currencyFromBytes(bytes.data(), int(bytes.size())))
            return *exact;
        break;
    }
    default:
        break;
    }
    const QString text = v.text();
    if (isBlankText(text))
        return vb::Null;
    if (auto exact = vb::detail::toCurrency(storedNumberOrMismatch(text)))
        return *exact;
    vb::raise(vb::err::Overflow);
}

// The value converted by the declared type (nullptr for a computed column: by its storage class).
template <typename Source>
vb::Variant convert(const Source& v, const Column* column)
{
    const int storage = v.storage();
    if (storage == SQLITE_NULL)
        return vb::Null;
    if (!column) {
        if (storage == SQLITE_INTEGER) {
            const qint64 i = v.integer();
            if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
                return std::int32_t(i);
            return double(i);
        }
        if (storage == SQLITE_FLOAT)
            return v.real();
        return v.text();
    }
    const bool integer = storage == SQLITE_INTEGER;
    const bool numeric = integer || storage == SQLITE_FLOAT;
    if (column->type == FieldType::Currency)
        return currencyOf(v);
    if (column->type == FieldType::Text || column->type == FieldType::Memo)
        return v.text();
    // A text in a number, date or yes/no column: the one reading of it, whoever reads the column.
    const QString text = numeric ? QString() : v.text();
    if (!numeric && isBlankText(text))
        return vb::Null;
    const double real = numeric ? v.real() : 0.0;
    const auto whole = [&](qint64 lowest, qint64 highest) {
        // A fraction stored by another program rounds as the run time's conversions do.
        if (integer)
            return inRange(v.integer(), lowest, highest);
        return inRange(vb::Variant(numeric ? real : storedDouble(text)).toLong(), lowest, highest);
    };
    switch (column->type) {
    case FieldType::Boolean: {
        if (numeric)
            return real != 0.0;
        const QString t = vb::trim(text);
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        return storedDouble(text) != 0.0;
    }
    case FieldType::Integer:
        return std::int16_t(whole(std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
    case FieldType::Long:
    case FieldType::Counter:
        return std::int32_t(whole(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    case FieldType::Single:
        return numeric ? float(real) : vb::Variant(storedDouble(text)).toSingle();
    case FieldType::Double:
        return numeric ? real : storedDouble(text);
    case FieldType::Date:
        // A number stored by another program is a day only within the range dates have, as the
        // run time's CDate reads one: error 6 outside 1 January 100 to 31 December 9999.
        if (numeric)
            return vb::Variant(real).toDate();
        if (auto d = vb::parseDate(text))
            return *d;
        return vb::Variant(storedDouble(text)).toDate();
    case FieldType::Currency:
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    return v.text();
}

bool isText(const Column* column)
{
    return column && (column->type == FieldType::Text || column->type == FieldType::Memo);
}

} // namespace

vb::Variant Statement::value(int c, const Column* column) const
{
    if (isText(column)) {
        // A text column holds texts (or a blob another program stored, read as its bytes): the text
        // itself says whether there is one, without asking for the storage class first.
        if (const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c)))
            return QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, c));
        requireNoMemoryFailure(c);
        return vb::Null;
    }
    return convert(FromStatement{m_stmt, c, sqlite3_column_type(m_stmt, c)}, column);
}

void Statement::requireNoMemoryFailure(int c) const
{
    // No text: a Null, unless the engine ran out of memory converting it.
    if (sqlite3_errcode(m_db) == SQLITE_NOMEM && sqlite3_column_type(m_stmt, c) != SQLITE_NULL)
        vb::raise(vb::err::OutOfMemory);
}

void Statement::store(int c, const Column* column, StoredRow& row) const
{
    StoredRow::Cell cell;
    const char* data = nullptr;
    if (isText(column)) {
        data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c));
        if (!data)
            requireNoMemoryFailure(c);
        cell.storage = data ? SQLITE_TEXT : SQLITE_NULL;
    } else {
        cell.storage = sqlite3_column_type(m_stmt, c);
        switch (cell.storage) {
        case SQLITE_INTEGER:
            cell.integer = sqlite3_column_int64(m_stmt, c);
            break;
        case SQLITE_FLOAT:
            cell.real = sqlite3_column_double(m_stmt, c);
            break;
        case SQLITE_TEXT:
            data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, c));
            if (!data)
                vb::raise(vb::err::OutOfMemory);
            break;
        case SQLITE_BLOB:
            data = static_cast<const char*>(sqlite3_column_blob(m_stmt, c));
            break;
        default:
            break;
        }
    }
    if (data) {
        cell.offset = int(row.bytes.size());
        cell.size = sqlite3_column_bytes(m_stmt, c);
        row.bytes.append(data, cell.size);
    }
    row.cells.append(cell);
}

static_assert(StoredRow::Cell{}.storage == SQLITE_NULL, "a cell starts as a Null");

vb::Variant StoredRow::value(int cell, const Column* column) const
{
    return convert(FromCell{cells[cell], bytes.data()}, column);
}

bool StoredRow::sameAs(int cell, const StoredRow& other) const
{
    const Cell& a = cells[cell];
    const Cell& b = other.cells[cell];
    if (a.storage != b.storage)
        return false;
    switch (a.storage) {
    case SQLITE_INTEGER:
        return a.integer == b.integer;
    case SQLITE_FLOAT:
        return a.real == b.real;
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        return QByteArrayView(bytes.data() + a.offset, a.size) ==
               QByteArrayView(other.bytes.data() + b.offset, b.size);
    default:
        return true;
    }
}

std::shared_ptr<Connection> Connection::open(const QString& path, const QString& workgroupPath,
                                             const Credentials& credentials)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        raise(err::FileNotFound);
    const QString key = info.canonicalFilePath();
    const QByteArray digest = accountDigest(workgroupPath, credentials);
    if (auto existing = registry().value(key).lock()) {
        if (existing->m_accountDigest != digest)
            checkAccount(workgroupPath, credentials);
        return existing;
    }
    checkAccount(workgroupPath, credentials);
    std::shared_ptr<Connection> c(new Connection);
    c->m_accountDigest = digest;
    c->openFile(key);
    c->m_path = path;
    registry().insert(key, c);
    return c;
}

void Connection::openFile(const QString& path)
{
    // A file that cannot be written (its mode, or a read-only disk) would fail at the first save;
    // it is refused now, before the engine meets it.
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0 && (errno == EACCES || errno == EROFS))
        raise(err::ReadOnly);
    // A connection is used by the thread that opened it only: the engine need not lock it on every
    // call, which costs a tenth of each step through a result.
    const int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const int ext = lastFailure(m_db, rc);
        sqlite3_close(m_db);
        m_db = nullptr;
        raiseSqlite(ext, QString());
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, g_lockTimeout);
    sqlite3_create_function_v2(m_db, UnchangedSince, 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, unchangedSince,
                               nullptr, nullptr, nullptr);
    try {
        // Reading the schema is where a file that is not a database shows itself; one without any
        // table (an empty file among them) is no database of ours either. Both are refused before
        // anything is written to them.
        {
            Statement s = prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"));
            if (!s.step() || s.int64(0) == 0)
                raise(err::NotADatabase);
        }
        // The engine falls back to reading only when the file or its disk refuses writes; the
        // first save would fail then, so the open does.
        if (sqlite3_db_readonly(m_db, "main") == 1)
            raise(err::ReadOnly);
        exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    } catch (...) {
        for (sqlite3_stmt* st : std::as_const(m_statements))
            sqlite3_finalize(st);
        m_statements.clear();
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

Connection::~Connection()
{
    for (sqlite3_stmt* st : std::as_const(m_statements))
        sqlite3_finalize(st);
    if (m_db) {
        if (m_depth > 0)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
    auto& r = registry();
    for (auto it = r.begin(); it != r.end();) {
        if (it->expired())
            it = r.erase(it);
        else
            ++it;
    }
}

Statement Connection::prepare(const QString& sql)
{
    return Statement(m_db, statement(sql));
}

Statement Connection::prepare(CachedStatement& cached)
{
    if (!cached.stmt)
        cached.stmt = statement(cached.sql);
    return Statement(m_db, cached.stmt);
}

sqlite3_stmt* Connection::statement(const QString& sql)
{
    sqlite3_stmt* stmt = m_statements.value(sql);
    if (!stmt) {
        const QByteArray utf8 = sql.toUtf8();
        const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                                          &stmt, nullptr);
        if (rc != SQLITE_OK) {
            const QString message = text(reinterpret_cast<const unsigned char*>(sqlite3_errmsg(m_db)));
            sqlite3_finalize(stmt);
            raiseSqlite(lastFailure(m_db, rc), message);
        }
        m_statements.insert(sql, stmt);
    }
    return stmt;
}

void Connection::exec(const QString& sql)
{
    Statement s = prepare(sql);
    while (s.step()) {
    }
}

std::shared_ptr<const TableInfo> Connection::table(const QString& name)
{
    const QString key = name.toUpper();
    if (auto t = m_tables.value(key))
        return t;
    QString stored, createSql;
    {
        Statement s = prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND "
                                             "name = ? COLLATE NOCASE"));
        s.bindAt(1, name);
        if (!s.step())
            return nullptr;
        stored = s.value(0, nullptr).toString();
        createSql = s.value(1, nullptr).toString();
    }
    auto t = std::make_shared<TableInfo>();
    t->name = stored;
    const bool autoincrement = createSql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
    {
        Statement s = prepare(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"));
        s.bindAt(1, stored);
        while (s.step()) {
            Column c;
            c.name = s.value(0, nullptr).toString();
            const QString declared = s.value(1, nullptr).toString();
            const bool counter =
                autoincrement && s.int64(2) == 1 && declared.compare(u"INTEGER", Qt::CaseInsensitive) == 0;
            c.type = typeOf(declared, counter, &c.size);
            if (counter)
                t->counter = int(t->columns.size());
            t->byUpperName.insert(c.name.toUpper(), int(t->columns.size()));
            t->columns.append(c);
        }
    }
    {
        Statement s =
            prepare(QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?) WHERE origin = 'c'"));
        s.bindAt(1, stored);
        const QString prefix = stored + QLatin1Char('.');
        while (s.step()) {
            IndexInfo i;
            i.name = s.value(0, nullptr).toString();
            if (i.name.startsWith(prefix, Qt::CaseInsensitive))
                i.name = i.name.mid(prefix.size());
            i.unique = s.int64(1) != 0;
            t->indexes.append(i);
        }
    }
    for (IndexInfo& i : t->indexes) {
        const QString full = t->name + QLatin1Char('.') + i.name;
        Statement s = prepare(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
        s.bindAt(1, full);
        while (s.step())
            i.columns.append(s.value(0, nullptr).toString());
    }
    t->indexNames();
    QStringList quotedNames;
    for (int i = 0; i < t->columns.size(); ++i) {
        t->names.append(t->columns[i].name);
        t->positions.append(i);
        quotedNames.append(quoted(t->columns[i].name));
    }
    t->keysSql = QStringLiteral("SELECT rowid FROM ") + quoted(t->name) + QStringLiteral(" ORDER BY ") +
                 quoted(t->name) + QStringLiteral(".rowid");
    t->rowSql = QStringLiteral("SELECT ") + quotedNames.join(QStringLiteral(", ")) +
                QStringLiteral(" FROM ") + quoted(t->name) + QStringLiteral(" WHERE rowid = ?");
    t->deleteSql = QStringLiteral("DELETE FROM ") + quoted(t->name) + QStringLiteral(" WHERE rowid = ?");
    m_tables.insert(key, t);
    return t;
}

std::shared_ptr<const TableInfo> Connection::requireTable(const QString& name)
{
    auto t = table(name);
    if (!t)
        raise(err::UnknownTable);
    return t;
}

ChangeMark Connection::changeMark() const
{
    ChangeMark mark;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_DATA_VERSION, &mark.dataVersion) != SQLITE_OK)
        return ChangeMark{};
    mark.totalChanges = sqlite3_total_changes64(m_db);
    mark.known = true;
    return mark;
}

int Connection::begin()
{
    if (m_depth == 0)
        exec(QStringLiteral("BEGIN IMMEDIATE"));
    else
        exec(QStringLiteral("SAVEPOINT kel%1").arg(m_depth));
    return ++m_depth;
}

void Connection::commit(int level)
{
    if (level != m_depth)
        vb::raise(vb::err::InvalidProcedureCall);
    if (level == 1 && sqlite3_get_autocommit(m_db)) {
        // The engine itself rolled the transaction back after a failure (a full disk): the
        // changes are gone, and saying otherwise would report a failure as success.
        m_depth = 0;
        raise(err::DiskIo);
    }
    if (level == 1)
        exec(QStringLiteral("COMMIT"));
    else
        exec(QStringLiteral("RELEASE kel%1").arg(level - 1));
    --m_depth;
}

void Connection::rollback(int level)
{
    if (level != m_depth)
        return;
    // A rollback must not fail: the result codes are not raised here.
    const QByteArray sql = level == 1
                               ? QByteArray("ROLLBACK")
                               : QStringLiteral("ROLLBACK TO kel%1; RELEASE kel%1").arg(level - 1).toUtf8();
    sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr);
    --m_depth;
}

void setStorage(vb::Variant& out, const vb::Variant& value, const Column& column)
{
    if ((column.type == FieldType::Text || column.type == FieldType::Memo) && value.isString()) {
        if (column.size > 0 && value.toString().size() > column.size)
            raise(err::FieldTooSmall);
        out = value;
        return;
    }
    out = toStorage(value, column);
}

vb::Variant toStorage(const vb::Variant& value, const Column& column)
{
    if (value.isNull() || value.isEmpty())
        return vb::Null;
    switch (column.type) {
    case FieldType::Boolean:
        return value.toBool();
    case FieldType::Integer:
        return value.toInteger();
    case FieldType::Long:
    case FieldType::Counter:
        return value.toLong();
    case FieldType::Currency:
        return value.toCurrency();
    case FieldType::Single:
        return value.toSingle();
    case FieldType::Double:
        return value.toDouble();
    case FieldType::Date:
        return value.toDate();
    case FieldType::Text:
    case FieldType::Memo: {
        const QString s = value.toString();
        if (column.size > 0 && s.size() > column.size)
            raise(err::FieldTooSmall);
        return s;
    }
    }
    return value;
}

} // namespace detail
} // namespace jet

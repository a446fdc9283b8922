/*
 * Reads and writes one table of an SQLite file or a PostgreSQL database through QtSql, for a
 * caller that works in windows of rows. Opening connects, reads the columns and the key from the
 * catalogue, and builds the SELECT list, the key expression and the sort order that later
 * statements are put together from. Statements go through Bounded, which refuses a lost connection
 * and times the server, and their failures go to Fail, which turns them into typed exceptions.
 * Rows have one slot per column, empty where a column is not in use, with the row id or the
 * position after them where there is one. Writes run in their own transaction and hand back the
 * stored row where there is one.
 */
#include "platform/data/TableSql.h"
#include "platform/data/FieldValues.h"
#include "platform/data/ServerWatchdog.h"
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <libpq-fe.h>
#include <limits>
#include <sys/socket.h>

namespace qu {

namespace {

// Qt registers connections by name, and adding a name again replaces the connection behind it.
// Each Open therefore takes a new number, so that two open tables do not share or close each
// other's connection.
int connectionCounter = 0;

QString Joined(const QStringList& parts) { return parts.join(QStringLiteral(", ")); }

// The rows at the end of rows (in order) that take at most maxBytes, one at least.
std::vector<TRow> KeepNearEnd(std::vector<TRow> rows, qint64 maxBytes)
{
    // A negative budget means no limit, here as in the byte cap of the reading methods.
    if (maxBytes < 0)
        return rows;
    // Walks back from the last row while the sum fits. With a budget of 4 MB and rows of 3, 3 and
    // 3 MB, the last is taken, the second would make 6 MB and ends the walk, so one row stays. The
    // test on first lets the last row through whatever its size.
    size_t first = rows.size();
    qint64 bytes = 0;
    while (first > 0) {
        bytes += RowBytes(rows[first - 1]);
        if (first < rows.size() && bytes > maxBytes)
            break;
        --first;
    }
    rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(first));
    return rows;
}

// libpq's connection behind a QPSQL connection.
PGconn* PostgresHandle(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    // The driver hands out its native handle as a variant that holds the pointer, so constData()
    // is the address of that pointer and is dereferenced once more below. The type name is
    // compared first because a cast of another driver's handle would read the wrong type.
    const QVariant handle = db.driver()->handle();
    // Qt names the type after libpq's struct.
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

// The server-side statement time-out that libpq's options set ("-c statement_timeout=3s"), in
// milliseconds; -1 when they do not set it.
long long StatementTimeoutIn(const QString& options)
{
    static const QRegularExpression re(QStringLiteral(R"(statement_timeout\s*=\s*(\d{1,9})\s*(ms|s|min)?)"));
    long long found = -1;
    // Goes through every match and keeps the last, because a later -c setting overrides an earlier
    // one on the server. "3s" gives 3000, "2min" gives 120000 and a bare "800" is taken as
    // milliseconds.
    for (auto it = re.globalMatch(options); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString unit = m.captured(2);
        found = m.captured(1).toLongLong() * (unit == u"s" ? 1000 : unit == u"min" ? 60000 : 1);
    }
    return found;
}

} // namespace

// Decides whether a stored value is still the one that was read, for the write check and for
// comparing keys. NULL equals NULL here, unlike in SQL, so a row with empty columns can still
// match itself.
bool SameStoredValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    // Numbers are compared by value and not by variant type, since the same 5 may arrive as an int
    // from one side and as a 64-bit integer from the other.
    if (IsNumberVariant(a) && IsNumberVariant(b)) {
        const bool floating = a.typeId() == QMetaType::Double || a.typeId() == QMetaType::Float
            || b.typeId() == QMetaType::Double || b.typeId() == QMetaType::Float;
        if (!floating)
            return a.toLongLong() == b.toLongLong();
        // Exactly as stored: no tolerance, and a NaN is the same NaN it was when read.
        const double x = a.toDouble(), y = b.toDouble();
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    return a == b;
}

bool SameStoredValues(const std::vector<QVariant>& a, const std::vector<QVariant>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameStoredValue(a[i], b[i]))
            return false;
    return true;
}

// As above, but skips the places whose flag in held is false, because an unread column holds an
// empty value that says nothing about the row. A place beyond the end of held is compared.
bool SameStoredValues(const std::vector<QVariant>& a, const std::vector<QVariant>& b, const std::vector<bool>& held)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if ((i >= held.size() || held[i]) && !SameStoredValue(a[i], b[i]))
            return false;
    return true;
}

// Decides whether a column is left out of the reads until somebody uses it. "VARCHAR(255)" is
// narrow, while "VARCHAR(256)" and a plain "TEXT" are wide; numbers, dates and Booleans never are.
bool IsWideDeclared(const QString& declared, TFieldType type)
{
    switch (type) {
    case ftString:
    case ftMemo: {
        // At most nine digits are matched, so toInt() cannot overflow.
        static const QRegularExpression length(QStringLiteral("\\(\\s*([0-9]{1,9})\\s*\\)"));
        const QRegularExpressionMatch m = length.match(declared);
        return !m.hasMatch() || m.captured(1).toInt() > 255;
    }
    case ftBlob:
    case ftUnknown:
        return true;
    default:
        return false;
    }
}

// Estimates the memory of a row for the byte budgets: the variant itself for each value, plus the
// contents of texts and byte arrays. QString stores UTF-16, so a text of 10 units adds 20 bytes.
qint64 RowBytes(const std::vector<QVariant>& row)
{
    qint64 bytes = 0;
    for (const QVariant& v : row) {
        bytes += static_cast<qint64>(sizeof(QVariant));
        if (v.typeId() == QMetaType::QString)
            bytes += 2 * static_cast<const QString*>(v.constData())->size();
        else if (v.typeId() == QMetaType::QByteArray)
            bytes += static_cast<const QByteArray*>(v.constData())->size();
    }
    return bytes;
}

// Quotes a name for both databases by doubling the quotes inside it: a"b becomes "a""b". Quoting
// also keeps PostgreSQL from folding the name to lower case and lets reserved words serve as
// names.
QString QuoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

TFieldType FieldTypeOfDeclared(const QString& declared)
{
    // Only the first word counts, with one digit after it if there is one. "double precision" is
    // looked up as DOUBLE, "character varying(40)" as CHARACTER and "int8" as INT8. A declaration
    // that is empty or not in the map gives ftUnknown, which IsWideDeclared treats as wide.
    static const QRegularExpression firstWord(QStringLiteral("^\\s*([A-Za-z_]+[0-9]?)"));
    const QString word = firstWord.match(declared).captured(1).toUpper();
    static const std::map<QString, TFieldType> kinds = {
        {"BOOLEAN", ftBoolean}, {"BOOL", ftBoolean},
        {"SMALLINT", ftSmallint}, {"INT2", ftSmallint},
        {"WORD", ftWord},
        {"INTEGER", ftInteger}, {"INT", ftInteger}, {"INT4", ftInteger}, {"MEDIUMINT", ftInteger},
        {"TINYINT", ftInteger},
        {"BIGINT", ftLargeint}, {"INT8", ftLargeint},
        {"REAL", ftFloat}, {"FLOAT", ftFloat}, {"FLOAT4", ftFloat}, {"FLOAT8", ftFloat}, {"DOUBLE", ftFloat},
        {"MONEY", ftCurrency}, {"CURRENCY", ftCurrency},
        {"NUMERIC", ftBCD}, {"DECIMAL", ftBCD},
        {"TIMESTAMP", ftDateTime}, {"DATETIME", ftDateTime},
        {"DATE", ftDate}, {"TIME", ftTime},
        {"CHAR", ftString}, {"CHARACTER", ftString}, {"VARCHAR", ftString}, {"NCHAR", ftString},
        {"NVARCHAR", ftString}, {"TEXT", ftString}, {"CLOB", ftString}, {"STRING", ftString}, {"UUID", ftString},
        {"BLOB", ftBlob}, {"BYTEA", ftBlob},
    };
    const auto it = kinds.find(word);
    return it == kinds.end() ? ftUnknown : it->second;
}

TSqlTable::~TSqlTable()
{
    Close();
}

// --- Connecting ----------------------------------------------------------------------------------

void TSqlTable::Open(const QString& databaseName, const QString& tableName)
{
    if (tableName.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("No table name given"));
    connection_ = QStringLiteral("qu_table_%1").arg(++connectionCounter);
    try {
        if (IsPostgresUrl(databaseName))
            OpenPostgres(databaseName, tableName);
        else
            OpenSqlite(databaseName, tableName);
        // Needs columns_, keys_ and identity_, which the two openers fill from the catalogue, so
        // it has to come last.
        BuildStatements();
    } catch (...) {
        // A failed open leaves no registered connection behind. The exception is passed on
        // unchanged.
        Close();
        throw;
    }
}

void TSqlTable::Close()
{
    // The order matters: the prepared queries and db_ both refer to the connection, and
    // removeDatabase() expects that nothing uses it any more. So the queries go first, then db_ is
    // replaced by an empty object, and the name is removed last.
    queries_.clear();
    lost_ = timedOut_ = listening_ = false;
    if (connection_.isEmpty())
        return;
    if (db_.isValid())
        db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
    connection_.clear();
}

void TSqlTable::OpenSqlite(const QString& databaseName, const QString& tableName)
{
    QString file, table = tableName;
    if (databaseName.isEmpty() || QFileInfo(databaseName).isDir()) {
        // The classic local table: the file is the table.
        const QDir dir(databaseName.isEmpty() ? QDir::currentPath() : databaseName);
        file = dir.absoluteFilePath(tableName);
        // A table given without a suffix may still live in a .db file: "TestDB" opens "TestDB.db"
        // when no file is called plain "TestDB". An exact match wins.
        if (!QFileInfo::exists(file) && QFileInfo(tableName).suffix().isEmpty() && QFileInfo::exists(file + ".db"))
            file += QStringLiteral(".db");
        // Only the last suffix is cut off, so "a.b.db" holds the table "a.b".
        table = QFileInfo(file).completeBaseName();
    } else {
        file = QFileInfo(databaseName).absoluteFilePath();
    }
    label_ = QStringLiteral("Table '%1'").arg(table);
    // QSQLITE would create a missing file; a missing table is an error here.
    if (!QFileInfo(file).isFile())
        throw ETableNotFound(QStringLiteral("Database file '%1' not found").arg(QDir::toNativeSeparators(file)));
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db_.setDatabaseName(file);
    // A GUI must not freeze for QSQLITE's default five seconds on a lock.
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=250"));
    if (!db_.open())
        Fail(db_.lastError(), QStringLiteral("Cannot open '%1'").arg(QDir::toNativeSeparators(file)));
    // Runs its queries before BuildSelect has filled readTypes_, so the catalogue's values are
    // normalised as ftUnknown.
    ReadSqliteColumns(table);
}

namespace {

[[noreturn]] void Malformed(const QString& what)
{
    throw EDatabaseError(QStringLiteral("Malformed PostgreSQL connection string: %1").arg(what));
}

// Percent-decodes one part; a '%' without two hexadecimal digits is refused.
QString Decoded(const QString& part, const QString& name)
{
    for (qsizetype i = 0; i < part.size(); ++i) {
        if (part[i] != u'%')
            continue;
        // Both digits must lie inside the text: "ab%4" and "%zz" are refused. The message names
        // the part and not its content, which keeps a password out of it.
        if (i + 2 >= part.size() || !isxdigit(part[i + 1].toLatin1()) || !isxdigit(part[i + 2].toLatin1()))
            Malformed(QStringLiteral("invalid percent-encoding in the %1").arg(name));
        // Skips the two digits just checked, so each escape is looked at once: "%2525" is one
        // escape followed by "25" and decodes to "%25".
        i += 2;
    }
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part.toUtf8()));
}

// Accepts 1 to 65535. Five digits still allow 99999, hence the range check after the conversion.
// The offending text is cut to 20 characters for the message.
int PortOf(const QString& text, const QString& where)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    bool ok = digits.match(text).hasMatch();
    const int port = ok ? text.toInt(&ok) : 0;
    if (!ok || port < 1 || port > 65535)
        Malformed(QStringLiteral("invalid port '%1' in the %2").arg(text.left(20), where));
    return port;
}

// libpq's connection keywords that a URI query may carry besides host, port, user and dbname.
bool IsConnectionKeyword(const QString& key)
{
    // The names are compared with case, and ParsePostgresUrl refuses a key that is neither here
    // nor one of the five it handles itself, so a misspelt parameter raises instead of being
    // ignored.
    static const QStringList keywords = {
        QStringLiteral("sslmode"), QStringLiteral("sslrootcert"), QStringLiteral("sslcert"), QStringLiteral("sslkey"),
        QStringLiteral("sslcrl"), QStringLiteral("sslpassword"), QStringLiteral("sslcompression"),
        QStringLiteral("requiressl"), QStringLiteral("connect_timeout"), QStringLiteral("application_name"),
        QStringLiteral("fallback_application_name"), QStringLiteral("keepalives"), QStringLiteral("keepalives_idle"),
        QStringLiteral("keepalives_interval"), QStringLiteral("keepalives_count"), QStringLiteral("tcp_user_timeout"),
        QStringLiteral("target_session_attrs"), QStringLiteral("options"), QStringLiteral("client_encoding"),
        QStringLiteral("gssencmode"), QStringLiteral("krbsrvname"), QStringLiteral("passfile"),
        QStringLiteral("channel_binding"), QStringLiteral("service"), QStringLiteral("hostaddr"),
    };
    return keywords.contains(key);
}

// A value as libpq's connection string takes it: quoted, with quotes and backslashes escaped.
QString ConnInfoValue(QString value)
{
    // Backslashes have to be doubled first. The other way round, the backslash put before a quote
    // would be doubled too and the quote would end the value. The text it's becomes 'it\'s'.
    value.replace(u'\\', QStringLiteral("\\\\"));
    value.replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + value + u'\'';
}

} // namespace

bool IsPostgresUrl(const QString& databaseName)
{
    return databaseName.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || databaseName.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

// Registers the connection and sets its options without opening it; the caller opens it and
// handles the error.
QSqlDatabase AddPostgresDatabase(const TPostgresAddress& address, const QString& connection)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    if (!address.Host.isEmpty())
        db.setHostName(address.Host);
    if (address.Port > 0)
        db.setPort(address.Port);
    db.setUserName(address.User);
    if (!address.Password.isEmpty())
        db.setPassword(address.Password);
    db.setDatabaseName(address.Database);
    // The library's bounds come first; the address's own keywords replace them, and its -c
    // settings in options come later and win.
    std::map<QString, QString> given;
    for (const auto& [key, value] : address.Options)
        given[key] = value;
    const std::vector<std::pair<QString, QString>> defaults = {
        {QStringLiteral("connect_timeout"), QStringLiteral("5")},
        {QStringLiteral("keepalives"), QStringLiteral("1")},
        {QStringLiteral("keepalives_idle"), QStringLiteral("10")},
        {QStringLiteral("keepalives_interval"), QStringLiteral("5")},
        {QStringLiteral("keepalives_count"), QStringLiteral("3")},
    };
    QStringList options;
    // A default is written only when the address does not set that keyword itself:
    // "?connect_timeout=2" leaves out the 5 here and is added by the next loop.
    for (const auto& [key, value] : defaults)
        if (!given.count(key))
            options << key + u'=' + value;
    for (const auto& [key, value] : address.Options)
        if (key != u"options")
            options << key + u'=' + ConnInfoValue(value);
    const QString serverBounds = QStringLiteral("-c statement_timeout=%1 -c lock_timeout=250").arg(DefaultStatementTimeoutMs);
    // The server takes one options value, so the bounds and the address's own settings are joined
    // into it. With "-c statement_timeout=3s" in the address, the string holds two settings of
    // that name and the server keeps the later one, 3 s.
    options << QStringLiteral("options=") + ConnInfoValue((serverBounds + u' ' + given[QStringLiteral("options")]).trimmed());
    // QPSQL takes its options as a list separated by semicolons, which is why ParsePostgresUrl
    // refuses a ';' inside a value.
    db.setConnectOptions(options.join(u';'));
    return db;
}

// Works out how long the program itself waits for a statement: the server's own time-out plus half
// a second, so that a working server gets to cancel the statement first. A statement_timeout of 3
// s gives 3500 ms; 0 gives 0, which means no bound.
std::chrono::milliseconds StatementBoundFor(const TPostgresAddress& address)
{
    long long timeout = DefaultStatementTimeoutMs;
    for (const auto& [key, value] : address.Options)
        if (key == u"options" && StatementTimeoutIn(value) >= 0)
            timeout = StatementTimeoutIn(value); // 0: the user wants none
    return std::chrono::milliseconds(timeout > 0 ? timeout + 500 : 0);
}

// Gives the address for messages. User name and password are left out, and a host with colons in
// it, such as ::1, is put in brackets so that it cannot be mixed up with the port.
QString TPostgresAddress::Shown() const
{
    QString host = Host.isEmpty() ? QStringLiteral("localhost") : Host;
    if (host.contains(u':'))
        host = u'[' + host + u']';
    return QStringLiteral("postgresql://%1%2/%3").arg(host, Port > 0 ? QStringLiteral(":%1").arg(Port) : QString(), Database);
}

// Takes the string apart from the outside in: the scheme, the query after the first '?', the path
// after the first '/', the user part before the last '@', and then host and port. Each part is
// decoded only after it was cut out, so an encoded separator such as %2F stays data. A '/' or '?'
// in a password must therefore be percent-encoded.
TPostgresAddress ParsePostgresUrl(const QString& text)
{
    static const QRegularExpression scheme(QStringLiteral("^postgres(ql)?://"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch start = scheme.match(text);
    if (!start.hasMatch())
        Malformed(QStringLiteral("it must start with postgresql://"));
    QString rest = text.mid(start.capturedLength());
    for (QChar c : rest)
        if (c.unicode() < 0x21 || c.unicode() == 0x7F)
            Malformed(QStringLiteral("spaces and control characters must be percent-encoded"));
    QString queryText;
    if (const qsizetype q = rest.indexOf(u'?'); q >= 0) {
        queryText = rest.mid(q + 1);
        rest.truncate(q);
    }
    if (rest.contains(u'#'))
        Malformed(QStringLiteral("a fragment (#) is not allowed"));
    QString path;
    if (const qsizetype slash = rest.indexOf(u'/'); slash >= 0) {
        path = rest.mid(slash + 1);
        rest.truncate(slash);
    }
    TPostgresAddress a;
    // The last '@' separates the host, while the first ':' separates the password. "u:p@x:y@db"
    // gives user u, password p@x:y and host db.
    if (const qsizetype at = rest.lastIndexOf(u'@'); at >= 0) {
        const QString userInfo = rest.left(at);
        rest.remove(0, at + 1);
        const qsizetype colon = userInfo.indexOf(u':');
        a.User = Decoded(colon < 0 ? userInfo : userInfo.left(colon), QStringLiteral("user name"));
        if (colon >= 0)
            a.Password = Decoded(userInfo.mid(colon + 1), QStringLiteral("password"));
    }
    if (rest.contains(u','))
        Malformed(QStringLiteral("several hosts are not supported"));
    QString portText;
    // An IPv6 host stands in brackets, because its colons would otherwise be read as the start of
    // the port: "[::1]:5433" gives host ::1 and port 5433. The text between the brackets is not
    // decoded.
    if (rest.startsWith(u'[')) {
        const qsizetype close = rest.indexOf(u']');
        if (close < 0)
            Malformed(QStringLiteral("unterminated [ in the host"));
        a.Host = rest.mid(1, close - 1);
        const QString after = rest.mid(close + 1);
        if (!after.isEmpty() && !after.startsWith(u':'))
            Malformed(QStringLiteral("unexpected text after the host"));
        portText = after.mid(1);
        if (after.startsWith(u':') && portText.isEmpty())
            Malformed(QStringLiteral("empty port"));
    } else {
        const qsizetype colon = rest.indexOf(u':');
        a.Host = Decoded(colon < 0 ? rest : rest.left(colon), QStringLiteral("host"));
        if (colon >= 0) {
            portText = rest.mid(colon + 1);
            if (portText.isEmpty())
                Malformed(QStringLiteral("empty port"));
        }
    }
    if (!portText.isEmpty())
        a.Port = PortOf(portText, QStringLiteral("address"));
    // The first '/' was cut off above, so one found here is a second one. The test comes before
    // decoding and lets a name with %2F through.
    if (path.contains(u'/'))
        Malformed(QStringLiteral("the database name must not contain '/'"));
    a.Database = Decoded(path, QStringLiteral("database name"));
    if (!queryText.isEmpty()) {
        // Parameters are applied in order after the address part, so they replace what it said:
        // with "?host=/socket/dir" the host in front of the path is dropped, and of two equal
        // parameters the later one counts.
        for (const QString& pair : queryText.split(u'&')) {
            const qsizetype eq = pair.indexOf(u'=');
            // Covers a missing '=' and an empty name alike, and also the empty piece that a
            // trailing '&' leaves. An empty value after the '=' passes here.
            if (eq <= 0)
                Malformed(QStringLiteral("parameter '%1' has no value").arg(Decoded(pair, QStringLiteral("query")).left(40)));
            const QString key = Decoded(pair.left(eq), QStringLiteral("query"));
            const QString value = Decoded(pair.mid(eq + 1), QStringLiteral("value of %1").arg(key.left(40)));
            if (key == u"host")
                a.Host = value;
            else if (key == u"port")
                a.Port = PortOf(value, QStringLiteral("parameter port"));
            else if (key == u"dbname")
                a.Database = value;
            else if (key == u"user")
                a.User = value;
            else if (key == u"password")
                a.Password = value;
            else if (IsConnectionKeyword(key) && value.contains(u';'))
                Malformed(QStringLiteral("the value of %1 must not contain ';'").arg(key));
            else if (IsConnectionKeyword(key))
                a.Options.emplace_back(key, value);
            else
                Malformed(QStringLiteral("unknown parameter '%1'").arg(key.left(40)));
        }
    }
    return a;
}

void TSqlTable::OpenPostgres(const QString& text, const QString& tableName)
{
    postgres_ = true;
    label_ = QStringLiteral("Table '%1'").arg(tableName);
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        throw EDatabaseError(QStringLiteral("The PostgreSQL driver of QtSql (QPSQL) is not installed"));
    const TPostgresAddress address = ParsePostgresUrl(text);
    db_ = AddPostgresDatabase(address, connection_);
    // Set before the first statement runs, since Bounded reads it. Opening the connection does not
    // go through Bounded; connect_timeout limits that wait.
    statementBound_ = StatementBoundFor(address);
    shownAddress_ = address.Shown();
    if (!db_.open())
        Fail(db_.lastError(), QStringLiteral("Cannot connect to %1").arg(shownAddress_));
    ReadPostgresColumns(tableName);
}

void TSqlTable::ReadSqliteColumns(const QString& table)
{
    // The name is looked up without regard to case, as SQLite does for table names, and the
    // spelling found is the one used from here on.
    const std::vector<TRow> found = Run(
        QStringLiteral("SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE"),
        {table});
    if (found.empty())
        throw ETableNotFound(QStringLiteral("Table '%1' not found in '%2'")
                                 .arg(table, QDir::toNativeSeparators(db_.databaseName())));
    const QString actual = found.front().front().toString();
    table_ = QuoteIdentifier(actual);
    // PRAGMA takes no parameters; the name goes in quoted as an identifier.
    const std::vector<TRow> info = Run(QStringLiteral("PRAGMA table_info(%1)").arg(table_), {});
    std::vector<std::pair<int, size_t>> keyOrder;
    for (const TRow& r : info) {
        const int pk = r[5].toInt();
        if (pk > 0)
            keyOrder.push_back({pk, columns_.size()});
        const TFieldType type = FieldTypeOfDeclared(r[2].toString());
        columns_.push_back({r[1].toString(), type, pk > 0, IsWideDeclared(r[2].toString(), type)});
    }
    if (found.front()[1].toString() == u"view") {
        // A view's rows have no identity: they are read by position and never written.
        for (TSqlColumn& c : columns_)
            c.Key = false;
        identity_ = TIdentity::Position;
        readOnlyReason_ = QStringLiteral("%1 is a view; its records cannot be changed").arg(label_);
        return;
    }
    std::sort(keyOrder.begin(), keyOrder.end());
    for (const auto& k : keyOrder)
        keys_.push_back(k.second);
    if (keys_.empty()) {
        identity_ = TIdentity::RowId;
        // The row id takes the slot right after the columns. An index equal to columns_.size()
        // stands for it throughout the key code.
        keys_.push_back(columns_.size());
        return;
    }
    // SQLite lets a declared key hold NULL unless it is the row id itself (a lone INTEGER key) or
    // the table has no row id. Such tables are read with the row id beside the key, so that rows
    // with an empty key can still be ordered and reached.
    const bool rowidKey = keys_.size() == 1 && info[keys_.front()][2].toString().trimmed().compare(
                                                   QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    if (!rowidKey) {
        QSqlQuery probe(db_);
        // Asks SQLite itself: on a table without a row id the statement fails and the flag stays
        // false. The query bypasses Run because this failure is an answer and must not raise.
        extraRowid_ = probe.exec(QStringLiteral("SELECT rowid FROM %1 LIMIT 0").arg(table_));
    }
}

void TSqlTable::ReadPostgresColumns(const QString& table)
{
    // to_regclass gives NULL for an unknown table instead of an error. The name is passed quoted,
    // so case counts and a dot in it is part of the name, not a schema prefix.
    const std::vector<TRow> found = Run(QStringLiteral("SELECT CAST(CAST(to_regclass(?) AS oid) AS bigint)"),
                                        {QuoteIdentifier(table)});
    if (found.empty() || found.front().front().isNull())
        throw ETableNotFound(QStringLiteral("Table '%1' not found in database '%2'").arg(table, db_.databaseName()));
    table_ = QuoteIdentifier(table);
    // Lists the columns in table order with their place in the primary key, 0 for those outside
    // it. System columns (attnum below 1) and dropped columns are left out, and the join keeps the
    // columns of a table that has no primary key.
    const std::vector<TRow> info = Run(QStringLiteral(
        "SELECT a.attname, format_type(a.atttypid, a.atttypmod), "
        "COALESCE((SELECT k.n FROM unnest(i.indkey) WITH ORDINALITY AS k(num, n) WHERE k.num = a.attnum), 0) "
        "FROM pg_attribute a LEFT JOIN pg_index i ON i.indrelid = a.attrelid AND i.indisprimary "
        "WHERE a.attrelid = CAST(? AS oid) AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"),
        {found.front().front()});
    std::vector<std::pair<int, size_t>> keyOrder;
    for (const TRow& r : info) {
        const int pk = r[2].toInt();
        if (pk > 0)
            keyOrder.push_back({pk, columns_.size()});
        const TFieldType type = FieldTypeOfDeclared(r[1].toString());
        columns_.push_back({r[0].toString(), type, pk > 0, IsWideDeclared(r[1].toString(), type)});
    }
    std::sort(keyOrder.begin(), keyOrder.end());
    for (const auto& k : keyOrder)
        keys_.push_back(k.second);
    if (keys_.empty()) {
        // Nothing identifies a row: read by position, never written.
        identity_ = TIdentity::Position;
        readOnlyReason_ = QStringLiteral("%1 has no primary key; its records cannot be changed").arg(label_);
    }
    // The trigger function computes the same channel on the server, so the hash, its length and
    // the unquoted name must stay in step with ChangeFunctionBody. The fixed length keeps the
    // channel at 11 + 20 = 31 characters, below PostgreSQL's limit of 63 bytes however long the
    // table name is.
    const QByteArray hash = QCryptographicHash::hash(table.toUtf8(), QCryptographicHash::Md5).toHex().left(20);
    channel_ = QStringLiteral("qu_changes_") + QString::fromLatin1(hash);
}

// Fills types_, one entry per slot of a row including the last one for row id or position, and
// used_, one entry per column. KeyOf looks up types_ by slot, so the two appended entries must
// match where the rows carry these values.
void TSqlTable::BuildStatements()
{
    for (const TSqlColumn& c : columns_) {
        types_.push_back(c.Type);
        // Rows read by position are ordered by every column, so they read every column.
        used_.push_back(!c.Wide || c.Key || identity_ == TIdentity::Position);
    }
    if (identity_ == TIdentity::RowId || extraRowid_)
        types_.push_back(ftLargeint);
    if (identity_ == TIdentity::Position)
        types_.push_back(ftLargeint); // the position, added to each row as read
    BuildSelect();
    BuildKeyStatements();
}

// Rebuilds the SELECT list from used_. readIndexes_ maps each place in the list to its slot in the
// row: for id, notes, name with notes unused, the list is id, name and the map is 0, 2. Rows uses
// it to put the values back.
void TSqlTable::BuildSelect()
{
    QStringList names;
    readIndexes_.clear();
    readTypes_.clear();
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (!used_[i])
            continue;
        names << QuoteIdentifier(columns_[i].Name);
        readIndexes_.push_back(i);
        readTypes_.push_back(columns_[i].Type);
    }
    if (identity_ == TIdentity::RowId || extraRowid_) {
        names << QStringLiteral("rowid");
        readIndexes_.push_back(columns_.size());
        readTypes_.push_back(ftLargeint);
    }
    list_ = Joined(names);
    select_ = QStringLiteral("SELECT %1 FROM %2").arg(list_, table_);
}

// Puts a column into use and answers whether that changed anything. Rows read earlier still hold
// the column empty, so on true a caller that wants the value has to read them again. The new list
// gives a new SQL text, so statements prepared for the old one are not picked up by mistake.
bool TSqlTable::Use(size_t column)
{
    if (column >= used_.size() || used_[column])
        return false;
    used_[column] = true;
    BuildSelect();
    return true;
}

bool TSqlTable::WideInUse() const
{
    for (size_t i = 0; i < columns_.size(); ++i)
        if (used_[i] && columns_[i].Wide)
            return true;
    return false;
}

// Fetches one value by key without putting its column into use; row itself is not changed. Answers
// false when the column does not exist or the record is gone.
bool TSqlTable::ReadColumn(const TRow& row, size_t column, QVariant& value) const
{
    if (column >= columns_.size())
        return false;
    if (identity_ == TIdentity::Position) {
        // Every column is read with the row: this is only asked for a table read by key.
        value = column < row.size() ? row[column] : QVariant();
        return true;
    }
    const std::vector<TRow> rows = Run(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                                           .arg(QuoteIdentifier(columns_[column].Name), table_, keyExpr_, keyParams_),
                                       KeyOf(row));
    if (rows.empty())
        return false;
    value = NormalisedValue(rows.front().front(), columns_[column].Type);
    return true;
}

// Builds the pieces that the statements by key share. For a key of a and b the expression is ("a",
// "b") and the parameters are (?, ?), so a comparison runs over the whole key in order, and one
// statement form serves keys of any length.
void TSqlTable::BuildKeyStatements()
{
    QStringList keys, params, asc, desc;
    // Sorts by the places in the SELECT list, as in ORDER BY 1, 2, 3, which fits because such
    // tables read every column. There is no descending form: Last and Before reach their rows
    // through an offset instead.
    if (identity_ == TIdentity::Position) {
        // Every column, so that the order is the same at every read.
        for (size_t i = 1; i <= columns_.size(); ++i) {
            asc << QString::number(i);
            desc << QString::number(i);
        }
        order_ = QStringLiteral(" ORDER BY ") + Joined(asc);
        orderDesc_ = order_;
        return;
    }
    // keyIndexes_ is what rows are compared and found by, keys_ the declared key. They differ once
    // the row id is added as the last part, where it tells apart rows whose declared key is
    // equally empty.
    keyIndexes_ = keys_;
    if (nullSafeKey_)
        keyIndexes_.push_back(columns_.size()); // the row id
    for (size_t k : keyIndexes_) {
        QString expr = k < columns_.size() ? QuoteIdentifier(columns_[k].Name) : QStringLiteral("rowid");
        // NULL compares with nothing; as the smallest number it orders first, as SQLite sorts it.
        if (nullSafeKey_ && k < columns_.size())
            expr = QStringLiteral("coalesce(%1, -9e999)").arg(expr);
        keys << expr;
        params << QStringLiteral("?");
        asc << expr + QStringLiteral(" ASC");
        desc << expr + QStringLiteral(" DESC");
    }
    keyExpr_ = keys.size() == 1 ? keys.front() : u'(' + Joined(keys) + u')';
    keyParams_ = params.size() == 1 ? params.front() : u'(' + Joined(params) + u')';
    order_ = QStringLiteral(" ORDER BY ") + Joined(asc);
    orderDesc_ = QStringLiteral(" ORDER BY ") + Joined(desc);
}

// Switches to the key form that can handle NULL when the table holds an empty key, and answers
// whether it did so. A comparison with NULL is never true in SQL, so under the plain form those
// rows could not be reached. The switch waits for such a row because the coalesce expression
// cannot use the key's index.
bool TSqlTable::CheckNullKeys()
{
    if (!extraRowid_ || nullSafeKey_)
        return false;
    QStringList empty;
    for (size_t k : keys_)
        empty << QuoteIdentifier(columns_[k].Name) + QStringLiteral(" IS NULL");
    if (Run(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(table_, empty.join(QStringLiteral(" OR "))), {})
            .empty())
        return false;
    nullSafeKey_ = true;
    queries_.clear();
    BuildKeyStatements();
    return true;
}

bool TSqlTable::SameKey(const TRow& a, const TRow& b) const
{
    if (identity_ == TIdentity::Position)
        return Position(a) == Position(b);
    for (size_t k : keyIndexes_)
        if (k >= a.size() || k >= b.size() || !SameStoredValue(a[k], b[k]))
            return false;
    return true;
}

// Tells whether a write can find this row again. It looks at keys_, not keyIndexes_, so a row with
// an empty declared key is refused even though the row id beside it would allow reading it.
bool TSqlTable::Identifies(const TRow& row) const
{
    if (identity_ == TIdentity::Position)
        return false;
    for (size_t k : keys_)
        if (k >= row.size() || row[k].isNull())
            return false;
    return true;
}

QString TSqlTable::UnidentifiedReason(const TRow& row) const
{
    if (identity_ == TIdentity::Position)
        return readOnlyReason_;
    (void)row;
    return QStringLiteral("%1: the record cannot be identified, its key is empty; it cannot be changed").arg(label_);
}

// --- Running statements --------------------------------------------------------------------------

QSqlQuery& TSqlTable::Prepared(const QString& sql) const
{
    // Statements are kept by their SQL text, so equal texts share one prepared query and differ in
    // the bound values only.
    auto it = queries_.find(sql);
    if (it != queries_.end())
        return it->second;
    QSqlQuery query(db_);
    // ReadAll goes through each result once from start to end, so the driver need not keep rows
    // for moving back.
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    // Preparing may already talk to the server, so it is bounded like running the statement.
    if (!Bounded([&] { return query.prepare(sql); }))
        Fail(query.lastError(), label_);
    return queries_.emplace(sql, std::move(query)).first->second;
}

// Runs a statement and returns the rows it yields, as the SELECT list orders them; Rows spreads
// them into whole rows. Raises through Fail on an error.
std::vector<TRow> TSqlTable::Run(const QString& sql, const std::vector<QVariant>& binds) const
{
    QSqlQuery& query = Prepared(sql);
    for (size_t i = 0; i < binds.size(); ++i)
        query.bindValue(static_cast<int>(i), binds[i]);
    if (!Bounded([&] { return query.exec(); })) {
        // The error is copied before finish() releases the statement. Without finish() the cached
        // query would stay active after the exception and could hold its lock.
        const QSqlError error = query.lastError();
        query.finish();
        Fail(error, label_);
    }
    std::vector<TRow> rows = ReadAll(query);
    return rows;
}

// Reads until the end or until byteCap_ is used up. The first row is kept whatever its size, so a
// record larger than the budget can still be shown.
std::vector<TRow> TSqlTable::ReadAll(QSqlQuery& query) const
{
    std::vector<TRow> rows;
    if (query.isSelect()) {
        const int n = query.record().count();
        qint64 bytes = 0;
        while (query.next()) {
            TRow row(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                const TFieldType type = static_cast<size_t>(i) < readTypes_.size() ? readTypes_[static_cast<size_t>(i)] : ftUnknown;
                row[static_cast<size_t>(i)] = NormalisedValue(query.value(i), type);
            }
            bytes += RowBytes(row);
            if (byteCap_ >= 0 && !rows.empty() && bytes > byteCap_)
                break; // the rows beyond the budget stay unread
            rows.push_back(std::move(row));
        }
        // next() answers false at the end and on an error alike. Without this check a read broken
        // off halfway, say by a lock, would look like a shorter table.
        if (query.lastError().isValid()) {
            const QSqlError error = query.lastError();
            query.finish();
            Fail(error, label_);
        }
    }
    // Finished statements hold no lock and let a transaction commit.
    query.finish();
    return rows;
}

// Runs a statement that returns list_ and gives whole rows, each value in its column's slot. With
// readIndexes_ 0, 2 and a width of 3, the values x, y become x, empty, y.
std::vector<TRow> TSqlTable::Rows(const QString& sql, const std::vector<QVariant>& binds, qint64 maxBytes) const
{
    // The destructor lifts the cap even when Run raises. Left in place, it would cut the results
    // of later statements that have no budget.
    struct TCap {
        qint64& cap;
        ~TCap() { cap = -1; }
    } cap{byteCap_};
    byteCap_ = maxBytes;
    std::vector<TRow> rows = Run(sql, binds);
    const size_t width = columns_.size() + (identity_ == TIdentity::RowId || extraRowid_ ? 1 : 0);
    if (readIndexes_.size() == width)
        return rows; // every column read, in place already
    for (TRow& row : rows) {
        TRow whole(width);
        for (size_t i = 0; i < readIndexes_.size() && i < row.size(); ++i)
            whole[readIndexes_[i]] = std::move(row[i]);
        row = std::move(whole);
    }
    return rows;
}

long long TSqlTable::Scalar(const QString& sql, const std::vector<QVariant>& binds) const
{
    const std::vector<TRow> rows = Run(sql, binds);
    return rows.empty() || rows.front().empty() ? 0 : rows.front().front().toLongLong();
}

void TSqlTable::Exec(const QString& sql) const
{
    QSqlQuery query(db_);
    if (!Bounded([&] { return query.exec(sql); }))
        Fail(query.lastError(), label_);
}

// Runs one call to the database under the time bound. The call counts as failed when the watchdog
// fired, even if it reported success, because the connection has been cut by then. timedOut_ stays
// set for Fail, which the caller is expected to reach next. On SQLite the socket is -1.
bool TSqlTable::Bounded(const std::function<bool()>& call) const
{
    CheckConnected();
    timedOut_ = false;
    const TServerWatchdog::TGuard guard(postgres_ ? Socket() : -1, statementBound_);
    const bool done = call();
    timedOut_ = guard.Fired();
    return done && !timedOut_;
}

void TSqlTable::CheckConnected() const
{
    if (lost_)
        throw EConnectionLost(QStringLiteral("%1: the connection to the server was lost").arg(label_));
}

int TSqlTable::Socket() const
{
    PGconn* conn = PostgresHandle(db_);
    return conn ? PQsocket(conn) : -1;
}

// Finds out whether the server has gone without sending it anything, so it costs no round trip.
// Once lost_ is set it stays set until Reconnect succeeds or Close is called. On SQLite it just
// returns the flag.
bool TSqlTable::ConnectionDropped() const
{
    if (!postgres_ || !db_.isValid() || lost_)
        return lost_;
    PGconn* conn = PostgresHandle(db_);
    if (!conn)
        return false;
    if (PQstatus(conn) != CONNECTION_OK) {
        lost_ = true;
        return true;
    }
    // An idle connection has nothing to read but the server's farewell and its end, or the
    // notifications that the driver reads itself while listening.
    char byte;
    // Looks at the socket without waiting and without taking the byte away, so libpq still finds
    // it. 0 means that the server closed its end; EAGAIN, EWOULDBLOCK and EINTR mean nothing is
    // wrong.
    const ssize_t n = ::recv(PQsocket(conn), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
        lost_ = true;
    else if (n > 0 && !listening_ && (!PQconsumeInput(conn) || PQstatus(conn) != CONNECTION_OK))
        lost_ = true;
    return lost_;
}

// Opens a dropped connection again and answers whether it did; false means that the connection was
// still up. If the server cannot be reached, Fail raises and lost_ stays set, so the next call
// tries again.
bool TSqlTable::Reconnect()
{
    if (!ConnectionDropped())
        return false;
    // Statements prepared on the old session are gone with it.
    queries_.clear();
    db_.close();
    if (!db_.open())
        Fail(db_.lastError(), QStringLiteral("Cannot connect to %1").arg(shownAddress_));
    lost_ = false;
    // LISTEN belongs to the server session, so the new one has to be told. The signal connection
    // made in Listen hangs on the driver object and is not made again.
    if (listening_)
        db_.driver()->subscribeToNotification(channel_);
    return true;
}

void TSqlTable::Begin() const
{
    // IMMEDIATE takes SQLite's write lock at once, so the check and the write see one state.
    Exec(postgres_ ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
}

void TSqlTable::Commit() const { Exec(QStringLiteral("COMMIT")); }

void TSqlTable::Rollback() const noexcept
{
    // A lost connection took its transaction with it.
    if (lost_)
        return;
    QSqlQuery query(db_);
    // Runs while another exception is on its way to the caller, so its own failure is swallowed:
    // the first error is the one worth reporting.
    try {
        Bounded([&] { return query.exec(QStringLiteral("ROLLBACK")); });
    } catch (...) {
    }
    // Fail is not called here, so a time-out has to be turned into a lost connection by hand.
    if (timedOut_)
        lost_ = true;
}

void TSqlTable::Notify() const
{
    // Called before Commit: PostgreSQL delivers a notification when its transaction commits and
    // drops it on a rollback, so listeners never read too early. pg_notify is used because the
    // NOTIFY statement takes no parameters.
    if (postgres_)
        Run(QStringLiteral("SELECT pg_notify(?, '')"), {channel_});
}

// Turns a driver error into the matching exception and does not return. Callers rely on that and
// have no code path after it. A time-out goes first, because the error text of a connection cut by
// the watchdog would tell the user nothing of the cause.
void TSqlTable::Fail(const QSqlError& error, const QString& what) const
{
    if (timedOut_) {
        timedOut_ = false;
        lost_ = true;
        throw EConnectionLost(QStringLiteral("%1: the server did not answer within %2 s; the connection was closed")
                                  .arg(what.isEmpty() ? label_ : what)
                                  .arg(double(statementBound_.count()) / 1000.0));
    }
    QString text = error.text().trimmed();
    if (text.isEmpty() && db_.isValid())
        text = db_.lastError().text().trimmed();
    if (text.isEmpty() && postgres_ && db_.isValid() && !db_.isOpen())
        text = QStringLiteral("the connection to the server was lost");
    if (text.isEmpty())
        text = QStringLiteral("the database gave no reason");
    const QString message = what.isEmpty() ? text : what + QStringLiteral(": ") + text;
    const QString code = error.nativeErrorCode();
    if (!postgres_) {
        // Extended result codes carry the primary code in the low byte: 2067, a violated UNIQUE,
        // is 8 * 256 + 19 and so counts as 19.
        const int primary = code.toInt() & 0xFF;
        if (primary == 5 || primary == 6) // SQLITE_BUSY, SQLITE_LOCKED
            throw EDatabaseLocked(message);
        if (primary == 19) // SQLITE_CONSTRAINT
            throw EConstraintViolation(message);
        if (text.contains(QLatin1String("no such table"), Qt::CaseInsensitive))
            throw ETableNotFound(message);
        if (text.contains(QLatin1String("no such column"), Qt::CaseInsensitive))
            throw EFieldNotFound(message);
        throw EDatabaseError(message);
    }
    // PostgreSQL is told apart by SQLSTATE, whose first two characters are the class: 23 covers
    // every integrity violation. 55P03 is a lock wait given up, 40P01 a deadlock, 40001 a
    // serialization failure.
    if (code.startsWith(QLatin1String("23")))
        throw EConstraintViolation(message);
    if (code == u"55P03" || code == u"40P01")
        throw EDatabaseLocked(message);
    if (code == u"40001")
        throw ERecordChanged(message);
    if (code == u"42P01")
        throw ETableNotFound(message);
    if (code == u"42703")
        throw EFieldNotFound(message);
    // A dropped connection often comes without a code, hence the search in the text. A statement
    // cancelled by statement_timeout has code 57014, which does not start with 57P: it ends as a
    // plain EDatabaseError and the connection stays in use.
    const bool broken = error.type() == QSqlError::ConnectionError || code.startsWith(QLatin1String("08"))
        || code.startsWith(QLatin1String("57P")) || text.contains(QLatin1String("server closed the connection"))
        || text.contains(QLatin1String("no connection to the server"))
        || text.contains(QLatin1String("terminating connection"));
    if (broken) {
        lost_ = true;
        throw EConnectionLost(message);
    }
    throw EDatabaseError(message);
}

// --- Values --------------------------------------------------------------------------------------

QVariant TSqlTable::Bindable(const QVariant& value, TFieldType type) const
{
    if (value.isNull())
        return QVariant();
    if (postgres_)
        return value;
    // SQLite has no types for Booleans, dates and times, so they are stored as 0 or 1 and as text.
    // The fixed widths with leading zeros make the text sort in time order, which reading by such
    // a key depends on.
    switch (value.typeId()) {
    case QMetaType::Bool:
        return QVariant(value.toBool() ? 1 : 0);
    case QMetaType::QDateTime:
        return QVariant(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
    case QMetaType::QDate:
        return QVariant(value.toDate().toString(Qt::ISODate));
    case QMetaType::QTime:
        return QVariant(value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
    default:
        (void)type;
        return value;
    }
}

// Cuts off the row id or position at the end, so that the caller gets the columns alone.
std::vector<QVariant> TSqlTable::Values(const TRow& row) const
{
    return std::vector<QVariant>(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(std::min(row.size(), columns_.size())));
}

// The values come in the order of keyIndexes_, which is also that of the placeholders in
// keyParams_. They go through Bindable, so a key is compared in the form in which it is stored.
std::vector<QVariant> TSqlTable::KeyOf(const TRow& row) const
{
    std::vector<QVariant> key;
    for (size_t k : keyIndexes_) {
        QVariant v = k < row.size() ? row[k] : QVariant();
        if (nullSafeKey_ && v.isNull())
            v = -std::numeric_limits<double>::infinity(); // as the key expression reads NULL
        key.push_back(Bindable(v, types_[k]));
    }
    return key;
}

// Valid for tables read by position only: there AtPosition appends the position as the last value
// of every row.
long long TSqlTable::Position(const TRow& row) const
{
    return row.empty() ? 0 : row.back().toLongLong();
}

// Reads by offset and numbers the rows: offset 64 with three rows gives positions 64, 65 and 66.
// The byte budget cuts at the far end, so the numbers stay without gaps even in a shortened
// result.
std::vector<TRow> TSqlTable::AtPosition(long long offset, long long count, qint64 maxBytes) const
{
    if (count <= 0)
        return {};
    offset = std::max(0LL, offset);
    std::vector<TRow> rows = Rows(select_ + order_ + QStringLiteral(" LIMIT ? OFFSET ?"), {count, offset}, maxBytes);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].push_back(QVariant(offset + static_cast<long long>(i)));
    return rows;
}

// --- Reading -------------------------------------------------------------------------------------

std::vector<TRow> TSqlTable::First(int count, qint64 maxBytes) const
{
    if (identity_ == TIdentity::Position)
        return AtPosition(0, count, maxBytes);
    return Rows(select_ + order_ + QStringLiteral(" LIMIT ?"), {count}, maxBytes);
}

std::vector<TRow> TSqlTable::Last(int count, qint64 maxBytes) const
{
    if (identity_ == TIdentity::Position) {
        const long long total = Count();
        // Near the start the offset turns negative and is raised to 0: with 10 rows and a count of
        // 32, all 10 are read. The read has no byte budget, since that would cut the rows at the
        // very end, which are the ones wanted; KeepNearEnd drops from the front instead.
        std::vector<TRow> rows = AtPosition(total - count, std::min<long long>(count, total), -1);
        return KeepNearEnd(std::move(rows), maxBytes);
    }
    // Read backwards, so that LIMIT and the budget keep the rows nearest the end, then turned
    // round into table order.
    std::vector<TRow> rows = Rows(select_ + orderDesc_ + QStringLiteral(" LIMIT ?"), {count}, maxBytes);
    std::reverse(rows.begin(), rows.end());
    return rows;
}

// Returns rows that follow row, leaving out the first skip of them. Only the key is compared, so
// this also works when row itself has been deleted meanwhile. The values are bound in the order of
// the text: key, limit, offset.
std::vector<TRow> TSqlTable::After(const TRow& row, int count, long long skip, qint64 maxBytes) const
{
    if (identity_ == TIdentity::Position)
        return AtPosition(Position(row) + 1 + std::max(0LL, skip), count, maxBytes);
    std::vector<QVariant> binds = KeyOf(row);
    binds.push_back(count);
    binds.push_back(std::max(0LL, skip));
    return Rows(select_ + QStringLiteral(" WHERE %1 > %2").arg(keyExpr_, keyParams_) + order_
                    + QStringLiteral(" LIMIT ? OFFSET ?"),
                binds, maxBytes);
}

std::vector<TRow> TSqlTable::Before(const TRow& row, int count, long long skip, qint64 maxBytes) const
{
    if (identity_ == TIdentity::Position) {
        // For a row at 40 with count 32, end is 40 and start 8, which reads 8 to 39. At position 5
        // it reads 0 to 4. A skip past the start makes the count zero or negative, and AtPosition
        // returns nothing.
        const long long end = Position(row) - std::max(0LL, skip); // exclusive
        const long long start = std::max(0LL, end - count);
        return KeepNearEnd(AtPosition(start, end - start, -1), maxBytes);
    }
    std::vector<QVariant> binds = KeyOf(row);
    binds.push_back(count);
    binds.push_back(std::max(0LL, skip));
    std::vector<TRow> rows = Rows(select_ + QStringLiteral(" WHERE %1 < %2").arg(keyExpr_, keyParams_) + orderDesc_
                                      + QStringLiteral(" LIMIT ? OFFSET ?"),
                                  binds, maxBytes);
    std::reverse(rows.begin(), rows.end());
    return rows;
}

// Like After but with the row itself included, or, if it has been deleted, starting at the record
// that now follows its key.
std::vector<TRow> TSqlTable::From(const TRow& row, int count, long long skip, qint64 maxBytes) const
{
    if (identity_ == TIdentity::Position)
        return AtPosition(Position(row) + std::max(0LL, skip), count, maxBytes);
    std::vector<QVariant> binds = KeyOf(row);
    binds.push_back(count);
    binds.push_back(std::max(0LL, skip));
    return Rows(select_ + QStringLiteral(" WHERE %1 >= %2").arg(keyExpr_, keyParams_) + order_
                    + QStringLiteral(" LIMIT ? OFFSET ?"),
                binds, maxBytes);
}

// Reads the row as it is stored now and answers false, leaving result alone, when its key is gone.
// By position it gets whatever record stands in that place now.
bool TSqlTable::Reread(const TRow& row, TRow& result) const
{
    const std::vector<TRow> rows = identity_ == TIdentity::Position ? AtPosition(Position(row), 1) :
        Rows(select_ + QStringLiteral(" WHERE %1 = %2").arg(keyExpr_, keyParams_), KeyOf(row));
    if (rows.empty())
        return false;
    result = rows.front();
    return true;
}

long long TSqlTable::Count() const
{
    return Scalar(QStringLiteral("SELECT count(*) FROM ") + table_, {});
}

// Counts the records behind row, up to bound unless that is negative. By position, 100 records and
// position 40 give 59; the lower limit of 0 covers a table that has shrunk since the row was read.
long long TSqlTable::CountAfter(const TRow& row, long long bound) const
{
    if (identity_ == TIdentity::Position) {
        const long long after = std::max(0LL, Count() - Position(row) - 1);
        return bound < 0 ? after : std::min(after, bound);
    }
    if (bound < 0)
        return Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 > %3").arg(table_, keyExpr_, keyParams_),
                      KeyOf(row));
    std::vector<QVariant> binds = KeyOf(row);
    binds.push_back(bound);
    // The inner LIMIT lets the database stop after bound rows instead of walking the rest of a
    // large table. PostgreSQL traditionally insists on a name for the subquery, hence AS s.
    return Scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 > %3 LIMIT ?) AS s")
                      .arg(table_, keyExpr_, keyParams_),
                  binds);
}

long long TSqlTable::CountBefore(const TRow& row, long long bound) const
{
    if (identity_ == TIdentity::Position)
        return bound < 0 ? Position(row) : std::min(Position(row), bound);
    if (bound < 0)
        return Scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 < %3").arg(table_, keyExpr_, keyParams_),
                      KeyOf(row));
    std::vector<QVariant> binds = KeyOf(row);
    binds.push_back(bound);
    return Scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 < %3 LIMIT ?) AS s")
                      .arg(table_, keyExpr_, keyParams_),
                  binds);
}

// SQLite changes this number when another connection commits, not for commits of this one, so a
// differing value means someone else wrote. PostgreSQL has no such number and gets a constant 0.
qint64 TSqlTable::DataVersion() const
{
    return postgres_ ? 0 : Scalar(QStringLiteral("PRAGMA data_version"), {});
}

void TSqlTable::Listen(std::function<void()> changed)
{
    if (!postgres_)
        return;
    QSqlDriver* driver = db_.driver();
    driver->subscribeToNotification(channel_);
    listening_ = true;
    QObject::connect(driver, &QSqlDriver::notification, driver,
                     [changed = std::move(changed), channel = channel_](const QString& name,
                                                                       QSqlDriver::NotificationSource source,
                                                                       const QVariant&) {
                         // Notifications sent by this same connection come with another source and
                         // are dropped, so the table does not refresh because of its own writes.
                         if (name == channel && source == QSqlDriver::OtherSource)
                             changed();
                     });
}

// --- Writing -------------------------------------------------------------------------------------

TRow TSqlTable::Update(const TRow& current, const std::vector<QVariant>& original, const std::vector<QVariant>& values,
                       const std::vector<bool>& held)
{
    if (!Identifies(current))
        throw EDatabaseError(UnidentifiedReason(current));
    // Outside the try block: when it fails there is no transaction to roll back.
    Begin();
    try {
        // Optimistic check under the write lock: the row must still hold every value the user saw,
        // so a change never lands on a row renumbered, reused or changed since it was shown.
        const QString lock = postgres_ ? QStringLiteral(" FOR UPDATE") : QString();
        const std::vector<TRow> now =
            Rows(select_ + QStringLiteral(" WHERE %1 = %2").arg(keyExpr_, keyParams_) + lock, KeyOf(current));
        if (now.empty())
            throw ERecordChanged(QStringLiteral("%1: record not found or deleted by another user").arg(label_));
        // Columns left unread were neither seen nor set: they are not compared and not written.
        const auto read = [&](size_t i) { return i < held.size() && held[i] && used_[i]; };
        const auto storedAsIn = [&](const std::vector<QVariant>& record) {
            for (size_t i = 0; i < columns_.size() && i < record.size(); ++i)
                if (read(i) && !SameStoredValue(now.front()[i], record[i]))
                    return false;
            return true;
        };
        if (!storedAsIn(original)) {
            // A post whose commit went through but whose answer was lost with the connection
            // finds its own values: there is nothing left to write.
            if (storedAsIn(values)) {
                Commit();
                return now.front();
            }
            throw ERecordChanged(QStringLiteral("%1: record changed by another user").arg(label_));
        }
        QStringList sets;
        std::vector<QVariant> binds;
        for (size_t i = 0; i < columns_.size() && i < values.size() && i < original.size(); ++i) {
            // Unchanged columns stay out of the UPDATE. If none changed, no UPDATE and no
            // notification are sent, and the row just read is returned.
            if (!read(i) || SameStoredValue(values[i], original[i]))
                continue;
            sets << QuoteIdentifier(columns_[i].Name) + QStringLiteral(" = ?");
            binds.push_back(Bindable(values[i], types_[i]));
        }
        TRow row = now.front();
        if (!sets.isEmpty()) {
            // The key values follow the SET values, as the placeholders do in the text. They come
            // from current, the old key, so a changed key column still finds its row.
            for (const QVariant& k : KeyOf(current))
                binds.push_back(k);
            const std::vector<TRow> written =
                Rows(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = %4 RETURNING %5")
                        .arg(table_, Joined(sets), keyExpr_, keyParams_, list_),
                    binds);
            if (written.empty())
                throw ERecordChanged(QStringLiteral("%1: record not found or deleted by another user").arg(label_));
            row = written.front();
            Notify();
        }
        Commit();
        return row;
    } catch (...) {
        Rollback();
        throw;
    }
}

// Stores a record and returns it as the database completed it, with defaults and a generated key
// filled in. Since empty values are left out, a column with a default cannot be set to NULL this
// way.
TRow TSqlTable::Insert(const std::vector<QVariant>& values)
{
    if (!Writable())
        throw EDatabaseError(readOnlyReason_);
    Begin();
    try {
        QStringList names, params;
        std::vector<QVariant> binds;
        for (size_t i = 0; i < columns_.size() && i < values.size(); ++i) {
            if (values[i].isNull())
                continue; // the column's default, or the database's next key
            names << QuoteIdentifier(columns_[i].Name);
            params << QStringLiteral("?");
            binds.push_back(Bindable(values[i], types_[i]));
        }
        // With no value given there is no column list to write, and an empty one is not valid SQL,
        // so DEFAULT VALUES takes its place.
        const QString sql = names.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2").arg(table_, list_)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4").arg(table_, Joined(names), Joined(params), list_);
        const std::vector<TRow> written = Rows(sql, binds);
        if (written.empty())
            throw EDatabaseError(QStringLiteral("%1: the new record was not stored").arg(label_));
        Notify();
        try {
            Commit();
        } catch (const EConnectionLost& e) {
            // The server may have committed before the answer was lost; posting again blindly
            // could store the record twice.
            throw EConnectionLost(e.Message() + QStringLiteral("; the new record may have been stored: refresh before posting it again"));
        }
        return written.front();
    } catch (...) {
        Rollback();
        throw;
    }
}

void TSqlTable::Delete(const TRow& row)
{
    if (!Identifies(row))
        throw EDatabaseError(UnidentifiedReason(row));
    Begin();
    try {
        // Does not go through Run, because the number of affected rows is needed and must be taken
        // before finish() resets the query.
        QSqlQuery& query = Prepared(QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(table_, keyExpr_, keyParams_));
        const std::vector<QVariant> key = KeyOf(row);
        for (size_t i = 0; i < key.size(); ++i)
            query.bindValue(static_cast<int>(i), key[i]);
        if (!Bounded([&] { return query.exec(); })) {
            const QSqlError error = query.lastError();
            query.finish();
            Fail(error, label_);
        }
        const int affected = query.numRowsAffected();
        query.finish();
        if (affected == 0)
            throw ERecordChanged(QStringLiteral("%1: record not found or deleted by another user").arg(label_));
        Notify();
        Commit();
    } catch (...) {
        Rollback();
        throw;
    }
}

// --- Seeing writers that do not notify ------------------------------------------------------------

namespace {

// The trigger and its function carry one fixed name, so that finding and installing them is
// idempotent. The function works out the channel from the table's name exactly as the library
// does (channel_): one listening path serves TTable's own writes and every other writer.
const QString ChangeTrigger = QStringLiteral("qu_notify_changes");

// The channel must come out exactly as ReadPostgresColumns computes it, including the cut to 20
// characters. The trigger fires after the statement, where the return value is ignored, so NULL
// will do.
QString ChangeFunctionBody()
{
    return QStringLiteral("BEGIN\n"
                          "    PERFORM pg_notify('qu_changes_' || left(md5(TG_TABLE_NAME), 20), '');\n"
                          "    RETURN NULL;\n"
                          "END");
}

} // namespace

// A disabled trigger (tgenabled 'D') counts as absent, as it would not notify anybody.
bool TSqlTable::HasChangeTrigger() const
{
    if (!postgres_)
        return false;
    return Scalar(QStringLiteral("SELECT count(*) FROM pg_trigger WHERE tgrelid = CAST(to_regclass(?) AS oid) "
                                 "AND tgname = ? AND tgenabled <> 'D'"),
                  {table_, ChangeTrigger})
        > 0;
}

void TSqlTable::InstallChangeTrigger()
{
    if (!postgres_)
        return;
    Begin();
    try {
        // Two installers at once take turns here instead of both creating the trigger.
        Exec(QStringLiteral("LOCK TABLE %1 IN SHARE ROW EXCLUSIVE MODE").arg(table_));
        // Asked only once the lock is held: a second installer waits above and then finds the
        // trigger of the first. The lock keeps writers out until the commit but lets readers go
        // on.
        if (!HasChangeTrigger()) {
            const std::vector<TRow> schema = Run(
                QStringLiteral("SELECT n.nspname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                               "WHERE c.oid = CAST(to_regclass(?) AS oid)"),
                {table_});
            if (schema.empty())
                throw ETableNotFound(QStringLiteral("%1 not found").arg(label_));
            const QString function = QuoteIdentifier(schema.front().front().toString()) + u'.' + QuoteIdentifier(ChangeTrigger);
            // The body is a fixed text: nothing of the table's name is pasted into it.
            Exec(QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $qu$%2$qu$")
                     .arg(function, ChangeFunctionBody()));
            Exec(QStringLiteral("CREATE TRIGGER %1 AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %2 "
                                "FOR EACH STATEMENT EXECUTE FUNCTION %3()")
                     .arg(QuoteIdentifier(ChangeTrigger), table_, function));
        }
        Commit();
    } catch (...) {
        Rollback();
        throw;
    }
}

// Reads up to before rows ahead of row and count rows from it on in one statement, so both parts
// show the same state. head receives the number of rows ahead. With keys 1 to 9, row 5, before 2
// and count 3, the result is 3, 4, 5, 6, 7 and head is 2.
std::vector<TRow> TSqlTable::Around(const TRow& row, int before, int count, size_t& head, qint64 maxBytes) const
{
    head = 0;
    if (!CanPoll() || count <= 0)
        return {};
    // The placeholders are positional, so the key is bound twice: key, count, key, before.
    std::vector<QVariant> binds = KeyOf(row);
    binds.push_back(count);
    for (const QVariant& k : KeyOf(row))
        binds.push_back(k);
    binds.push_back(std::max(0, before));
    // The rows from row on come first, so that a byte budget cuts the far ones and leaves the
    // shown ones whole, as they were read. Each part carries a mark after the row's values, so the
    // parts are told apart whatever order the server appends them in.
    struct TCap {
        qint64& cap;
        ~TCap() { cap = -1; }
    } cap{byteCap_};
    // One budget covers both parts, and Run is called directly because Rows would not know what to
    // do with the extra mark column.
    byteCap_ = maxBytes;
    std::vector<TRow> rows = Run(QStringLiteral("(SELECT %1, 1 FROM %2 WHERE %3 >= %4%6 LIMIT ?) UNION ALL "
                                                "(SELECT %1, 0 FROM %2 WHERE %3 < %4%5 LIMIT ?)")
                                     .arg(list_, table_, keyExpr_, keyParams_, orderDesc_, order_),
                                 binds);
    const size_t width = columns_.size() + (identity_ == TIdentity::RowId || extraRowid_ ? 1 : 0);
    std::vector<TRow> ahead, from;
    for (TRow& r : rows) {
        if (r.empty())
            continue;
        const bool isAhead = r.back().toInt() == 0;
        r.pop_back();
        // Columns not in use are held empty, as the other reads hold them.
        TRow whole(width);
        for (size_t i = 0; i < readIndexes_.size() && i < r.size(); ++i)
            whole[readIndexes_[i]] = std::move(r[i]);
        (isAhead ? ahead : from).push_back(std::move(whole));
    }
    // The part ahead was read backwards, so that its LIMIT takes the rows nearest to row; here it
    // returns to table order.
    std::reverse(ahead.begin(), ahead.end());
    head = ahead.size();
    ahead.insert(ahead.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    return ahead;
}

} // namespace qu

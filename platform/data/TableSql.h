#pragma once
// The SQL side of TTable: one private QtSql connection, the table's columns and key, and every
// statement the table runs. Names are quoted as identifiers; every value is a bound parameter.
#include "platform/data/DB.h"
#include <QSqlDatabase>
#include <QSqlQuery>
#include <chrono>
#include <functional>
#include <map>
#include <vector>

class QSqlError;

namespace qu {

// A row as read: the fields' values (NULL in the place of a column left out), then the row id
// when the table has no primary key.
using TRow = std::vector<QVariant>;

struct TSqlColumn {
    QString Name;
    TFieldType Type;
    bool Key;
    // Values may be large (text and blobs without a small declared length, unknown kinds): read
    // only while in use.
    bool Wide = false;
};

// Whether a column declared so may hold large values; a declared length of up to 255 is taken
// at its word.
bool IsWideDeclared(const QString& declared, TFieldType type);
// The memory a row takes, roughly: what the read window is bounded by.
qint64 RowBytes(const std::vector<QVariant>& row);

// A PostgreSQL connection string of the standard URI form
// postgresql://[user[:password]@][host][:port][/database][?keyword=value&...], parsed strictly:
// every part percent-decoded, the port all digits in 1..65535, only libpq's connection keywords
// in the query (host and port there too). A malformed string raises EDatabaseError naming the
// bad part; no message ever shows the password.
// The server's statement time-out unless the connection string sets one.
constexpr int DefaultStatementTimeoutMs = 1500;

struct TPostgresAddress {
    QString User;
    QString Password;
    QString Host;
    int Port = -1; // -1: libpq's default
    QString Database;
    // libpq keyword=value pairs from the query, in order (host, port, user, password and
    // dbname excluded: they are the fields above).
    std::vector<std::pair<QString, QString>> Options;
    // The address as messages show it: postgresql://host:port/database.
    QString Shown() const;
};
// The database name is a PostgreSQL connection string (postgresql:// or postgres://, any case).
bool IsPostgresUrl(const QString& databaseName);
TPostgresAddress ParsePostgresUrl(const QString& text);

// A QPSQL connection named connection for address, not yet opened, with every wait on the
// server bounded unless the address says otherwise: connecting gives up after 5 s
// (connect_timeout), the server cancels a statement after 1.5 s and a row lock wait after 250 ms
// (-c settings in options that the address gives win), TCP keepalives find a vanished host
// within about 25 s.
QSqlDatabase AddPostgresDatabase(const TPostgresAddress& address, const QString& connection);
// How long one statement may keep the caller of such a connection waiting before the watchdog
// cuts it: half a second past the server's statement time-out; 0 when the address turns that off.
std::chrono::milliseconds StatementBoundFor(const TPostgresAddress& address);

// The field kind of a declared column type ("INTEGER", "double precision", "NUMERIC(10,2)").
TFieldType FieldTypeOfDeclared(const QString& declared);
// Two values as stored are the same: NULL only equals NULL, numbers compare exactly (no
// tolerance), NaN equals NaN.
bool SameStoredValue(const QVariant& a, const QVariant& b);
bool SameStoredValues(const std::vector<QVariant>& a, const std::vector<QVariant>& b);
// The same for the values that held marks (the values read; the others are not compared).
bool SameStoredValues(const std::vector<QVariant>& a, const std::vector<QVariant>& b, const std::vector<bool>& held);
// "name" with inner quotes doubled.
QString QuoteIdentifier(const QString& name);

class TSqlTable {
public:
    TSqlTable() = default;
    ~TSqlTable();
    TSqlTable(const TSqlTable&) = delete;
    TSqlTable& operator=(const TSqlTable&) = delete;

    // Connects and reads the columns; raises ETableNotFound, EDatabaseError.
    void Open(const QString& databaseName, const QString& tableName);
    void Close();
    // PostgreSQL: the connection is known to be gone (a statement found it lost or timed out, or
    // the server closed it). Looks at the socket only, never waits for the server.
    bool ConnectionDropped() const;
    // Opens a dropped connection again, listening again where it listened; raises
    // EConnectionLost when the server cannot be reached. Does nothing while the connection
    // holds; answers whether it opened the connection again.
    bool Reconnect();
    // How long one statement may keep the caller waiting before the connection is cut (0: no
    // bound).
    std::chrono::milliseconds StatementBound() const { return statementBound_; }
    bool IsPostgres() const { return postgres_; }
    QString DriverName() const { return db_.driverName(); }
    const std::vector<TSqlColumn>& Columns() const { return columns_; }
    // The table as messages name it.
    const QString& Label() const { return label_; }
    // The fields' values of a row (without the row id).
    std::vector<QVariant> Values(const TRow& row) const;

    // --- Columns read -----------------------------------------------------------------------
    // Per column: read with every row. At first every column but the wide ones; the key and
    // the columns of tables read by position always.
    const std::vector<bool>& Used() const { return used_; }
    // Reads the column with every row from now on; answers whether it was left out so far.
    bool Use(size_t column);
    bool WideInUse() const;
    // The stored value of one column of the row with the key of row; false when the row is gone.
    bool ReadColumn(const TRow& row, size_t column, QVariant& value) const;

    // --- Reading, in key order --------------------------------------------------------------
    // maxBytes >= 0 stops a read once its rows take that much memory (RowBytes), keeping at
    // least one: the rows kept are the ones nearest to where the read starts.
    std::vector<TRow> First(int count, qint64 maxBytes = -1) const;
    std::vector<TRow> Last(int count, qint64 maxBytes = -1) const;
    // count rows after (before) the key of row, skipping skip rows first; Before answers in key
    // order too.
    std::vector<TRow> After(const TRow& row, int count, long long skip, qint64 maxBytes = -1) const;
    std::vector<TRow> Before(const TRow& row, int count, long long skip, qint64 maxBytes = -1) const;
    // count rows from the key of row on (the row itself when it still exists), skipping skip.
    std::vector<TRow> From(const TRow& row, int count, long long skip, qint64 maxBytes = -1) const;
    // Reads the row with the key (the position, for a table that has none) of row again; false
    // when it is gone.
    bool Reread(const TRow& row, TRow& result) const;
    long long Count() const;
    // Rows after (before) the key of row, counting at most bound of them (-1: all).
    long long CountAfter(const TRow& row, long long bound) const;
    long long CountBefore(const TRow& row, long long bound) const;
    // Rows can be written: the table has a key or a row id.
    bool Writable() const { return identity_ != TIdentity::Position; }
    // Why the table cannot be written (empty when it can).
    const QString& ReadOnlyReason() const { return readOnlyReason_; }
    // Both rows have the same key (row id, position).
    bool SameKey(const TRow& a, const TRow& b) const;
    // The row can be found again for a write: its key is whole.
    bool Identifies(const TRow& row) const;
    QString UnidentifiedReason(const TRow& row) const;
    // SQLite keys that hold NULL reach no row by comparison; once found, the table is read in the
    // order of the key with NULL first and the row id after it. Answers whether that started now.
    bool CheckNullKeys();
    // SQLite's counter of other connections' commits.
    qint64 DataVersion() const;
    // PostgreSQL: calls changed when another connection's TTable wrote to this table, or any
    // writer did while the change trigger is installed.
    void Listen(std::function<void()> changed);

    // --- Seeing writers that do not notify (PostgreSQL) -------------------------------------
    // The table carries the enabled change trigger, which notifies the channel Listen hears on
    // every insert, update, delete and truncate, whoever the writer.
    bool HasChangeTrigger() const;
    // Installs that trigger (and its function, in the table's schema); does nothing when it is
    // there already. Needs the rights to create a function and a trigger on the table.
    void InstallChangeTrigger();
    // The table can be polled cheaply: it has a key to read a bounded range by.
    bool CanPoll() const { return postgres_ && identity_ != TIdentity::Position; }
    // One statement: up to before rows ahead of the key of row, then up to count rows from it
    // on, both in key order; head answers how many of the rows come ahead of it. maxBytes bounds
    // the values read, the rows from row on counted first.
    std::vector<TRow> Around(const TRow& row, int before, int count, size_t& head, qint64 maxBytes = -1) const;

    // --- Writing, each in one transaction; the answer is the row as stored ------------------
    // Raises ERecordChanged when the row is gone or differs from original. Only the columns
    // that held marks are compared and written: a column never read is never written.
    TRow Update(const TRow& current, const std::vector<QVariant>& original, const std::vector<QVariant>& values,
                const std::vector<bool>& held);
    TRow Insert(const std::vector<QVariant>& values);
    void Delete(const TRow& row);

private:
    QSqlQuery& Prepared(const QString& sql) const;
    std::vector<TRow> Run(const QString& sql, const std::vector<QVariant>& binds) const;
    // Runs a statement that answers the select list and places its values in whole rows.
    std::vector<TRow> Rows(const QString& sql, const std::vector<QVariant>& binds, qint64 maxBytes = -1) const;
    long long Scalar(const QString& sql, const std::vector<QVariant>& binds) const;
    std::vector<TRow> ReadAll(QSqlQuery& query) const;
    std::vector<QVariant> KeyOf(const TRow& row) const;
    // Tables without identity: count rows from offset in the fixed order, each with its position.
    std::vector<TRow> AtPosition(long long offset, long long count, qint64 maxBytes = -1) const;
    long long Position(const TRow& row) const;
    void BuildKeyStatements();
    QVariant Bindable(const QVariant& value, TFieldType type) const;
    void Exec(const QString& sql) const;
    // Runs one call that waits for the server under the statement bound; a dropped connection
    // raises EConnectionLost without calling.
    bool Bounded(const std::function<bool()>& call) const;
    void CheckConnected() const;
    int Socket() const;
    void Begin() const;
    void Commit() const;
    void Rollback() const noexcept;
    void Notify() const;
    [[noreturn]] void Fail(const QSqlError& error, const QString& what) const;
    void OpenSqlite(const QString& databaseName, const QString& tableName);
    void OpenPostgres(const QString& url, const QString& tableName);
    void ReadSqliteColumns(const QString& table);
    void ReadPostgresColumns(const QString& table);
    void BuildStatements();
    void BuildSelect();

    QString connection_;
    QSqlDatabase db_;
    // How a row is found again: by its declared key, by SQLite's row id, or only by its position
    // (views and tables without a key: read-only).
    enum class TIdentity { Key, RowId, Position };
    bool postgres_ = false;
    TIdentity identity_ = TIdentity::Key;
    bool extraRowid_ = false;         // rows end with the row id beside a key that may hold NULL
    bool nullSafeKey_ = false;        // such a key holds NULL: order by it and the row id
    QString readOnlyReason_;
    std::vector<TSqlColumn> columns_;
    std::vector<TFieldType> types_;   // per row value, the row id or position included
    std::vector<size_t> keys_;        // row value indexes of the key
    std::vector<size_t> keyIndexes_;  // row value indexes that order and find rows
    QString label_;
    QString table_;                   // quoted
    QString select_;                  // SELECT list FROM table
    QString list_;                    // the select list
    std::vector<bool> used_;          // per column: in the select list
    std::vector<size_t> readIndexes_; // per select list entry: its row value index
    std::vector<TFieldType> readTypes_; // per select list entry: its kind
    mutable qint64 byteCap_ = -1;     // the running read stops at this many bytes (-1: never)
    QString keyExpr_, keyParams_, order_, orderDesc_;
    QString channel_;
    QString shownAddress_;
    bool listening_ = false;
    mutable bool lost_ = false;       // the connection is gone; the next operation opens it again
    mutable bool timedOut_ = false;   // the last bounded call outlasted its bound
    std::chrono::milliseconds statementBound_{0};
    mutable std::map<QString, QSqlQuery> queries_;
};

} // namespace qu

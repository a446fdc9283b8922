#pragma once
#include "platform/data/DB.h"
#include <memory>

namespace qu {

// A table of a QtSql database, read in key order. Where the table lives:
// - DatabaseName empty: TableName names an SQLite file, resolved against the working directory;
//   the table inside it has the file's base name ("TestDB.db" holds the table "TestDB");
// - DatabaseName an existing directory: the same, with the file in that directory;
// - DatabaseName "postgresql://user@host:port/db" (or "postgres://"): TableName is a table of
//   that PostgreSQL database. The string is the standard URI form, parsed strictly
//   (ParsePostgresUrl): percent-encoding, a port of digits only, libpq's keywords in the query
//   ("?host=/socket/dir&sslmode=require&connect_timeout=2&application_name=Panel"). A malformed
//   string raises naming the bad part. A password in the string is used but never shown; libpq's
//   password file is the better place for it. Connecting gives up after 5 s unless
//   connect_timeout says otherwise;
// - otherwise DatabaseName is the path of an SQLite file and TableName the table in it.
//
// Records are read by key in small windows, so navigation keeps memory flat whatever the size of
// the table; the key is the primary key (SQLite tables without one use the row id). A window
// holds at most WindowSize rows and, beyond its first row, at most WindowBytes of values: rows
// of large values make it shorter, down to a single row.
//
// Columns read: every column of a fixed or small declared size (numbers, dates, Booleans, text
// of a declared length up to 255) and the key, always; they cost little and let the write check
// see any change to them. Wide columns (text and blobs without such a length, unknown kinds)
// only once they are in use: a data link is bound to the field, a grid shows it (UseField), or
// code reads or sets its value (FieldByName(...)->Value() reads it for the current record at
// once). From then on every window reads it. Tables read by position read every column.
// A column never read is never written: Post sets only the columns that were read, and compares
// only those with the stored row. Views and
// PostgreSQL tables without a primary key are read by position and cannot be changed; SQLite
// rows whose declared key is empty (NULL) are read in order but cannot be changed either. Writes run in one transaction each and check that nobody changed the row
// since it was read. An SQLite lock is waited for at most 250 ms, then EDatabaseLocked.
//
// Every wait on a PostgreSQL server is bounded, each bound overridable in the connection string:
// connecting gives up after connect_timeout (5 s; per address the host name resolves to); the
// server cancels a statement after statement_timeout (1.5 s) and a row lock wait after
// lock_timeout (250 ms), set through libpq's options ("?options=-c%20statement_timeout%3D3s");
// TCP keepalives (10 s idle, then 3 probes 5 s apart) find a vanished host. A server that does
// not answer at all (stopped, frozen) is cut off half a second after statement_timeout: the call
// raises EConnectionLost, as it does when the server goes away. A dropped connection is opened
// again by the next operation (never by a paint); a change pending meanwhile stays in the edit
// and is posted after it under the record check, so nothing is half-written or written over a
// change made meanwhile.
//
// AutoRefresh shows other connections' commits within about a second, keeping the current record
// by key: SQLite is asked for its data version four times a second. On PostgreSQL every write of
// a TTable notifies the tables listening on the same table; writers that do not (psql, other
// programs) are seen one of two ways, chosen when the table opens:
// - the change trigger present on the table (InstallChangeTrigger, or an administrator runs
//   scripts/postgres/change-trigger.sql): it notifies the same channel once per writing
//   statement, so every writer is seen as soon as it commits, and an idle table costs nothing;
// - otherwise polling: every PollInterval (1 s unless set) one statement re-reads the records
//   around the shown ones by key (at most three read windows, whatever the table's size) and
//   refreshes when they differ from what is shown. Tables without a key are not polled.
// A check that fails (a lock held elsewhere, a lost connection) is tried again at every tick and
// reported once through the application until one succeeds; a dropped connection is opened
// again after 1, 2, 4 ... up to 30 s, and what changed meanwhile is shown once it is back.
class TTable : public TDataSet {
    Q_OBJECT
    Q_PROPERTY(QString DatabaseName READ DatabaseName WRITE SetDatabaseName)
    Q_PROPERTY(QString TableName READ TableName WRITE SetTableName)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly STORED true)
    Q_PROPERTY(bool AutoRefresh READ AutoRefresh WRITE SetAutoRefresh STORED true)

public:
    // Records per read window.
    static constexpr int WindowSize = 32;
    // Bytes of values per read window, beyond its first record.
    static constexpr qint64 WindowBytes = 4 << 20;
    // Milliseconds between two change checks of AutoRefresh.
    static constexpr int RefreshInterval = 250;
    // A change check that meets another writer's lock tries again at the next tick; the lock is
    // reported once it has lasted this many milliseconds, so a writer's commit on a slow disk
    // does not show as an error.
    static constexpr int LockReportAfter = 2000;
    // Milliseconds between two polls of a PostgreSQL table without the change trigger: the
    // default, and the bounds SetPollInterval takes.
    static constexpr int DefaultPollInterval = 1000;
    static constexpr int MinPollInterval = 100;
    static constexpr int MaxPollInterval = 60000;

    explicit TTable(TComponent* AOwner = nullptr);
    ~TTable() override;

    const QString& DatabaseName() const { return databaseName_; }
    // Both raise EDatabaseError while the table is open.
    void SetDatabaseName(const QString& value);
    const QString& TableName() const { return tableName_; }
    void SetTableName(const QString& value);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    bool AutoRefresh() const { return autoRefresh_; }
    void SetAutoRefresh(bool value);
    Q_INVOKABLE bool IsReadOnlyStored() const { return readOnly_; }
    Q_INVOKABLE bool IsAutoRefreshStored() const { return autoRefresh_; }

    // Views and tables without a key are read-only: their rows cannot be found again for a write.
    bool CanModify() const override;
    QString ReadOnlyReason() const override;
    std::vector<std::vector<QVariant>> PeekRecords(int offset, int count) const override;

    int PollInterval() const { return pollInterval_; }
    // Raises EDatabaseError, changing nothing, for a value outside MinPollInterval..MaxPollInterval.
    void SetPollInterval(int milliseconds);

    // AutoRefresh's check, run by its timer: refreshes when another connection committed since
    // the last check and the table is browsing. Answers whether it refreshed. On a PostgreSQL
    // table that polls, each call runs one poll.
    bool CheckForChanges();
    // PostgreSQL: installs the change trigger on the open table, so that AutoRefresh sees every
    // writer without polling (see above). Idempotent; the connection's user needs the rights to
    // create a function in the table's schema and a trigger on the table. Does nothing on
    // SQLite, where every writer is seen already; raises EDatabaseError when the table is closed.
    void InstallChangeTrigger();
    // The open table learns of writers that do not notify by polling.
    bool PollsForChanges() const;
    // The driver's name of the open connection ("QSQLITE", "QPSQL"), empty when closed.
    QString DriverName() const;
    // The field's column is read with every record now.
    bool ReadsField(const TField* field) const;
    // Records held in the read window now.
    int WindowCount() const;
    // PostgreSQL: how long one statement may keep the program waiting before the connection is
    // cut; 0 when closed, on SQLite, or when the connection string turns the bound off.
    int StatementBoundMs() const;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool InternalFirst() override;
    bool InternalLast() override;
    int InternalMoveBy(int distance) override;
    void InternalEdit() override;
    void InternalPost(bool inserting) override;
    bool InternalDelete() override;
    bool InternalRefresh() override;
    int InternalRecordCount() const override;
    int InternalRecNo() const override;
    void InternalUseField(int index) override;
    QVariant InternalFetchField(int index) override;

private:
    struct Impl;
    void CheckInactive() const;
    void UpdateRefreshTimer();
    // Operations the user starts open a dropped connection again at once.
    void Reconnect();
    // AutoRefresh's side of a dropped connection: false while it waits to try again.
    bool ReconnectForRefresh();
    // PeekRecords read from the database, and from the window in hand.
    std::vector<std::vector<QVariant>> PeekStored(int offset, int count) const;
    std::vector<std::vector<QVariant>> PeekWindow(int offset, int count) const;
    void ShowRow();
    // The current record as the user sees it, with the columns in use read.
    std::vector<QVariant> ShownRecord() const;
    bool PollFindsChange();

    std::unique_ptr<Impl> d_;
    QString databaseName_;
    QString tableName_;
    bool readOnly_ = false;
    bool autoRefresh_ = false;
    int pollInterval_ = DefaultPollInterval;
};

} // namespace qu

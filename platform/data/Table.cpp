#include "platform/data/Table.h"
#include "platform/components/Application.h"
#include "platform/data/TableSql.h"
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace qu {

struct TTable::Impl {
    TSqlTable sql;
    std::vector<TRow> window; // in key order; pos is the current record
    int pos = 0;
    std::vector<bool> columns; // the columns the window's rows were read with
    qint64 rowBytes = 0;       // the largest row of the last window read (0: none read yet)
    QTimer timer;
    qint64 dataVersion = -1;
    bool pending = false;
    bool refreshFailing = false; // the last change check failed and was reported
    QElapsedTimer lockedSince;   // the change checks have met a lock since then
    // PostgreSQL without the change trigger: the rows just outside the window as the last poll
    // read them, and the window's first row they were read around.
    bool polling = false;
    std::vector<TRow> pollOutside;
    TRow pollAnchor;
    // AutoRefresh opens a dropped connection again with a growing pause between attempts, so a
    // server away does not stall the window at every tick.
    QElapsedTimer sinceReconnect;
    int reconnectPause = 0; // ms

    bool HasRow() const { return pos >= 0 && pos < static_cast<int>(window.size()); }
    const TRow& Row() const { return window[static_cast<size_t>(pos)]; }

    // Rows per read: as many as WindowBytes holds of rows like the last ones, WindowSize at most.
    // Before any row is known a table reading wide columns asks for one.
    int ReadCount() const
    {
        if (rowBytes <= 0)
            return sql.WideInUse() ? 1 : WindowSize;
        return static_cast<int>(std::clamp<qint64>(WindowBytes / rowBytes, 1, WindowSize));
    }
    // Makes rows (read just now with the columns in use) the window, with the record at at.
    void Take(std::vector<TRow> rows, int at)
    {
        window = std::move(rows);
        pos = at;
        columns = sql.Used();
        if (!window.empty()) {
            rowBytes = 0;
            for (const TRow& r : window)
                rowBytes = std::max(rowBytes, RowBytes(r));
        }
    }
    // The same with the record at the last row.
    void TakeToLast(std::vector<TRow> rows)
    {
        const int last = static_cast<int>(rows.size()) - 1;
        Take(std::move(rows), last);
    }
    int LastPos() const { return static_cast<int>(window.size()) - 1; }
};

TTable::TTable(TComponent* AOwner) : TDataSet(AOwner) {}

TTable::~TTable()
{
    Destroying();
    // A change still pending when the table goes (its form closed, the program ends) is posted;
    // when that fails the user is told, since nobody is left to retry.
    if (Active())
        GuardEventEntry(this, [this] { CheckBrowseMode(); });
    if (d_)
        InternalClose();
}

void TTable::CheckInactive() const
{
    if (Active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
}

void TTable::SetDatabaseName(const QString& value)
{
    if (value == databaseName_)
        return;
    CheckInactive();
    databaseName_ = value;
}

void TTable::SetTableName(const QString& value)
{
    if (value == tableName_)
        return;
    CheckInactive();
    tableName_ = value;
}

void TTable::SetReadOnly(bool value)
{
    if (value == readOnly_)
        return;
    CheckInactive();
    readOnly_ = value;
}

void TTable::SetAutoRefresh(bool value)
{
    autoRefresh_ = value;
    UpdateRefreshTimer();
}

void TTable::SetPollInterval(int milliseconds)
{
    if (milliseconds < MinPollInterval || milliseconds > MaxPollInterval)
        throw EDatabaseError(QStringLiteral("PollInterval must be %1..%2 ms, not %3")
                                 .arg(MinPollInterval).arg(MaxPollInterval).arg(milliseconds));
    pollInterval_ = milliseconds;
    UpdateRefreshTimer();
}

bool TTable::CanModify() const
{
    return Active() && !readOnly_ && d_ && d_->sql.Writable();
}

QString TTable::ReadOnlyReason() const
{
    if (d_ && !d_->sql.Writable())
        return d_->sql.ReadOnlyReason();
    return TDataSet::ReadOnlyReason();
}

QString TTable::DriverName() const
{
    return d_ ? d_->sql.DriverName() : QString();
}

int TTable::StatementBoundMs() const
{
    return d_ && d_->sql.IsPostgres() ? static_cast<int>(d_->sql.StatementBound().count()) : 0;
}

// --- Opening -------------------------------------------------------------------------------------

void TTable::InternalOpen()
{
    d_ = std::make_unique<Impl>();
    d_->sql.Open(databaseName_, tableName_);
    for (const TSqlColumn& c : d_->sql.Columns())
        AddField(c.Name, c.Type, c.Key);
    if (d_->sql.IsPostgres()) {
        d_->sql.Listen([this] {
            d_->pending = true;
            GuardEventEntry(this, [this] { CheckForChanges(); });
        });
        d_->polling = d_->sql.CanPoll() && !d_->sql.HasChangeTrigger();
    } else {
        d_->dataVersion = d_->sql.DataVersion();
    }
    QObject::connect(&d_->timer, &QTimer::timeout, this, [this] {
        // A failing check (a lock held elsewhere, a server away) is tried again at every tick
        // and reported once until a check succeeds again, so the report does not flood.
        try {
            if (!ReconnectForRefresh())
                return;
            CheckForChanges();
            if (d_) {
                d_->refreshFailing = false;
                d_->lockedSince.invalidate();
            }
        } catch (const EDatabaseLocked& e) {
            if (!d_)
                return;
            if (!d_->lockedSince.isValid())
                d_->lockedSince.start();
            if (d_->lockedSince.elapsed() >= LockReportAfter && !d_->refreshFailing) {
                d_->refreshFailing = true;
                Application()->HandleException(e, this);
            }
        } catch (const std::exception& e) {
            if (d_ && !d_->refreshFailing) {
                d_->refreshFailing = true;
                Application()->HandleException(e, this);
            }
        } catch (...) {
            Application()->HandleException(this);
        }
    });
    UpdateRefreshTimer();
}

void TTable::InternalClose()
{
    if (!d_)
        return;
    d_->timer.stop();
    d_->sql.Close();
    d_.reset();
}

void TTable::Reconnect()
{
    Impl& d = *d_;
    // The table may have changed while the connection was away: a browsing table reads its
    // window again from the current record before the operation goes on. An edit keeps its
    // record; its post checks the stored row.
    if (d.sql.Reconnect() && d.HasRow() && State() == dsBrowse) {
        std::vector<TRow> rows = d.sql.From(d.Row(), d.ReadCount(), 0, WindowBytes);
        if (!rows.empty())
            d.Take(std::move(rows), 0);
    }
}

bool TTable::ReconnectForRefresh()
{
    Impl& d = *d_;
    if (!d.sql.ConnectionDropped())
        return true;
    if (d.sinceReconnect.isValid() && d.sinceReconnect.elapsed() < d.reconnectPause)
        return false;
    d.sinceReconnect.start();
    d.reconnectPause = std::clamp(d.reconnectPause * 2, 1000, 30000);
    if (!d.refreshFailing) {
        // Say that the connection went before trying it again.
        d.refreshFailing = true;
        Application()->HandleException(
            EConnectionLost(QStringLiteral("%1: the connection to the server was lost; trying to open it again").arg(d.sql.Label())),
            this);
    }
    d.sql.Reconnect();
    d.reconnectPause = 0;
    d.sinceReconnect.invalidate();
    // Whatever changed while the connection was away is shown now.
    d.pending = true;
    return true;
}

void TTable::UpdateRefreshTimer()
{
    if (!d_)
        return;
    if (autoRefresh_)
        d_->timer.start(d_->polling ? pollInterval_ : RefreshInterval);
    else
        d_->timer.stop();
}

bool TTable::CheckForChanges()
{
    if (!Active() || !d_ || !autoRefresh_)
        return false;
    qint64 version = d_->dataVersion;
    if (d_->sql.IsPostgres()) {
        // A change found while editing stays pending until the table browses again.
        if (!d_->pending && d_->polling && State() == dsBrowse && PollFindsChange())
            d_->pending = true;
        if (!d_->pending)
            return false;
    } else {
        version = d_->sql.DataVersion();
        if (version == d_->dataVersion)
            return false;
    }
    if (!ExternalChange())
        return false; // editing: the next tick tries again
    d_->dataVersion = version;
    d_->pending = false;
    return true;
}

bool TTable::ReadsField(const TField* field) const
{
    if (!d_ || !field || field->DataSet() != this)
        return false;
    const std::vector<bool>& used = d_->sql.Used();
    return static_cast<size_t>(field->Index()) < used.size() && used[static_cast<size_t>(field->Index())];
}

int TTable::WindowCount() const
{
    return d_ ? static_cast<int>(d_->window.size()) : 0;
}

void TTable::InstallChangeTrigger()
{
    if (!Active() || !d_)
        throw EDatabaseError(QStringLiteral("Cannot install the change trigger: the table is not open"));
    if (!d_->sql.IsPostgres())
        return;
    d_->sql.InstallChangeTrigger();
    d_->polling = false;
    UpdateRefreshTimer();
}

bool TTable::PollsForChanges() const
{
    return Active() && d_ && d_->polling;
}

// The rows shown come from the window, and a grid shows up to a window's worth ahead of and after
// it: one bounded read by key covers them all. The window part is compared with the window itself,
// the rest with the last poll's read around the same first row (a new anchor starts it afresh).
bool TTable::PollFindsChange()
{
    Impl& d = *d_;
    if (d.window.empty())
        return !d.sql.First(1).empty();
    size_t head = 0;
    std::vector<TRow> rows = d.sql.Around(d.window.front(), WindowSize, static_cast<int>(d.window.size()) + WindowSize,
                                          head, WindowBytes);
    bool changed = rows.size() < head + d.window.size();
    for (size_t i = 0; !changed && i < d.window.size(); ++i)
        changed = !SameStoredValues(rows[head + i], d.window[i]);
    if (changed)
        return true;
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(head),
               rows.begin() + static_cast<std::ptrdiff_t>(head + d.window.size()));
    const bool sameAnchor = SameStoredValues(d.pollAnchor, d.window.front());
    changed = sameAnchor
        && (rows.size() != d.pollOutside.size()
            || !std::equal(rows.begin(), rows.end(), d.pollOutside.begin(),
                           [](const TRow& a, const TRow& b) { return SameStoredValues(a, b); }));
    d.pollAnchor = d.window.front();
    d.pollOutside = std::move(rows);
    return changed;
}

// --- Navigation ----------------------------------------------------------------------------------

void TTable::ShowRow()
{
    Impl& d = *d_;
    if (!d.HasRow()) {
        SetRecord({});
        return;
    }
    // A column came into use after the window was read: read the window again from this row,
    // unless the row is gone (its values are then read one by one as they are asked for).
    if (d.columns != d.sql.Used() && d.sql.Identifies(d.Row())) {
        std::vector<TRow> rows = d.sql.From(d.Row(), d.ReadCount(), 0, WindowBytes);
        if (!rows.empty() && d.sql.SameKey(rows.front(), d.Row()))
            d.Take(std::move(rows), 0);
    }
    SetRecord(d.sql.Values(d.Row()), d.columns);
}

bool TTable::InternalFirst()
{
    Impl& d = *d_;
    Reconnect(); // a dropped connection is opened again at the next operation
    d.sql.CheckNullKeys();
    d.Take(d.sql.First(d.ReadCount(), WindowBytes), 0);
    ShowRow();
    return !d.window.empty();
}

bool TTable::InternalLast()
{
    Impl& d = *d_;
    Reconnect();
    d.TakeToLast(d.sql.Last(d.ReadCount(), WindowBytes));
    ShowRow();
    return !d.window.empty();
}

int TTable::InternalMoveBy(int distance)
{
    Impl& d = *d_;
    Reconnect();
    if (!d.HasRow())
        return 0;
    const long long wanted = distance;
    long long moved = 0;
    if (wanted > 0) {
        const long long ahead = static_cast<long long>(d.window.size()) - 1 - d.pos;
        if (wanted <= ahead) {
            d.pos += distance;
            moved = wanted;
        } else {
            // Skip the rest in the database, from the end of the window.
            const long long skip = wanted - ahead;
            const TRow from = d.window.back();
            std::vector<TRow> rows = d.sql.After(from, d.ReadCount(), skip - 1, WindowBytes);
            if (!rows.empty()) {
                d.Take(std::move(rows), 0);
                moved = wanted;
            } else {
                const long long left = d.sql.CountAfter(from, skip);
                moved = ahead + left;
                if (left > 0) {
                    d.TakeToLast(d.sql.Last(d.ReadCount(), WindowBytes));
                } else {
                    d.pos = d.LastPos();
                }
            }
        }
    } else {
        const long long behind = d.pos;
        if (-wanted <= behind) {
            d.pos += distance;
            moved = wanted;
        } else {
            const long long skip = -wanted - behind;
            const TRow from = d.window.front();
            std::vector<TRow> rows = d.sql.Before(from, d.ReadCount(), skip - 1, WindowBytes);
            if (!rows.empty()) {
                d.TakeToLast(std::move(rows));
                moved = wanted;
            } else {
                const long long left = d.sql.CountBefore(from, skip);
                moved = -(behind + left);
                if (left > 0)
                    d.Take(d.sql.First(d.ReadCount(), WindowBytes), 0);
                d.pos = 0;
            }
        }
    }
    ShowRow();
    return static_cast<int>(moved);
}

int TTable::InternalRecordCount() const
{
    return static_cast<int>(std::min<long long>(d_->sql.Count(), std::numeric_limits<int>::max()));
}

int TTable::InternalRecNo() const
{
    if (!d_->HasRow())
        return 0;
    return static_cast<int>(std::min<long long>(d_->sql.CountBefore(d_->Row(), -1) + 1, std::numeric_limits<int>::max()));
}

std::vector<std::vector<QVariant>> TTable::PeekRecords(int offset, int count) const
{
    if (!d_ || !d_->HasRow() || count <= 0)
        return {};
    count = std::min(count, 1000);
    try {
        return PeekStored(offset, count);
    } catch (const EDatabaseError&) {
        // The server is away: show the rows in hand, so that the grid stays on the record the
        // controls show; the failure itself reaches the user through the operation that meets it.
        return PeekWindow(offset, count);
    }
}

std::vector<std::vector<QVariant>> TTable::PeekWindow(int offset, int count) const
{
    std::vector<std::vector<QVariant>> result;
    const long long from = std::max<long long>(0, static_cast<long long>(d_->pos) + offset);
    const long long to = std::min<long long>(static_cast<long long>(d_->window.size()), static_cast<long long>(d_->pos) + offset + count);
    for (long long i = from; i < to; ++i)
        result.push_back(i == d_->pos ? ShownRecord() : d_->sql.Values(d_->window[static_cast<size_t>(i)]));
    return result;
}

std::vector<std::vector<QVariant>> TTable::PeekStored(int offset, int count) const
{
    std::vector<std::vector<QVariant>> result;
    const long long first = offset, last = static_cast<long long>(offset) + count - 1;
    if (first < 0) {
        // Positions first..min(last, -1): the rows before the current one, nearest first.
        const long long end = std::min<long long>(last, -1);
        std::vector<TRow> rows = d_->sql.Before(d_->Row(), static_cast<int>(end - first + 1), -1 - end);
        for (const TRow& r : rows)
            result.push_back(d_->sql.Values(r));
    }
    if (last >= 0) {
        const long long start = std::max<long long>(first, 0);
        std::vector<TRow> rows = d_->sql.From(d_->Row(), static_cast<int>(last - start + 1), start);
        for (size_t i = 0; i < rows.size(); ++i)
            result.push_back(start == 0 && i == 0 ? ShownRecord() : d_->sql.Values(rows[i]));
    }
    return result;
}

std::vector<QVariant> TTable::ShownRecord() const
{
    std::vector<QVariant> values = Record();
    const std::vector<bool>& used = d_->sql.Used();
    for (size_t i = 0; i < values.size() && i < used.size(); ++i)
        if (used[i] && i < Held().size() && !Held()[i])
            values[i] = FieldValue(static_cast<int>(i));
    return values;
}

// --- Columns in use ------------------------------------------------------------------------------

void TTable::InternalUseField(int index)
{
    // The window is read again with the column when a row of it is shown next (ShowRow). Rows
    // with the column may be much larger: the next read starts from one row again.
    if (d_ && d_->sql.Use(static_cast<size_t>(index)))
        d_->rowBytes = 0;
}

QVariant TTable::InternalFetchField(int index)
{
    Impl& d = *d_;
    QVariant value;
    if (!d.HasRow() || !d.sql.ReadColumn(d.Row(), static_cast<size_t>(index), value))
        throw ERecordChanged(QStringLiteral("%1: record not found or deleted by another user").arg(d.sql.Label()));
    return value;
}

// --- Editing -------------------------------------------------------------------------------------

void TTable::InternalEdit()
{
    Reconnect();
    if (!d_->sql.Identifies(d_->Row()))
        throw EDatabaseError(d_->sql.UnidentifiedReason(d_->Row()));
    TRow row;
    if (!d_->sql.Reread(d_->Row(), row))
        throw ERecordChanged(QStringLiteral("%1: record not found or deleted by another user").arg(d_->sql.Label()));
    // The edit starts from what the user sees; when the stored row is no longer that, the user
    // is shown the stored one and starts again.
    if (!SameStoredValues(d_->sql.Values(row), Record(), Held())) {
        d_->window[static_cast<size_t>(d_->pos)] = row;
        ShowRow();
        throw ERecordChanged(QStringLiteral("%1: record changed by another user; it shows the stored values now")
                                 .arg(d_->sql.Label()));
    }
}

void TTable::InternalPost(bool inserting)
{
    Impl& d = *d_;
    Reconnect();
    const TRow row = inserting ? d.sql.Insert(Record())
                               : d.sql.Update(d.Row(), OriginalRecord(), Record(), Held());
    // Place the window at the written row; its key may be new.
    std::vector<TRow> rows = d.sql.From(row, d.ReadCount(), 0, WindowBytes);
    if (rows.empty())
        rows.push_back(row);
    d.Take(std::move(rows), 0);
    ShowRow();
}

bool TTable::InternalDelete()
{
    Impl& d = *d_;
    Reconnect();
    const TRow gone = d.Row();
    d.sql.Delete(gone);
    d.Take(d.sql.From(gone, d.ReadCount(), 0, WindowBytes), 0);
    if (d.window.empty()) {
        d.TakeToLast(d.sql.Last(d.ReadCount(), WindowBytes));
    }
    ShowRow();
    return d.HasRow();
}

bool TTable::InternalRefresh()
{
    Impl& d = *d_;
    Reconnect();
    d.sql.CheckNullKeys();
    if (!d.HasRow())
        return InternalFirst();
    const TRow current = d.Row();
    d.Take(d.sql.From(current, d.ReadCount(), 0, WindowBytes), 0);
    if (d.window.empty())
        return InternalLast();
    ShowRow();
    return true;
}

} // namespace qu

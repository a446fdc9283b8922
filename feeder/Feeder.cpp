// The feeder: writes changing values into the demonstration's table at a chosen rate, so that
// panels can be watched following another writer live.
//
//   quendal-feeder [--database SQLITE-FILE | postgresql://...] [--table NAME] [--rate N]
//                  [--records ID,ID,...] [--period SECONDS] [--count N]
//
// Without --database it writes TestDB.db in the working directory, where the demonstration reads
// it. The table has the demonstration's columns: key "ID", "Integer", "Float", "Boolean". Each
// write updates one record in a statement of its own, as any other program would: plain SQL and
// no notification of its own, so panels see it through their usual ways of seeing writers.
// --rate is writes per second (default 10), taking the records in turn (default: the first record
// by key); --count ends the program after that many writes (default: runs until stopped).
#include "FeederValues.h"

#include "platform/data/TableSql.h"
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

[[noreturn]] void Refuse(const QString& why)
{
    throw std::runtime_error(why.toStdString());
}

QSqlDatabase Connect(const QString& database)
{
    QSqlDatabase db;
    if (qu::IsPostgresUrl(database)) {
        qu::TPostgresAddress address = qu::ParsePostgresUrl(database);
        if (std::none_of(address.Options.begin(), address.Options.end(), [](const auto& o) { return o.first == u"application_name"; }))
            address.Options.emplace_back(QStringLiteral("application_name"), QStringLiteral("quendal-feeder"));
        db = qu::AddPostgresDatabase(address, QStringLiteral("feeder"));
        if (!db.open())
            Refuse(QStringLiteral("cannot connect to %1: %2").arg(address.Shown(), db.lastError().text()));
    } else {
        // The demonstration makes its file; a missing one is a mistyped path, not a new table.
        if (!QFileInfo(database).isFile())
            Refuse(QStringLiteral("no SQLite file '%1'").arg(database));
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("feeder"));
        db.setDatabaseName(database);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1000"));
        if (!db.open())
            Refuse(QStringLiteral("cannot open '%1': %2").arg(database, db.lastError().text()));
    }
    return db;
}

double Bounded(const QCommandLineParser& parser, const QCommandLineOption& option, double low, double high)
{
    bool ok = false;
    const double value = parser.value(option).toDouble(&ok);
    if (!ok || !(value >= low && value <= high))
        Refuse(QStringLiteral("--%1 must be a number in %2..%3").arg(option.names().front()).arg(low).arg(high));
    return value;
}

std::vector<qlonglong> RecordIds(const QString& text)
{
    std::vector<qlonglong> ids;
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        ids.push_back(part.trimmed().toLongLong(&ok));
        if (!ok)
            Refuse(QStringLiteral("--records takes key values separated by commas, not '%1'").arg(part.left(40)));
    }
    return ids;
}

class TFeeder {
public:
    TFeeder(QSqlDatabase db, const QString& table, std::vector<qlonglong> ids, double rate, double period, qint64 count)
        : db_(std::move(db)), ids_(std::move(ids)), rate_(rate), period_(period), count_(count), update_(db_)
    {
        const QString quoted = qu::QuoteIdentifier(table);
        if (ids_.empty()) {
            QSqlQuery first(db_);
            if (!first.exec(QStringLiteral("SELECT min(\"ID\") FROM %1").arg(quoted)) || !first.next())
                Refuse(QStringLiteral("cannot read %1: %2").arg(quoted, first.lastError().text()));
            if (first.value(0).isNull())
                Refuse(QStringLiteral("%1 has no records to write").arg(quoted));
            ids_.push_back(first.value(0).toLongLong());
        }
        if (!update_.prepare(QStringLiteral("UPDATE %1 SET \"Integer\" = ?, \"Float\" = ?, \"Boolean\" = ? WHERE \"ID\" = ?")
                                 .arg(quoted)))
            Refuse(QStringLiteral("cannot write %1: %2").arg(quoted, update_.lastError().text()));
        postgres_ = db_.driverName() == QLatin1String("QPSQL");
    }

    void Start()
    {
        clock_.start();
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(std::max(1, int(std::lround(1000.0 / rate_))));
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start();
        Tick();
    }

    qint64 Written() const { return written_; }
    qint64 Failed() const { return steps_ - written_; }

private:
    // Writes what is due by now at the rate, so timer jitter does not slow the feed; a long
    // stall is not made up in a burst larger than one second's writes.
    void Tick()
    {
        const double seconds = clock_.nsecsElapsed() / 1e9;
        qint64 due = qint64(seconds * rate_) + 1 - steps_;
        due = std::min<qint64>(due, std::max<qint64>(1, qint64(rate_)));
        for (; due > 0; --due) {
            if (count_ > 0 && steps_ >= count_) {
                timer_.stop();
                QCoreApplication::quit();
                return;
            }
            Write(seconds);
        }
    }

    void Write(double seconds)
    {
        const size_t index = size_t(steps_ % qint64(ids_.size()));
        const feeder::TValues v = feeder::ValuesAt(steps_ / qint64(ids_.size()), seconds, int(index), period_);
        update_.bindValue(0, v.Integer);
        update_.bindValue(1, v.Float);
        update_.bindValue(2, postgres_ ? QVariant(v.Boolean) : QVariant(v.Boolean ? 1 : 0));
        update_.bindValue(3, ids_[index]);
        ++steps_;
        if (!update_.exec()) {
            Report(QStringLiteral("write failed: %1").arg(update_.lastError().text()));
            return;
        }
        if (update_.numRowsAffected() == 0) {
            Report(QStringLiteral("no record with ID %1").arg(ids_[index]));
            return;
        }
        ++written_;
        failing_ = false;
    }

    // A failure is reported once until a write succeeds again: a locked file or a server away
    // must not flood the terminal.
    void Report(const QString& message)
    {
        if (!failing_)
            std::fprintf(stderr, "quendal-feeder: %s\n", qPrintable(message));
        failing_ = true;
    }

    QSqlDatabase db_;
    std::vector<qlonglong> ids_;
    double rate_, period_;
    qint64 count_;
    QSqlQuery update_;
    bool postgres_ = false;
    QElapsedTimer clock_;
    QTimer timer_;
    qint64 steps_ = 0, written_ = 0;
    bool failing_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes changing values into the demonstration's table."));
    parser.addHelpOption();
    QCommandLineOption database("database", "SQLite file or postgresql:// connection string (default TestDB.db).", "DATABASE",
                                "TestDB.db");
    QCommandLineOption table("table", "The table (default TestDB).", "NAME", "TestDB");
    QCommandLineOption rate("rate", "Writes per second, 0.1..1000 (default 10).", "N", "10");
    QCommandLineOption records("records", "Key values of the records to write, in turn (default: the first).", "IDS");
    QCommandLineOption period("period", "Seconds per sine or ramp, 0.1..3600 (default 10).", "SECONDS", "10");
    QCommandLineOption count("count", "End after N writes (default: run until stopped).", "N", "0");
    parser.addOptions({database, table, rate, records, period, count});
    parser.process(app);

    try {
        bool ok = false;
        const qint64 writes = parser.value(count).toLongLong(&ok);
        if (!ok || writes < 0)
            Refuse(QStringLiteral("--count must be a whole number, 0 or more"));
        TFeeder feeder(Connect(parser.value(database)), parser.value(table), RecordIds(parser.value(records)),
                       Bounded(parser, rate, 0.1, 1000), Bounded(parser, period, 0.1, 3600), writes);
        feeder.Start();
        app.exec();
        std::printf("quendal-feeder: %lld writes, %lld failed\n", static_cast<long long>(feeder.Written()),
                    static_cast<long long>(feeder.Failed()));
        return feeder.Failed() == 0 ? 0 : 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quendal-feeder: %s\n", e.what());
        return 1;
    }
}

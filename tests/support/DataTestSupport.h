#pragma once
// Real databases for the data tests: SQLite files in a temporary folder, and a private
// PostgreSQL server that the tests start in a temporary folder (Unix socket only, no TCP port)
// and stop again. Nothing here talks to any other server.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <csignal>
#include <pwd.h>
#include <unistd.h>

namespace qu::test {

// One private PostgreSQL server. The server refuses to run as root, so under root it runs as the
// "postgres" system user that the server package creates.
class TPrivatePostgres {
public:
    TPrivatePostgres()
    {
        dir_ = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/qu-pg-XXXXXX"));
        if (!dir_->isValid())
            Fatal(QStringLiteral("cannot make a temporary folder"));
        bin_ = BinDir();
        if (bin_.isEmpty())
            Fatal(QStringLiteral("no PostgreSQL server under /usr/lib/postgresql (run scripts/setup)"));
        if (::geteuid() == 0) {
            const passwd* pw = ::getpwnam("postgres");
            if (!pw)
                Fatal(QStringLiteral("running as root and there is no 'postgres' user (run scripts/setup)"));
            if (::chown(dir_->path().toLocal8Bit().constData(), pw->pw_uid, pw->pw_gid) != 0)
                Fatal(QStringLiteral("cannot hand the folder to 'postgres'"));
            runAs_ = true;
        }
        const QString data = dir_->path() + QStringLiteral("/data");
        Run(QStringLiteral("initdb"), {QStringLiteral("-D"), data, QStringLiteral("-A"), QStringLiteral("trust"),
                                       QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("--no-sync"),
                                       QStringLiteral("-E"), QStringLiteral("UTF8")});
        Start();
    }

    ~TPrivatePostgres()
    {
        Thaw();
        Stop();
    }

    // Starts the server again after Stop, on the same socket and data.
    void Start()
    {
        if (running_)
            return;
        Run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), dir_->path() + QStringLiteral("/data"), QStringLiteral("-w"),
                                       QStringLiteral("-l"), dir_->path() + QStringLiteral("/log"), QStringLiteral("-o"),
                                       QStringLiteral("-k %1 -c listen_addresses='' -F").arg(dir_->path()),
                                       QStringLiteral("start")});
        running_ = true;
    }

    // Stops (SIGSTOP) the server and every process of it, as a hung host would: connections
    // stay open and nothing answers. Thaw lets them run on.
    void Freeze() { Signal(SIGSTOP); frozen_ = true; }
    void Thaw()
    {
        if (frozen_)
            Signal(SIGCONT);
        frozen_ = false;
    }

    void Stop()
    {
        if (!running_)
            return;
        running_ = false;
        Run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), dir_->path() + QStringLiteral("/data"),
                                       QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"),
                                       QStringLiteral("stop")});
    }

    QString SocketDir() const { return dir_->path(); }
    // A plain QtSql connection of its own, named name, to the server's database: another program
    // for the tests. Opened again when the name is taken (after a restart of the server).
    QSqlDatabase Connect(const QString& name) const
    {
        QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                       : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.close();
        db.setHostName(SocketDir());
        db.setUserName(QStringLiteral("postgres"));
        db.setDatabaseName(QStringLiteral("postgres"));
        if (!db.open())
            ADD_FAILURE() << "cannot connect to the private server: " << qPrintable(db.lastError().text());
        return db;
    }
    // A program of the server's installation (psql, pg_ctl).
    QString Tool(const QString& name) const { return bin_ + u'/' + name; }
    // The TTable connection string.
    QString Url() const { return QStringLiteral("postgresql://postgres@localhost/postgres?host=%1").arg(SocketDir()); }

    // The process-wide server of a test program, started on first use.
    static TPrivatePostgres& Shared()
    {
        static TPrivatePostgres server;
        return server;
    }

private:
    [[noreturn]] static void Fatal(const QString& why)
    {
        fprintf(stderr, "private PostgreSQL server: %s\n", qPrintable(why));
        std::abort();
    }

    static QString BinDir()
    {
        QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        for (auto it = versions.rbegin(); it != versions.rend(); ++it) {
            const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*it);
            if (QFileInfo::exists(bin + QStringLiteral("/pg_ctl")))
                return bin;
        }
        return QString();
    }

    void Run(const QString& tool, const QStringList& args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setWorkingDirectory(dir_->path());
        const QString program = bin_ + u'/' + tool;
        if (runAs_)
            p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + args);
        else
            p.start(program, args);
        // pg_ctl -w waits for the server itself; this only bounds a hung tool.
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            Fatal(tool + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAll()));
    }

    void Signal(int signal)
    {
        QFile pidFile(dir_->path() + QStringLiteral("/data/postmaster.pid"));
        if (!pidFile.open(QIODevice::ReadOnly))
            Fatal(QStringLiteral("the server wrote no postmaster.pid"));
        const pid_t postmaster = QString::fromLatin1(pidFile.readLine()).trimmed().toInt();
        // The postmaster first, so that it starts no new process meanwhile, then its children.
        ::kill(postmaster, signal);
        const QDir proc(QStringLiteral("/proc"));
        for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            // pid (comm) state ppid ...: the parent comes after the command's closing parenthesis.
            const QByteArray text = stat.readAll();
            const QList<QByteArray> after = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (after.size() > 1 && after[1].toInt() == postmaster)
                ::kill(entry.toInt(), signal);
        }
    }

    std::unique_ptr<QTemporaryDir> dir_;
    QString bin_;
    bool runAs_ = false;
    bool running_ = false;
    bool frozen_ = false;
};

// A database for one test: where TTable finds it, and a second connection of its own for setting
// up tables and for playing the other user.
class TTestDatabase {
public:
    virtual ~TTestDatabase()
    {
        other_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection_);
    }
    virtual QString Name() const = 0;
    virtual QString DatabaseName() const = 0;
    // A key column that the database numbers by itself.
    virtual QString AutoKey() const = 0;
    bool IsPostgres() const { return Name() == QLatin1String("PostgreSQL"); }

    // The other connection.
    QSqlDatabase& Other() { return other_; }
    // Runs sql on the other connection; a failure fails the test.
    void Exec(const QString& sql)
    {
        QSqlQuery q(other_);
        if (!q.exec(sql))
            ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
    }
    QVariant Scalar(const QString& sql)
    {
        QSqlQuery q(other_);
        if (!q.exec(sql) || !q.next()) {
            ADD_FAILURE() << qPrintable(sql) << ": " << qPrintable(q.lastError().text());
            return QVariant();
        }
        return q.value(0);
    }

protected:
    QString connection_ = QStringLiteral("qu_test_other_%1").arg(reinterpret_cast<quintptr>(this));
    QSqlDatabase other_;
};

class TSqliteTestDatabase : public TTestDatabase {
public:
    TSqliteTestDatabase()
    {
        file_ = dir_.filePath(QStringLiteral("test.db"));
        other_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        other_.setDatabaseName(file_);
        other_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=250"));
        EXPECT_TRUE(other_.open());
    }
    QString Name() const override { return QStringLiteral("SQLite"); }
    QString DatabaseName() const override { return file_; }
    QString AutoKey() const override { return QStringLiteral("INTEGER PRIMARY KEY"); }
    QString Folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QString file_;
};

class TPostgresTestDatabase : public TTestDatabase {
public:
    TPostgresTestDatabase()
    {
        TPrivatePostgres& server = TPrivatePostgres::Shared();
        other_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection_);
        other_.setHostName(server.SocketDir());
        other_.setUserName(QStringLiteral("postgres"));
        other_.setDatabaseName(QStringLiteral("postgres"));
        EXPECT_TRUE(other_.open()) << qPrintable(other_.lastError().text());
        // Each test starts from an empty schema.
        Exec(QStringLiteral("DROP SCHEMA public CASCADE"));
        Exec(QStringLiteral("CREATE SCHEMA public"));
    }
    QString Name() const override { return QStringLiteral("PostgreSQL"); }
    QString DatabaseName() const override { return TPrivatePostgres::Shared().Url(); }
    QString AutoKey() const override { return QStringLiteral("SERIAL PRIMARY KEY"); }
};

enum class TBackend { Sqlite, Postgres };

inline std::unique_ptr<TTestDatabase> MakeTestDatabase(TBackend backend)
{
    if (backend == TBackend::Sqlite)
        return std::make_unique<TSqliteTestDatabase>();
    return std::make_unique<TPostgresTestDatabase>();
}

inline std::string BackendName(const ::testing::TestParamInfo<TBackend>& info)
{
    return info.param == TBackend::Sqlite ? "SQLite" : "PostgreSQL";
}

// Runs events until done() holds or a generous bound passes; for notifications that arrive
// through the event loop (never a fixed sleep).
template <typename Done>
bool ProcessEventsUntil(Done done, int boundMs = 10000)
{
    QDeadlineTimer deadline(boundMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace qu::test

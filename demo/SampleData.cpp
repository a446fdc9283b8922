/*
 * Prepares the table of sample records the demonstration opens, by one of two independent routes.
 * For PostgreSQL it runs an SQL script held in the program's resources, and only when the table is
 * not there yet. For SQLite it creates the file and inserts the records below in one transaction,
 * and only when no file has that path. Both work over a temporary, uniquely named connection and
 * throw EDatabaseError on failure.
 */
#include "SampleData.h"

#include "platform/data/DB.h"
#include "platform/data/TableSql.h"
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

// The script is a resource of the demo's static library (beside the form file), registered by hand.
static void InitScriptResource()
{
    // The macro declares an outside function, so it must be used outside any namespace; hence this
    // separate global function.
    Q_INIT_RESOURCE(Unit1);
}

namespace demo {

namespace {

struct TSample {
    int Integer;
    double Float;
    int Boolean; // -1: null
};

// The first record differs from the form's design value (29) so that opening fills every control.
const TSample Samples[] = {
    {10971, 42.5, 1}, {3, 150, 0}, {7, 12.5, -1}, {0, -20, 1},   {255, 64, 0},  {1024, 87.5, 1}, {65535, 100, 1},
    {12, 0, 0},       {4660, 33.3, 1}, {21845, 50, 0}, {43690, 75, 1}, {1, 5, 0},   {2, 95, 1},      {8, 18, 0},
    {16, 27.5, 1},    {32, 58, 0},  {64, 71, 1},     {128, 9.5, 0}, {512, 46, 1}, {2048, 83, 0},
};

} // namespace

bool CreatePostgresSampleTable(const QString& url)
{
    InitScriptResource();
    const qu::TPostgresAddress address = qu::ParsePostgresUrl(url);
    QFile script(QStringLiteral(":/demo/demo-table.sql"));
    if (!script.open(QIODevice::ReadOnly))
        throw qu::EDatabaseError(QStringLiteral("The demo's table script is missing from the program"));
    const QString sql = QString::fromUtf8(script.readAll());
    const QString connection = QStringLiteral("demo-create-") + QUuid::createUuid().toString(QUuid::Id128);
    bool made = false;
    QString error;
    {
        // This block must end before removeDatabase: the connection may only be removed once no
        // QSqlDatabase or QSqlQuery object still uses it.
        QSqlDatabase db = qu::AddPostgresDatabase(address, connection);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            {
                QSqlQuery q(db);
                // The name as the script writes it, quoted: an existing table is never touched.
                q.prepare(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"));
                // Without the inner quotes PostgreSQL would fold the name to lower case and look
                // for a different table.
                q.bindValue(0, QStringLiteral("\"%1\"").arg(QLatin1String(TableName)));
                if (!q.exec() || !q.next()) {
                    error = q.lastError().text();
                } else if (!q.value(0).toBool()) {
                    // One statement string: the script's own BEGIN and COMMIT make it all or nothing.
                    QSqlQuery run(db);
                    if (run.exec(sql))
                        made = true;
                    else
                        error = run.lastError().text();
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    // A false result with no error text means the table was already there; the text alone decides
    // whether to throw.
    if (!error.trimmed().isEmpty())
        throw qu::EDatabaseError(QStringLiteral("Cannot create the table \"%1\" in %2: %3")
                                     .arg(QLatin1String(TableName), address.Shown(), error.trimmed()));
    return made;
}

void EnsureSampleDatabase(const QString& path, const QString& table)
{
    if (QFileInfo::exists(path))
        return;
    const QString connection = QStringLiteral("demo-sample-") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        QSqlQuery q(db);
        const QString name = QLatin1Char('"') + QString(table).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        // The chain stops at the first step that fails, and the loop below then inserts nothing.
        ok = db.open() && db.transaction() &&
                  q.exec(QStringLiteral("CREATE TABLE %1 (\"ID\" INTEGER PRIMARY KEY, \"Integer\" INTEGER, \"Float\" DOUBLE, "
                                         "\"Boolean\" BOOLEAN)").arg(name)) &&
                  q.prepare(QStringLiteral("INSERT INTO %1 (\"Integer\", \"Float\", \"Boolean\") VALUES (?, ?, ?)").arg(name));
        for (const TSample& s : Samples) {
            if (!ok)
                break;
            q.bindValue(0, s.Integer);
            q.bindValue(1, s.Float);
            // A negative Boolean, as in the record {7, 12.5, -1}, is stored as a typed null; 0 and
            // 1 become false and true.
            q.bindValue(2, s.Boolean < 0 ? QVariant(QMetaType::fromType<bool>()) : QVariant(s.Boolean != 0));
            ok = q.exec();
        }
        ok = ok && db.commit();
        // Read before finish and close, while both objects still hold their last error; used only
        // when ok is false.
        error = db.lastError().text() + QLatin1Char(' ') + q.lastError().text();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (!ok) {
        // A file left half made would pass the exists check on the next run and never be filled.
        QFile::remove(path);
        throw qu::EDatabaseError(QStringLiteral("Cannot create %1: %2").arg(path, error.trimmed()));
    }
}

} // namespace demo

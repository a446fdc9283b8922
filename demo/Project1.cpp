// The demonstration program: one window with a grid and a navigator over a table, a slider and
// four pages of data-aware instruments, all made from the form file.
//
//   Project1 [--database SQLITE-FILE | postgresql://... [--create]] [--page N]
//            [--screenshot FILE] [--first-frame]
//
// Without --database the table is TestDB.db in the working directory, created with sample
// records when absent; an SQLite file named by --database likewise. On PostgreSQL the table is
// "TestDB" (quoted, keyed by "ID"); --create makes it with the sample records when the database
// does not have it yet (scripts/postgres/demo-table.sql does the same from psql). --screenshot writes the window (page N, 0 first) to a PNG and ends; it
// needs no display. --first-frame ends the program once the window's first frame is painted,
// so that the start-up can be timed from outside.
#include "ErrorWindow.h"
#include "SampleData.h"
#include "Unit1.h"

#include "platform/components/Application.h"
#include "platform/data/Table.h"
#include "platform/data/TableSql.h"
#include "platform/forms/PageControl.h"
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>
#include <memory>

namespace {

void Report(const QString& message, bool windowed)
{
    std::fprintf(stderr, "Project1: %s\n", qPrintable(message));
    if (windowed)
        QMessageBox::critical(nullptr, QStringLiteral("Project1"), message);
}

// Quits the application after the first paint of the widget it watches has been handled.
class TFirstFrameWatch : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool seen_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--screenshot") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption database("database", "Open another SQLite file or a PostgreSQL connection string.", "DATABASE");
    QCommandLineOption page("page", "Show page N of the page control (0 first).", "N");
    QCommandLineOption screenshot("screenshot", "Write a PNG of the window to FILE and exit.", "FILE");
    QCommandLineOption firstFrame("first-frame", "Exit once the window's first frame is painted.");
    QCommandLineOption create("create", "Make the table \"TestDB\" with sample records in the PostgreSQL database "
                                        "given by --database when it has none.");
    parser.addOption(database);
    parser.addOption(page);
    parser.addOption(screenshot);
    parser.addOption(firstFrame);
    parser.addOption(create);
    parser.process(app);
    const bool windowed = !parser.isSet(screenshot);

    if (windowed)
        demo::ShowErrorsOnScreen();
    const QString db = parser.value(database);
    std::unique_ptr<TForm1> form;
    try {
        // The sample table: TestDB.db here, or an SQLite file named by --database.
        if (db.isEmpty())
            demo::EnsureSampleDatabase(QStringLiteral("TestDB.db"), QStringLiteral("TestDB"));
        else if (!qu::IsPostgresUrl(db))
            demo::EnsureSampleDatabase(db, QStringLiteral("TestDB"));
        else if (parser.isSet(create) && !demo::CreatePostgresSampleTable(db))
            std::fprintf(stderr, "Project1: the table \"%s\" exists already; it is left as it is\n", demo::TableName);
        qu::TTable* serverTable = nullptr;
        form = std::make_unique<TForm1>(nullptr, [&](TForm1* f) {
            if (db.isEmpty())
                return;
            auto* table = dynamic_cast<qu::TTable*>(f->FindComponent(QStringLiteral("Table1")));
            if (!table)
                return;
            table->SetDatabaseName(db);
            table->SetTableName(QLatin1String(demo::TableName));
            // A server's table opens once the form is read, so that a missing one is told as such.
            if (qu::IsPostgresUrl(db)) {
                table->SetActive(false);
                serverTable = table;
            }
        });
        if (serverTable)
            serverTable->Open();
        if (parser.isSet(page))
            if (auto* pages = dynamic_cast<qu::TPageControl*>(form->FindComponent(QStringLiteral("PageControl1"))))
                pages->SetActivePageIndex(parser.value(page).toInt());
    } catch (const qu::ETableNotFound& e) {
        QString message = QString::fromUtf8(e.what());
        if (qu::IsPostgresUrl(db))
            message += QStringLiteral("\nMake the table with --create, or with scripts/postgres/demo-table.sql (see the README).");
        Report(message, windowed);
        return 1;
    } catch (const std::exception& e) {
        Report(QString::fromUtf8(e.what()), windowed);
        return 1;
    }

    std::unique_ptr<QObject> firstFrameWatch;
    if (parser.isSet(firstFrame)) {
        firstFrameWatch = std::make_unique<TFirstFrameWatch>();
        form->installEventFilter(firstFrameWatch.get());
    }
    form->Show();
    if (!windowed) {
        QApplication::processEvents(); // lay out and paint the shown window first
        return form->grab().save(parser.value(screenshot)) ? 0 : 1;
    }
    const int code = app.exec();
    demo::ShowErrorsModally();
    form.reset(); // posts a pending change; a failure asks now
    return code;
}

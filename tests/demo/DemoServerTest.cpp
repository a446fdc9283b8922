// The demonstration on a PostgreSQL server that goes away and comes back: the failure is shown on
// screen, the grid and the instruments stay on one record, and the program goes on once the
// server is back.
#include "demo/ErrorWindow.h"
#include "demo/Unit1.h"

#include "platform/components/Application.h"
#include "platform/data/Table.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DBNavigator.h"
#include "tests/support/DataTestSupport.h"
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace qu {
namespace {

using test::ProcessEventsUntil;
using test::TPrivatePostgres;

// Drives the demo form with mouse clicks on its navigator while the private server beneath it is
// stopped and started again. The form reads the table through its own connection; other_ is a
// second one, used to create the rows and later to change one without the form's knowledge.
// Failures are observed as a visible message box, and the current position through Float, whose
// value differs in each row, so one number tells which record the grid, the table and the slider
// are on.
class DemoServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenOther();
        Other(QStringLiteral("DROP TABLE IF EXISTS \"TestDB\""));
        Other(QStringLiteral("CREATE TABLE \"TestDB\" (\"ID\" serial PRIMARY KEY, \"Integer\" integer, "
                             "\"Float\" double precision, \"Boolean\" boolean)"));
        Other(QStringLiteral("INSERT INTO \"TestDB\" (\"Integer\", \"Float\", \"Boolean\") VALUES "
                             "(10971, 42.5, true), (3, 20, false), (5, 60, true), (7, 80, false)"));
        demo::ShowErrorsOnScreen();
        const QString url = server_.Url();
        // The names are set in this callback because the table has to be open by the time the
        // constructor returns, as the assertion below demands.
        form_ = std::make_unique<TForm1>(nullptr, [url](TForm1* f) {
            auto* table = dynamic_cast<TTable*>(f->FindComponent(QStringLiteral("Table1")));
            table->SetDatabaseName(url);
            table->SetTableName(QStringLiteral("TestDB"));
        });
        table_ = dynamic_cast<TTable*>(form_->FindComponent(QStringLiteral("Table1")));
        navigator_ = dynamic_cast<TDBNavigator*>(form_->FindComponent(QStringLiteral("DBNavigator1")));
        grid_ = dynamic_cast<TDBGrid*>(form_->FindComponent(QStringLiteral("DBGrid1")));
        ASSERT_TRUE(table_ && navigator_ && grid_ && table_->Active());
        form_->Show();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // The handler belongs to the application object, not to this fixture, so left in place it
        // would outlast the test.
        Application()->OnException = nullptr;
        form_.reset();
        if (QWidget* w = ErrorWindow())
            delete w;
        // Qt wants no QSqlDatabase copy left when a connection is removed, so the member is
        // emptied first.
        other_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("demo_server_other"));
    }

    // Called again after a restart, because the session opened earlier ended with the server.
    void OpenOther() { other_ = server_.Connect(QStringLiteral("demo_server_other")); }

    // A failed assertion leaves only this helper: the failure is recorded, but the calling test
    // goes on.
    void Other(const QString& sql)
    {
        QSqlQuery q(other_);
        ASSERT_TRUE(q.exec(sql)) << qPrintable(q.lastError().text());
    }

    void Click(TDBNavigator::TNavigateBtn button)
    {
        QTest::mouseClick(navigator_->Button(button), Qt::LeftButton);
        QApplication::processEvents();
    }

    // Only a visible box counts, so once a box is closed, the next non-null answer means an error
    // was shown anew.
    static QMessageBox* ErrorWindow()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == demo::ErrorWindowName && w->isVisible())
                return qobject_cast<QMessageBox*>(w);
        return nullptr;
    }

    // The Float of the grid's current row, of the table, and of the slider that follows it.
    void ExpectOneRecordShown(double value)
    {
        // The column is found by its caption, so the grid's column order does not matter; -1 means
        // no match.
        int column = -1;
        for (int c = 0; c < grid_->Model()->columnCount(); ++c)
            if (grid_->Model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == QStringLiteral("Float"))
                column = c;
        ASSERT_GE(column, 0);
        EXPECT_EQ(grid_->Model()->index(grid_->CurrentRow(), column).data().toDouble(), value);
        EXPECT_EQ(table_->FieldByName(QStringLiteral("Float"))->AsFloat(), value);
        QObject* slider = dynamic_cast<QObject*>(form_->FindComponent(QStringLiteral("QuDBVSlider1")));
        ASSERT_NE(slider, nullptr);
        EXPECT_FLOAT_EQ(slider->property("Value").toFloat(), float(value));
    }

    // One server per test: each stops it.
    TPrivatePostgres server_;
    QSqlDatabase other_;
    // Declared after server_, so it is destroyed before it even without the reset in TearDown.
    std::unique_ptr<TForm1> form_;
    // These three point into form_ and dangle once it is reset.
    TTable* table_ = nullptr;
    TDBNavigator* navigator_ = nullptr;
    TDBGrid* grid_ = nullptr;
};

TEST_F(DemoServer, AServerAwayIsShownAndTheDemoGoesOnWhenItIsBack)
{
    Click(TDBNavigator::nbNext);
    ExpectOneRecordShown(20);
    server_.Stop();
    // AutoRefresh notices the lost connection and says so on screen.
    ASSERT_TRUE(ProcessEventsUntil([] { return ErrorWindow() != nullptr; }));
    EXPECT_TRUE(ErrorWindow()->text().contains(QLatin1String("EConnectionLost"))) << qPrintable(ErrorWindow()->text());
    ErrorWindow()->close();
    QApplication::processEvents();
    // Moves fail while the server is away, and say so; nothing moves on without the rest.
    for (auto button : {TDBNavigator::nbNext, TDBNavigator::nbLast, TDBNavigator::nbPrior}) {
        Click(button);
        ASSERT_NE(ErrorWindow(), nullptr) << int(button);
        ErrorWindow()->close();
        QApplication::processEvents();
        // Next would give 60, Last 80 and Prior 42.5, so 20 proves that none of them moved.
        ExpectOneRecordShown(20);
    }
    server_.Start();
    OpenOther();
    // Changed while the form is still on 20: reading 61 after Next shows that the row came from
    // the restarted server, not from values fetched earlier.
    Other(QStringLiteral("UPDATE \"TestDB\" SET \"Float\" = 61 WHERE \"Float\" = 60"));
    Click(TDBNavigator::nbNext);
    ExpectOneRecordShown(61);
    Click(TDBNavigator::nbLast);
    ExpectOneRecordShown(80);
}

} // namespace
} // namespace qu

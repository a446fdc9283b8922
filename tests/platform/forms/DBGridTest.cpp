#include "platform/forms/DBGrid.h"

#include "platform/components/Application.h"
#include "platform/data/Table.h"
#include "platform/forms/Form.h"
#include "tests/support/MeterTableForm.h"
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

namespace qu {
namespace {

// A grid over a real SQLite table of twenty records (Integer = 10 * id), shown in a form the
// size the demonstration uses.
class DBGridTest : public test::TMeterTableForm {
protected:
    void SetUp() override
    {
        MakeMeterTable(20);
        grid = new TDBGrid(&form);
        grid->SetParent(&form);
        for (const char* name : {"Integer", "Float", "Boolean"}) {
            auto* column = qobject_cast<TColumn*>(grid->Columns()->Add());
            column->SetFieldName(QString::fromLatin1(name));
        }
        qobject_cast<TColumn*>(grid->Columns()->Item(1))->SetWidth(160);
        grid->SetBounds(0, 0, 305, 113);
        grid->SetDataSource(source);
        table->Open();
        form.SetBounds(0, 0, 320, 130);
        form.Show();
        QApplication::processEvents();
    }

    QString Cell(int row, int column) const { return grid->Model()->index(row, column).data().toString(); }
    // Types into the current cell as a user does: the first key opens the editor, the rest go to
    // it, Return commits (the view commits on its next event loop turn).
    void TypeIntoCell(const QString& text)
    {
        QTableView* view = grid->View();
        QTest::keyClick(view, text.at(0).toLatin1());
        auto* editor = view->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QPoint CellCentre(int row, int column) const
    {
        return grid->View()->visualRect(grid->Model()->index(row, column)).center();
    }
    TDBGrid* grid = nullptr;
};

TEST_F(DBGridTest, ShowsTitlesColumnWidthsAndOnlyTheRowsInView)
{
    QHeaderView* titles = grid->View()->horizontalHeader();
    EXPECT_TRUE(titles->isVisible());
    EXPECT_EQ(grid->Model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Integer"));
    EXPECT_EQ(grid->Model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Boolean"));
    EXPECT_EQ(grid->View()->columnWidth(0), TColumn::DefaultWidth);
    EXPECT_EQ(grid->View()->columnWidth(1), 160);
    EXPECT_TRUE(grid->View()->verticalHeader()->isVisible()) << "the indicator column";
    const int rows = grid->Model()->rowCount();
    EXPECT_EQ(rows, grid->VisibleRowCount());
    EXPECT_GT(rows, 2);
    EXPECT_LT(rows, 20) << "a grid reads what it shows, not the table";
    EXPECT_EQ(Cell(0, 0), QStringLiteral("10"));
    EXPECT_EQ(Cell(0, 1), QStringLiteral("1.5"));
    EXPECT_EQ(Cell(0, 2), QStringLiteral("True"));
    EXPECT_EQ(Cell(1, 2), QStringLiteral("False"));
    EXPECT_FALSE(grid->Model()->headerData(0, Qt::Vertical, Qt::DisplayRole).toString().isEmpty());
    EXPECT_TRUE(grid->Model()->headerData(1, Qt::Vertical, Qt::DisplayRole).toString().isEmpty());

    // A title dragged wider keeps its width in the column.
    grid->View()->horizontalHeader()->resizeSection(0, 90);
    EXPECT_EQ(qobject_cast<TColumn*>(grid->Columns()->Item(0))->Width(), 90);
}

TEST_F(DBGridTest, KeysClicksAndTheWheelMoveTheDataset)
{
    QTableView* view = grid->View();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(Id(), 2);
    EXPECT_EQ(grid->CurrentRow(), 1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(3, 0));
    EXPECT_EQ(Id(), 4);
    EXPECT_EQ(view->currentIndex().row(), 3);
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Id(), 20);
    EXPECT_EQ(grid->CurrentRow(), grid->Model()->rowCount() - 1) << "the last record at the bottom";
    EXPECT_EQ(Cell(grid->CurrentRow(), 0), QStringLiteral("200"));
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(Id(), 19);
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Id(), 1);
    EXPECT_EQ(grid->CurrentRow(), 0);
    QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_EQ(Id(), 1 + grid->VisibleRowCount());

    // Moving the table elsewhere moves the grid's current row with it.
    table->First();
    table->MoveBy(2);
    EXPECT_EQ(view->currentIndex().row(), grid->CurrentRow());
    EXPECT_EQ(Cell(grid->CurrentRow(), 0), QStringLiteral("30"));

    QWheelEvent wheel(CellCentre(1, 0), view->viewport()->mapToGlobal(CellCentre(1, 0)), QPoint(), QPoint(0, -240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_EQ(Id(), 5);
}

TEST_F(DBGridTest, EditsInPlaceThroughTheDatasetAndPostsOnLeavingTheRecord)
{
    QTableView* view = grid->View();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Down);
    TypeIntoCell(QStringLiteral("42"));
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_EQ(table->FieldByName(QStringLiteral("Integer"))->AsInteger(), 42);
    EXPECT_EQ(Cell(1, 0), QStringLiteral("42"));
    EXPECT_EQ(grid->Model()->headerData(1, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("I"));
    EXPECT_EQ(StoredInteger(2), 20) << "nothing is written before the post";

    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(StoredInteger(2), 42);

    // Escape drops an edit in progress.
    TypeIntoCell(QStringLiteral("7"));
    EXPECT_EQ(table->State(), dsEdit);
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(Cell(2, 0), QStringLiteral("30"));

    // Text the field cannot take is refused by the field and leaves the record as it was.
    // The refusal reaches the user through the application's report.
    QStringList reports;
    Application()->OnException = [&](TObject*, const std::exception& e) { reports << QString::fromUtf8(e.what()); };
    TypeIntoCell(QStringLiteral("abc"));
    Application()->OnException = nullptr;
    EXPECT_EQ(table->FieldByName(QStringLiteral("Integer"))->AsInteger(), 30);
    EXPECT_EQ(reports, QStringList{QStringLiteral("'abc' is not a valid integer value")});
}

// A control bound to the same record changes a field at every step of a drag: the grid shows it
// at once and touches only the current row, never re-reading the rows around it.
TEST_F(DBGridTest, AFieldChangeRedrawsOnlyTheCurrentRow)
{
    table->MoveBy(2);
    QApplication::processEvents();
    const int current = grid->CurrentRow();
    std::vector<std::pair<int, int>> changed;
    QObject listening; // ends the connections with the test, before the fixture closes the table
    QObject::connect(grid->Model(), &QAbstractItemModel::dataChanged, &listening,
                     [&](const QModelIndex& from, const QModelIndex& to) { changed.emplace_back(from.row(), to.row()); });
    QObject::connect(grid->Model(), &QAbstractItemModel::modelReset, &listening, [&] { changed.emplace_back(-1, -1); });

    table->Edit();
    for (int step = 1; step <= 3; ++step)
        table->FieldByName(QStringLiteral("Integer"))->SetAsInteger(300 + step);
    EXPECT_EQ(Cell(current, 0), QStringLiteral("303"));
    EXPECT_EQ(Cell(current - 1, 0), QStringLiteral("20"));
    EXPECT_EQ(Cell(current + 1, 0), QStringLiteral("40"));
    EXPECT_EQ(grid->Model()->headerData(current, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("I"));
    ASSERT_FALSE(changed.empty());
    for (const auto& [from, to] : changed) {
        EXPECT_EQ(from, current);
        EXPECT_EQ(to, current);
    }

    // Cancel gives the row its stored value back.
    table->Cancel();
    EXPECT_EQ(Cell(current, 0), QStringLiteral("30"));
    EXPECT_EQ(grid->Model()->headerData(current, Qt::Vertical, Qt::DisplayRole).toString(), QString(QChar(0x25B6)));
}

TEST_F(DBGridTest, WithoutEditingTheGridOnlyNavigates)
{
    grid->SetOptions(TDBGrid::DefaultOptions() - TDBGrid::TDBGridOptions{TDBGrid::dgEditing});
    QTableView* view = grid->View();
    view->setFocus();
    QTest::keyClicks(view, QStringLiteral("42"));
    EXPECT_EQ(view->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(table->State(), dsBrowse);
}

TEST_F(DBGridTest, InsertAddsARecordAndDeleteAsksFirst)
{
    QTableView* view = grid->View();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Insert);
    EXPECT_EQ(table->State(), dsInsert);
    EXPECT_EQ(grid->Model()->headerData(grid->CurrentRow(), Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("*"));
    TypeIntoCell(QStringLiteral("777"));
    table->Post();
    EXPECT_EQ(StoredCount(), 21);

    table->First();
    answer = false;
    QTest::keyClick(view, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QStringLiteral("Delete record?"));
    EXPECT_EQ(StoredCount(), 21) << "a refused question deletes nothing";
    answer = true;
    QTest::keyClick(view, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(StoredCount(), 20);
    EXPECT_EQ(Id(), 2);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("20"));

    // Without dgConfirmDelete nobody is asked.
    grid->SetOptions(TDBGrid::DefaultOptions() - TDBGrid::TDBGridOptions{TDBGrid::dgConfirmDelete});
    QTest::keyClick(view, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(StoredCount(), 19);
}

TEST_F(DBGridTest, FollowsTheDataSourceAsItComesAndGoes)
{
    table->Close();
    EXPECT_EQ(grid->Model()->rowCount(), 0);
    table->Open();
    EXPECT_EQ(Cell(0, 0), QStringLiteral("10"));
    delete source; // the grid lets go of a data source that is freed
    EXPECT_EQ(grid->DataSource(), nullptr);
    EXPECT_EQ(grid->Model()->rowCount(), 0);
    QTest::keyClick(grid->View(), Qt::Key_Down); // nothing to move, no crash
}

// A text column is read for the grid while the grid shows it, and only then.
TEST_F(DBGridTest, ReadsATextColumnWhileItShowsIt)
{
    table->Close();
    db.Exec(QStringLiteral("ALTER TABLE meter ADD COLUMN \"Notes\" TEXT"));
    db.Exec(QStringLiteral("UPDATE meter SET \"Notes\" = 'note ' || id"));
    auto* notes = qobject_cast<TColumn*>(grid->Columns()->Add());
    notes->SetFieldName(QStringLiteral("Notes"));
    table->Open();
    const int rows = grid->Model()->rowCount();
    ASSERT_GT(rows, 2);
    for (int step = 0; step < 2; ++step) {
        SCOPED_TRACE(step);
        for (int row = 0; row < rows; ++row)
            EXPECT_EQ(Cell(row, 3), QStringLiteral("%1 %2").arg(QStringLiteral("note")).arg(Id() - grid->CurrentRow() + row));
        table->MoveBy(rows + 3); // beyond the rows shown
    }
    EXPECT_TRUE(table->ReadsField(table->FieldByName(QStringLiteral("Notes"))));
    notes->SetVisible(false);
    table->Close();
    table->Open();
    EXPECT_FALSE(table->ReadsField(table->FieldByName(QStringLiteral("Notes"))));
}

} // namespace
} // namespace qu

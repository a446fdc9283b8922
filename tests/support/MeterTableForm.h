#pragma once
// A form over a real SQLite table for the tests of the data-aware form controls.
#include "platform/data/Table.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/Form.h"
#include "tests/support/DataTestSupport.h"
#include <QStringList>
#include <optional>
#include <gtest/gtest.h>

namespace qu::test {

// The table "meter" in a SQLite file of its own, with a TTable and a TDataSource over it owned by
// the form. Questions before a deletion are collected and answered with `answer`.
class TMeterTableForm : public ::testing::Test {
protected:
    // Records 1..count: Integer = 10 * id, Float = id + 0.5, Boolean = id is odd. The table is
    // left closed, for the test to connect its controls first.
    void MakeMeterTable(int count)
    {
        db.Exec(QStringLiteral("CREATE TABLE meter (id INTEGER PRIMARY KEY, \"Integer\" INTEGER, "
                               "\"Float\" DOUBLE PRECISION, \"Boolean\" BOOLEAN)"));
        for (int id = 1; id <= count; ++id)
            db.Exec(QStringLiteral("INSERT INTO meter VALUES (%1, %2, %3, %4)").arg(id).arg(id * 10).arg(id + 0.5).arg(id % 2));
        table = new TTable(&form);
        table->SetDatabaseName(db.DatabaseName());
        table->SetTableName(QStringLiteral("meter"));
        source = new TDataSource(&form);
        source->SetDataSet(table);
        previous_ = ConfirmDeletion();
        ConfirmDeletion() = [this](QWidget*, const QString& question) {
            questions << question;
            return answer;
        };
    }

    void TearDown() override
    {
        if (previous_)
            ConfirmDeletion() = *previous_;
    }

    int Id() const { return table->FieldByName(QStringLiteral("id"))->AsInteger(); }
    // What the file holds, read by a connection of its own.
    int StoredCount() { return db.Scalar(QStringLiteral("SELECT COUNT(*) FROM meter")).toInt(); }
    int StoredInteger(int id)
    {
        return db.Scalar(QStringLiteral("SELECT \"Integer\" FROM meter WHERE id = %1").arg(id)).toInt();
    }

    TSqliteTestDatabase db;
    TForm form;
    TTable* table = nullptr;
    TDataSource* source = nullptr;
    QStringList questions;
    bool answer = false;

private:
    std::optional<TConfirmFunction> previous_; // the function to put back, once replaced
};

} // namespace qu::test

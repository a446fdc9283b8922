#include "library/data/_QuDB.h"
#include "platform/data/Table.h"
#include "tests/support/DataTestSupport.h"
#include <gtest/gtest.h>

using namespace qu;
using namespace qu::test;

namespace {

// One link over a table of the kinds a link knows and two it does not, on both backends.
class QuFieldDataLinkTest : public ::testing::TestWithParam<TBackend> {
protected:
    void SetUp() override
    {
        db = MakeTestDatabase(GetParam());
        db->Exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, i INTEGER, s SMALLINT, f DOUBLE PRECISION, "
                                "b BOOLEAN, n VARCHAR(10), c NUMERIC(10,2))"));
        db->Exec(QStringLiteral("INSERT INTO t VALUES (1, 7, 1, 29.3, TRUE, 'x', 1.5), (2, 7, 2, 1.7, FALSE, 'y', 2.5), "
                                "(3, -3, 3, -0.5, TRUE, 'z', 3.5)"));
        table = new TTable(&owner);
        table->SetDatabaseName(db->DatabaseName());
        table->SetTableName(QStringLiteral("t"));
        source = new TDataSource(&owner);
        source->SetDataSet(table);
        link.SetDataSource(source);
        link.OnDataRead = [this](TObject* sender) {
            EXPECT_EQ(sender, &link);
            ++reads;
        };
    }
    void Bind(const char* field)
    {
        link.SetFieldName(QString::fromLatin1(field));
        table->Open();
    }
    QVariant Stored(const char* field, int id)
    {
        return db->Scalar(QStringLiteral("SELECT %1 FROM t WHERE id = %2").arg(QString::fromLatin1(field)).arg(id));
    }

    std::unique_ptr<TTestDatabase> db;
    TComponent owner;
    TTable* table = nullptr;
    TDataSource* source = nullptr;
    TQuFieldDataLink link;
    int reads = 0;
};

TEST_P(QuFieldDataLinkTest, KindsFollowTheFieldType)
{
    const struct { const char* field; TQuLinkKind kind; } cases[] = {
        {"i", lkInteger}, {"s", lkInteger}, {"f", lkFloat}, {"b", lkBoolean}};
    table->Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        link.SetFieldName(QString::fromLatin1(c.field));
        EXPECT_EQ(link.Kind(), c.kind);
        EXPECT_EQ(link.FieldName(), QString::fromLatin1(c.field));
    }
}

TEST_P(QuFieldDataLinkTest, UnsupportedFieldTypesUnbind)
{
    table->Open();
    for (const char* field : {"n", "c"}) {
        SCOPED_TRACE(field);
        link.SetFieldName(QString::fromLatin1(field));
        EXPECT_EQ(link.Kind(), lkNone);
        EXPECT_EQ(link.FieldName(), QString());
        EXPECT_EQ(link.Field(), nullptr);
        EXPECT_FALSE(link.SetFloatValue(3));
    }
    EXPECT_EQ(reads, 0);
}

TEST_P(QuFieldDataLinkTest, FloatMirrorsAndTheUnstableSingle)
{
    Bind("f");
    // 29.3 is no 4-byte float: it differs from the mirror at every notification.
    const int opened = reads;
    EXPECT_GE(opened, 1);
    EXPECT_EQ(link.FloatValue(), 29.3f);
    table->Refresh();
    EXPECT_EQ(reads, opened + 1);
    table->Next(); // 1.7
    EXPECT_EQ(link.IntValue(), 1);
    EXPECT_TRUE(link.BoolValue());
    table->Next(); // -0.5
    EXPECT_EQ(link.IntValue(), 0);
    EXPECT_FALSE(link.BoolValue());
    // -0.5 is exact: no new read for the same value.
    const int before = reads;
    table->Refresh();
    EXPECT_EQ(reads, before);
}

TEST_P(QuFieldDataLinkTest, IntegerAndBooleanMirrors)
{
    Bind("i");
    EXPECT_EQ(link.IntValue(), 7);
    EXPECT_EQ(link.FloatValue(), 7.0f);
    EXPECT_FALSE(link.BoolValue());
    const int before = reads;
    table->Next(); // also 7: nothing new
    EXPECT_EQ(reads, before);
    table->Close();
    link.SetFieldName(QStringLiteral("b"));
    table->Open();
    EXPECT_TRUE(link.BoolValue());
    EXPECT_EQ(link.IntValue(), 1);
    EXPECT_EQ(link.FloatValue(), 1.0f);
}

TEST_P(QuFieldDataLinkTest, WriteLeavesTheRecordUnpostedAndIsNotReadBack)
{
    Bind("f");
    table->Last(); // -0.5: a value the mirror holds exactly
    const int before = reads;
    EXPECT_TRUE(link.SetFloatValue(42.5f));
    EXPECT_EQ(reads, before) << "the link's own write is not read back";
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_EQ(table->FieldByName(QStringLiteral("f"))->AsFloat(), 42.5);
    EXPECT_DOUBLE_EQ(Stored("f", 3).toDouble(), -0.5) << "not posted";
    EXPECT_FALSE(link.SetFloatValue(42.5f)) << "same value";
    table->Post();
    EXPECT_EQ(Stored("f", 3).toDouble(), 42.5);
    // Integer and Boolean writes.
    table->Close();
    link.SetFieldName(QStringLiteral("i"));
    table->Open();
    EXPECT_TRUE(link.SetIntValue(9));
    table->Next(); // posts
    EXPECT_EQ(Stored("i", 1).toInt(), 9);
    table->Close();
    link.SetFieldName(QStringLiteral("b"));
    table->Open(); // record 1: TRUE
    EXPECT_TRUE(link.SetBoolValue(false));
    EXPECT_EQ(link.IntValue(), 0);
    table->Post();
    EXPECT_FALSE(Stored("b", 1).toBool());
}

TEST_P(QuFieldDataLinkTest, WritesThatMustDoNothing)
{
    EXPECT_FALSE(link.SetFloatValue(1)) << "no field";
    EXPECT_FALSE(link.WriteField());
    Bind("id");
    EXPECT_FALSE(link.SetIntValue(5)) << "index field";
    link.SetFieldName(QStringLiteral("f"));
    link.SetReadOnly(true);
    EXPECT_FALSE(link.SetFloatValue(5));
    EXPECT_EQ(table->State(), dsBrowse);
    link.SetReadOnly(false);
    source->SetAutoEdit(false);
    EXPECT_FALSE(link.SetFloatValue(6)) << "the source does not allow editing";
    EXPECT_EQ(table->State(), dsBrowse);
    source->SetAutoEdit(true);
    table->Close();
    EXPECT_FALSE(link.SetFloatValue(7)) << "closed";
}

TEST_P(QuFieldDataLinkTest, ADatabaseErrorTurnsTheLinkReadOnlyAndShowsTheStoredValue)
{
    Bind("f");
    QString reported;
    link.OnWriteError = [&](TObject* sender, const QString& message) {
        EXPECT_EQ(sender, &link);
        reported = message;
    };
    db->Exec(QStringLiteral("DROP TABLE t"));
    const int before = reads;
    EXPECT_FALSE(link.SetFloatValue(55));
    EXPECT_TRUE(link.ReadOnly());
    EXPECT_EQ(link.FloatValue(), 29.3f) << "the mirror holds the stored value again";
    EXPECT_EQ(reads, before + 1) << "and the control is told";
    EXPECT_FALSE(reported.isEmpty());
    EXPECT_FALSE(link.SetFloatValue(56)) << "read-only for good";
}

INSTANTIATE_TEST_SUITE_P(Backends, QuFieldDataLinkTest, ::testing::Values(TBackend::Sqlite, TBackend::Postgres),
                         BackendName);

TEST(QuFieldDataLinkSqliteTest, ALockedDatabaseDuringAWriteTurnsTheLinkReadOnly)
{
    TSqliteTestDatabase db;
    db.Exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v DOUBLE PRECISION)"));
    db.Exec(QStringLiteral("INSERT INTO t VALUES (1, 2.5)"));
    TTable table;
    table.SetDatabaseName(db.DatabaseName());
    table.SetTableName(QStringLiteral("t"));
    TDataSource source;
    source.SetDataSet(&table);
    TQuFieldDataLink link;
    link.SetDataSource(&source);
    link.SetFieldName(QStringLiteral("v"));
    table.Open();
    QString reported;
    link.OnWriteError = [&](TObject*, const QString& message) { reported = message; };
    db.Exec(QStringLiteral("BEGIN EXCLUSIVE"));
    EXPECT_FALSE(link.SetFloatValue(9));
    db.Exec(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(link.ReadOnly());
    EXPECT_EQ(link.FloatValue(), 2.5f);
    EXPECT_TRUE(reported.contains(QLatin1String("locked"))) << qPrintable(reported);
    EXPECT_EQ(table.State(), dsBrowse);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT v FROM t")).toDouble(), 2.5);
}

} // namespace

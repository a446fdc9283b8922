/*
 * Checks how a change in a table's cursor, state or fields travels through a data source to the
 * field links attached to it, and how edits travel back into the record. The fixture builds a
 * small database, a closed table and a source over it; the tests then attach links or handlers,
 * move or edit the table, and compare what was reported. Whether a link is bound before or after
 * Open matters, because a field name is looked up only once the link is active.
 */
#include "platform/data/DB.h"
#include "platform/data/Table.h"
#include "tests/support/DataTestSupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <map>

using namespace qu;
using namespace qu::test;

namespace {

// A table with one record, a data source and field links over it (SQLite: the rules tested here
// live above the storage).
class DataLinkTest : public ::testing::Test {
protected:
    // Leaves the table closed, so a test can attach its links and handlers before Open and see
    // what opening itself reports.
    void SetUp() override
    {
        db.Exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, i INTEGER, f DOUBLE PRECISION, b BOOLEAN, "
                               "s SMALLINT, w WORD, n VARCHAR(10), c NUMERIC(10,4), m MONEY, d DATE, dt DATETIME)"));
        db.Exec(QStringLiteral("INSERT INTO t (id, i, f, b) VALUES (1, 10, 1.5, 1), (2, 20, 2.5, 0)"));
        table = new TTable(&owner);
        table->SetDatabaseName(db.DatabaseName());
        table->SetTableName(QStringLiteral("t"));
        source = new TDataSource(&owner);
        source->SetDataSet(table);
    }
    TField* F(const char* name) { return table->FieldByName(QString::fromLatin1(name)); }

    TSqliteTestDatabase db;
    // Declared after db and therefore destroyed before it, so the components it owns go while
    // their database still exists.
    TComponent owner;
    TTable* table = nullptr;
    TDataSource* source = nullptr;
};

TEST_F(DataLinkTest, LinkFollowsTheCurrentRecordAndTheState)
{
    TFieldDataLink link;
    link.SetDataSource(source);
    link.SetFieldName(QStringLiteral("i"));
    std::vector<int> seen;
    int editingChanges = 0;
    // The handler is set after the source and the field name, so the list starts with what Open
    // reports. -1 would mark a call made while no field is bound.
    link.OnDataChange = [&](TObject*) { seen.push_back(link.Field() ? link.Field()->AsInteger() : -1); };
    link.OnEditingChange = [&](TObject*) { ++editingChanges; };
    EXPECT_FALSE(link.Active());
    EXPECT_EQ(link.Field(), nullptr);
    table->Open();
    ASSERT_TRUE(link.Active());
    ASSERT_NE(link.Field(), nullptr);
    table->Next();
    table->Prior();
    // Open accounts for the first two entries, both on the first record; Next adds 20 and Prior
    // adds 10 again.
    EXPECT_EQ(seen, (std::vector<int>{10, 10, 20, 10})) << "bind, open, two scrolls";
    // AutoEdit: the link puts the table into edit state.
    EXPECT_TRUE(link.CanModify());
    EXPECT_TRUE(link.Edit());
    EXPECT_TRUE(link.Editing());
    EXPECT_EQ(table->State(), dsEdit);
    link.Field()->SetAsInteger(11); // a field change reaches the link
    EXPECT_EQ(seen.back(), 11);
    table->Cancel();
    EXPECT_FALSE(link.Editing());
    EXPECT_EQ(seen.back(), 10);
    EXPECT_GE(editingChanges, 2);
    // Closing unbinds; the link keeps its name.
    table->Close();
    EXPECT_FALSE(link.Active());
    EXPECT_EQ(link.Field(), nullptr);
    EXPECT_EQ(link.FieldName(), QStringLiteral("i"));
}

TEST_F(DataLinkTest, EditRulesOfTheLink)
{
    table->Open();
    TFieldDataLink link;
    link.SetDataSource(source);
    link.SetFieldName(QStringLiteral("f"));
    source->SetAutoEdit(false);
    EXPECT_FALSE(link.Edit()) << "AutoEdit off";
    EXPECT_EQ(table->State(), dsBrowse);
    source->SetAutoEdit(true);
    link.SetReadOnly(true);
    EXPECT_FALSE(link.CanModify());
    EXPECT_FALSE(link.Edit());
    EXPECT_EQ(table->State(), dsBrowse);
    link.SetReadOnly(false);
    // A disabled source looks inactive to its links although the table itself stays open, which is
    // why enabling it is enough to make the link active again.
    source->SetEnabled(false);
    EXPECT_FALSE(link.Active());
    EXPECT_EQ(source->State(), dsInactive);
    source->SetEnabled(true);
    EXPECT_TRUE(link.Active());
    // UpdateRecord before Post hands pending control edits over through OnUpdateData.
    int updates = 0;
    link.OnUpdateData = [&](TObject*) {
        ++updates;
        // Runs inside Post, while the record is still being edited, so the value written here is
        // part of what gets stored. 9.75 has an exact binary form, so the comparison below needs
        // no tolerance.
        link.Field()->SetAsFloat(9.75);
    };
    ASSERT_TRUE(link.Edit());
    link.Modified();
    table->Post();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT f FROM t WHERE id = 1")).toDouble(), 9.75);
}

TEST_F(DataLinkTest, MissingFieldRaisesWhenTheLinkBecomesActive)
{
    TFieldDataLink link;
    link.SetDataSource(source);
    link.SetFieldName(QStringLiteral("Voltage"));
    // Naming an unknown field is accepted while the table is closed; the lookup, and so the error,
    // comes with Open. The try block lets the message be checked as well as the type.
    try {
        table->Open();
        FAIL();
    } catch (const EFieldNotFound& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("Voltage")));
    }
    EXPECT_EQ(link.Field(), nullptr);
    // The link is active by now, so a bad name is refused at once, and a good one afterwards still
    // binds.
    EXPECT_THROW(link.SetFieldName(QStringLiteral("Amps")), EFieldNotFound);
    link.SetFieldName(QStringLiteral("i"));
    EXPECT_NE(link.Field(), nullptr);
}

TEST_F(DataLinkTest, RemovalOfTheDataSetOrSourceDetaches)
{
    table->Open();
    TFieldDataLink link;
    link.SetDataSource(source);
    link.SetFieldName(QStringLiteral("i"));
    int stateChanges = 0;
    source->OnStateChange = [&](TObject*) { ++stateChanges; };
    // Deletes the table ahead of its owner: the source must drop its pointer, and the link its
    // field, with a single state change reported.
    delete table;
    EXPECT_EQ(source->DataSet(), nullptr);
    EXPECT_FALSE(link.Active());
    EXPECT_EQ(link.Field(), nullptr);
    EXPECT_EQ(stateChanges, 1);
    delete source;
    EXPECT_EQ(link.DataSource(), nullptr);
}

// A handler that fails, or that detaches another link, while a scroll is told: every other link
// and source still hears of it, the detached link does not, and the error reaches the caller.
TEST_F(DataLinkTest, AFailingOrDetachingHandlerLeavesTheOthersInformed)
{
    TDataSource second;
    second.SetDataSet(table);
    TFieldDataLink failing, detached, told, onSecond;
    std::map<TFieldDataLink*, int> last;
    // The order of attaching matters: failing comes before detached and told, so its handler runs
    // while those two are still waiting for their turn.
    for (TFieldDataLink* link : {&failing, &detached, &told, &onSecond}) {
        link->SetDataSource(link == &onSecond ? &second : source);
        link->SetFieldName(QStringLiteral("i"));
        link->OnDataChange = [&last, link](TObject*) { last[link] = link->Field() ? link->Field()->AsInteger() : -1; };
    }
    table->Open();
    ASSERT_EQ(last[&told], 10);
    failing.OnDataChange = [&](TObject*) {
        detached.SetDataSource(nullptr);
        throw EDatabaseError(QStringLiteral("refused by a handler"));
    };
    EXPECT_THROW(table->Next(), EDatabaseError);
    EXPECT_EQ(last[&told], 20) << "told after the failing one";
    EXPECT_EQ(last[&onSecond], 20) << "the next source is told too";
    // Not compared with an exact value, since detaching may itself call the handler and leave -1
    // instead of 10.
    EXPECT_NE(last[&detached], 20) << "detached before its turn";
    // The handler refers to detached, which is destroyed before failing, so it must not be left in
    // place.
    failing.OnDataChange = nullptr;
}

TEST_F(DataLinkTest, SourceEventsReportChanges)
{
    std::vector<TField*> changes;
    int updates = 0;
    source->OnDataChange = [&](TObject*, TField* f) { changes.push_back(f); };
    source->OnUpdateData = [&](TObject*) { ++updates; };
    table->Open();
    table->Next();
    table->Edit();
    F("i")->SetAsInteger(3);
    table->Post();
    EXPECT_EQ(updates, 1);
    EXPECT_NE(std::find(changes.begin(), changes.end(), F("i")), changes.end());
}

TEST_F(DataLinkTest, DataSetEventsRunInOrder)
{
    std::vector<std::string> log;
    auto note = [&](const char* what) { return [&log, what](TDataSet*) { log.push_back(what); }; };
    table->BeforeOpen = note("BeforeOpen");
    table->AfterOpen = note("AfterOpen");
    table->BeforeScroll = note("BeforeScroll");
    table->AfterScroll = note("AfterScroll");
    table->BeforeEdit = note("BeforeEdit");
    table->AfterEdit = note("AfterEdit");
    table->BeforePost = note("BeforePost");
    table->AfterPost = note("AfterPost");
    table->BeforeInsert = note("BeforeInsert");
    table->OnNewRecord = note("OnNewRecord");
    table->AfterInsert = note("AfterInsert");
    table->BeforeCancel = note("BeforeCancel");
    table->AfterCancel = note("AfterCancel");
    table->BeforeDelete = note("BeforeDelete");
    table->AfterDelete = note("AfterDelete");
    table->BeforeClose = note("BeforeClose");
    table->AfterClose = note("AfterClose");
    table->Open();
    table->Next();
    table->Edit();
    F("i")->SetAsInteger(5);
    table->Post();
    table->Insert();
    table->Cancel();
    table->Delete();
    table->Close();
    // The whole list is compared, so an additional event fails the test as much as a missing one:
    // neither the field write nor the cancelled insert may add a scroll.
    const std::vector<std::string> expected = {
        "BeforeOpen", "AfterOpen", "BeforeScroll", "AfterScroll", "BeforeEdit", "AfterEdit", "BeforePost",
        "AfterPost", "BeforeInsert", "OnNewRecord", "AfterInsert", "BeforeCancel", "AfterCancel",
        "BeforeDelete", "AfterDelete", "BeforeClose", "AfterClose"};
    EXPECT_EQ(log, expected);
}

TEST_F(DataLinkTest, FieldsConvertAndRefuseWhatTheirKindCannotHold)
{
    table->Open();
    EXPECT_THROW(F("i")->SetAsInteger(1), EDatabaseError) << "browse state";
    table->Edit();
    struct Case { const char* field; QVariant value; QVariant stored; };
    const Case cases[] = {
        {"i", 1.7, qlonglong(2)},            // rounds to the integer kind
        {"i", QStringLiteral("42"), qlonglong(42)},
        {"f", QStringLiteral("2.25"), 2.25},
        {"f", true, 1.0},
        {"b", 2, true},
        {"b", QStringLiteral("F"), false},
        {"n", 3.5, QStringLiteral("3.5")},
        {"c", 1.23456, 1.23456},
        {"m", 1.23456, 1.2346},              // currency keeps four decimals
        {"s", -32768, qlonglong(-32768)},
        {"w", 65535, qlonglong(65535)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        F(c.field)->SetValue(c.value);
        EXPECT_EQ(F(c.field)->Value(), c.stored);
    }
    struct Bad { const char* field; QVariant value; };
    // 32768 is one above the SMALLINT range, -1 is below WORD, and 3e9 is above the 32-bit maximum
    // 2147483647.
    const Bad bad[] = {
        {"s", 32768}, {"w", -1}, {"i", 3e9}, {"i", QStringLiteral("x")}, {"b", QStringLiteral("perhaps")},
        {"f", std::nan("")}, {"f", std::numeric_limits<double>::infinity()}, {"i", std::nan("")},
        {"d", QStringLiteral("no date")},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(std::string(b.field) + " = " + b.value.toString().toStdString());
        // A refused value must leave the field as the accepted cases left it; s, for example, is
        // still -32768.
        const QVariant before = F(b.field)->Value();
        EXPECT_ANY_THROW(F(b.field)->SetValue(b.value));
        EXPECT_EQ(F(b.field)->Value(), before);
    }
    // Date kinds take TDateTime and text.
    F("d")->SetAsDateTime(EncodeDate(2001, 2, 3) + 0.75);
    // The 0.75 is a time of day, 18:00, and a date field's text leaves it out.
    EXPECT_EQ(F("d")->AsString(), QStringLiteral("2001-02-03"));
    F("dt")->SetAsString(QStringLiteral("2001-02-03 04:05:06"));
    EXPECT_DOUBLE_EQ(F("dt")->AsDateTime(), EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6, 0));
    table->Post();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT s FROM t WHERE id = 1")).toInt(), -32768);
    EXPECT_EQ(F("b")->AsString(), QStringLiteral("False"));
    // The field kind follows the declared column type, so MONEY gives a currency field and WORD a
    // word field even on SQLite.
    EXPECT_EQ(F("d")->DataType(), ftDate);
    EXPECT_EQ(F("m")->DataType(), ftCurrency);
    EXPECT_EQ(F("w")->DataType(), ftWord);
}

TEST_F(DataLinkTest, ActiveSetWhileLoadingOpensAtLoaded)
{
    // While loading, setting Active is only remembered; Loaded carries it out.
    table->SetLoading(true);
    table->SetActive(true);
    EXPECT_FALSE(table->Active());
    table->Loaded();
    EXPECT_TRUE(table->Active());
}

} // namespace

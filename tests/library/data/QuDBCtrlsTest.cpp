/*
 * Runs the data-aware controls against a real SQLite table and checks what they show, what they
 * write back and what they refuse. Controls are created by class name and mostly driven through
 * property names or a common base class, so one test body serves many classes. A field value
 * travels from the table through the data source and the control's data link to the control. A
 * change of the control takes the way back and puts the table into dsEdit, and Post or a move to
 * another record stores it. Tests therefore read the table's State to see whether anything was
 * written, and ask the database itself for what was stored.
 */
#include "library/data/QuDBCtrls.h"
#include "platform/data/Table.h"
#include "platform/forms/ClassRegistry.h"
#include "tests/support/DataTestSupport.h"
#include <gtest/gtest.h>
#include <QMetaProperty>
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

using namespace qu;
using namespace qu::test;

namespace {

// The group decides which suites a member runs in and what is expected of it. Indicators start
// read-only while the other two start writable, and binary members are checked through StatusInt
// and Checked instead of Value.
enum class Group { Input, Indicator, Binary };

struct Member {
    // Serves both as the registry key and as the suffix of the test name, so it has to be unique
    // and made of letters, digits and underscores only, as googletest demands.
    const char* name;
    Group group;
};

// Every data-aware member on main, by group. A new member goes here and into the registry.
const Member kMembers[] = {
    {"TQuDBGearDial", Group::Input},
    {"TQuDBDial", Group::Input},
    {"TQuDBHSlider", Group::Input},
    {"TQuDBVSlider", Group::Input},
    {"TQuDBHMeter", Group::Indicator},      {"TQuDBVMeter", Group::Indicator},
    {"TQuDB270Meter", Group::Indicator},    {"TQuDB180Meter", Group::Indicator},
    {"TQuDB120Meter", Group::Indicator},    {"TQuDBValueInd", Group::Indicator},
    {"TQuDBBar", Group::Indicator},         {"TQuDBVBar", Group::Indicator},
    {"TQuDBHBar", Group::Indicator},        {"TQuDBThermometer", Group::Indicator},
    {"TQuDBTank", Group::Indicator},        {"TQuDBLED", Group::Binary},
    {"TQuDBColBitBtn", Group::Binary},      {"TQuDBRockerSwitch", Group::Binary},
    {"TQuDBToggleSwitch", Group::Binary},
};

// A form with a table of one float, integer and Boolean field (and a key), a data source, and
// members made by class name through the registry.
class DBControls : public ::testing::Test {
protected:
    // The table is left closed, so that each test can choose whether members are bound before or
    // after it opens.
    void SetUp() override
    {
        db.Exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, \"Float\" DOUBLE PRECISION, "
                               "\"Integer\" INTEGER, \"Boolean\" BOOLEAN)"));
        // The values are picked for the tests. In record 1 everything is in range, and 7 has bits
        // 0 to 2 set. In record 2 the float 150 lies above the inputs' upper limit of 100, and 2
        // has only bit 1 set. In record 3 the integer 4 has only bit 2 set.
        db.Exec(QStringLiteral("INSERT INTO t VALUES (1, 42.5, 7, 1), (2, 150, 2, 0), (3, 1.5, 4, 1)"));
        form.SetBounds(0, 0, 400, 300);
        table = new TTable(&form);
        table->SetDatabaseName(db.DatabaseName());
        table->SetTableName(QStringLiteral("t"));
        source = new TDataSource(&form);
        source->SetDataSet(table);
    }

    // T is the view a test needs: TControl for access by property name, or a base class for direct
    // calls. Without a field the member stays unbound, so a test can set handlers, bits or values
    // first and bind it afterwards.
    template <typename T = TControl>
    T* Make(const char* className, const char* field = nullptr)
    {
        auto* c = dynamic_cast<T*>(GetComponentClass(QString::fromLatin1(className)).Create(&form));
        EXPECT_NE(c, nullptr) << className;
        c->SetParent(&form);
        if (field) {
            // Set by name, because T may be a base class without these properties. If the table is
            // already open, the member shows the current record as soon as both are set.
            c->setProperty("DataSource", QVariant::fromValue(source));
            c->setProperty("DataField", QString::fromLatin1(field));
        }
        return c;
    }
    static TQuFieldDataLink* LinkOf(TControl* c)
    {
        // The link is asked for by message, so no concrete class is needed. The reply is a pointer
        // carried as an integer and the cast is unchecked, so this is for data-aware members only.
        return reinterpret_cast<TQuFieldDataLink*>(c->Perform(CM_GETDATALINK));
    }
    QVariant Stored(const char* field, int id)
    {
        // Asks the database and not the table component, so an edit that is still pending in the
        // table does not show here. Stored("Float", 1) runs SELECT "Float" FROM t WHERE id = 1.
        return db.Scalar(QStringLiteral("SELECT \"%1\" FROM t WHERE id = %2").arg(QString::fromLatin1(field)).arg(id));
    }
    // A press at the height y of the control (default: its middle).
    void Click(TControl* c, int y = -1)
    {
        form.show();
        // A failure here only leaves Click, not the test that called it; the checks after the call
        // still run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // The press is sent to the form's window, and Qt looks for the widget under the point, as
        // with a real mouse. Hence the mapping to form coordinates, and hence a control covered by
        // another one would not get the press.
        const QPoint p = c->mapTo(&form, QPoint(c->Width() / 2, y < 0 ? c->Height() / 2 : y));
        QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, p);
    }

    // Declared before the form and so destroyed after it: the database still exists while the form
    // goes.
    TSqliteTestDatabase db;
    TWinControl form;
    TTable* table = nullptr;
    TDataSource* source = nullptr;
};

// One member per test, each with a fresh database, table and form. The suites differ by the
// members they take: every member, the analog ones, the inputs, the indicators, the binary ones.
class DBMember : public DBControls, public ::testing::WithParamInterface<Member> {
protected:
    const char* Name() const { return GetParam().name; }
};
// These classes are empty because googletest ties a parameter list to a fixture class; each
// selection of members needs a class of its own.
class DBAnalogMember : public DBMember {};
class DBInput : public DBMember {};
class DBIndicator : public DBMember {};
class DBBinaryMember : public DBMember {};

// Keeps the order of kMembers. {Group::Input}, for example, gives the two dials and the two
// sliders.
std::vector<Member> MembersOf(std::initializer_list<Group> groups)
{
    std::vector<Member> members;
    for (const Member& m : kMembers)
        if (std::find(groups.begin(), groups.end(), m.group) != groups.end())
            members.push_back(m);
    return members;
}

// Replaces the running number in the test name, so a failure reads
// Members/DBInput.<test>/TQuDBDial and one member can be picked with a filter.
std::string MemberName(const ::testing::TestParamInfo<Member>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Members, DBMember, ::testing::ValuesIn(kMembers), MemberName);
INSTANTIATE_TEST_SUITE_P(Members, DBAnalogMember, ::testing::ValuesIn(MembersOf({Group::Input, Group::Indicator})),
                         MemberName);
INSTANTIATE_TEST_SUITE_P(Members, DBInput, ::testing::ValuesIn(MembersOf({Group::Input})), MemberName);
INSTANTIATE_TEST_SUITE_P(Members, DBIndicator, ::testing::ValuesIn(MembersOf({Group::Indicator})), MemberName);
INSTANTIATE_TEST_SUITE_P(Members, DBBinaryMember, ::testing::ValuesIn(MembersOf({Group::Binary})), MemberName);

TEST_P(DBMember, IsRegisteredWithTheThreeStoredProperties)
{
    const Member& m = GetParam();
    TControl* c = Make(m.name);
    const QMetaObject* meta = c->metaObject();
    for (const char* property : {"DataField", "DataSource", "DataReadOnly"}) {
        const int index = meta->indexOfProperty(property);
        // Has to stop the test: an unknown property gives index -1, and the checks below would
        // then look at an invalid property.
        ASSERT_GE(index, 0) << property;
        EXPECT_TRUE(meta->property(index).isStored()) << property;
        EXPECT_TRUE(meta->property(index).isWritable()) << property;
    }
    EXPECT_EQ(c->property("DataReadOnly").toBool(), m.group == Group::Indicator);
    EXPECT_EQ(c->property("DataField").toString(), QString());
    TQuFieldDataLink* link = LinkOf(c);
    ASSERT_NE(link, nullptr) << "answers the data-link query";
    EXPECT_EQ(link->Control(), static_cast<TComponent*>(c));
    // An analog link takes over the value the control was constructed with, which matters for the
    // first read; see TheLinkStartsAtTheConstructorValueNotAtAStoredOne. A binary link starts at
    // 0.
    if (m.group != Group::Binary) {
        EXPECT_EQ(link->FloatValue(), c->property("Value").toFloat()) << "starts at the control's value";
    } else {
        EXPECT_EQ(link->FloatValue(), 0.0f);
    }
}

TEST_P(DBAnalogMember, FollowsFloatIntegerAndBooleanFields)
{
    // Opened before the members are made, so the first checks show that binding alone reads the
    // record, without any move.
    table->Open();
    TControl* f = Make(Name(), "Float");
    TControl* i = Make(Name(), "Integer");
    TControl* b = Make(Name(), "Boolean");
    EXPECT_EQ(f->property("Value").toFloat(), 42.5f);
    EXPECT_EQ(i->property("Value").toFloat(), 7.0f);
    EXPECT_EQ(b->property("Value").toFloat(), 1.0f);
    // Jumps to record 3, with 1.5 and 4. Together with First below, the table moves twice, and a
    // member that wrote back what it had just read would leave it in dsEdit.
    table->Last();
    EXPECT_EQ(f->property("Value").toFloat(), 1.5f);
    EXPECT_EQ(i->property("Value").toFloat(), 4.0f);
    table->First();
    EXPECT_EQ(table->State(), dsBrowse) << "browsing writes nothing";
}

// Three members share one record, so their changes gather in one edit and a single Post stores
// them all. The Boolean takes the lowest bit of the integer part, so a value other than zero is
// not enough for True.
TEST_P(DBIndicator, WritesOnlyWhenNotReadOnlyAndChangedByCode)
{
    table->Open();
    TControl* f = Make(Name(), "Float");
    TControl* i = Make(Name(), "Integer");
    TControl* b = Make(Name(), "Boolean");
    f->setProperty("Value", 12.0f);
    EXPECT_EQ(table->State(), dsBrowse) << "read-only by default";
    for (TControl* c : {f, i, b})
        c->setProperty("DataReadOnly", false);
    // 13.25 has an exact binary form, so the stored double can be compared for equality further
    // down.
    f->setProperty("Value", 13.25f);
    i->setProperty("Value", 3.9f);
    b->setProperty("Value", 2.0f); // integer part 2: False
    EXPECT_EQ(table->State(), dsEdit);
    table->Post();
    EXPECT_EQ(Stored("Float", 1).toDouble(), 13.25);
    EXPECT_EQ(Stored("Integer", 1).toInt(), 3) << "truncated";
    EXPECT_FALSE(Stored("Boolean", 1).toBool());
    // The Post has ended the edit, so this change has to start a new one by itself.
    b->setProperty("Value", 1.5f); // integer part 1: True
    table->Post();
    EXPECT_TRUE(Stored("Boolean", 1).toBool());
}

TEST_P(DBInput, WritesEveryChangeByCodeOrByTheUser)
{
    table->Open();
    auto* input = Make<TQuAnalogCControl>(Name(), "Float");
    ASSERT_EQ(input->Value(), 42.5f);
    // Nobody calls Edit: the member puts the table into dsEdit itself. The field holds 33 at once,
    // the database only after Post.
    input->SetValue(33);
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_EQ(table->FieldByName(QStringLiteral("Float"))->AsFloat(), 33.0);
    table->Post();
    EXPECT_EQ(Stored("Float", 1).toDouble(), 33.0);
    // A key typed into the focused control.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The key goes to the form's window and reaches the member only if it has the focus.
    input->SetFocus();
    QTest::keyClick(form.windowHandle(), Qt::Key_Up);
    // Only a difference is asked for; direction and size of the step may vary between dials and
    // sliders.
    EXPECT_NE(input->Value(), 33.0f);
    EXPECT_EQ(table->State(), dsEdit);
    // The field holds the decimal the control shows, not the nearest 4-byte float's digits.
    const double stored = table->FieldByName(QStringLiteral("Float"))->AsFloat();
    EXPECT_FLOAT_EQ(static_cast<float>(stored), input->Value());
    // Rounding to six digits and reading back must give the same double. A float 33.1 widened to
    // double is about 33.0999985; six digits turn that into 33.1, which is not equal, so the check
    // would fail.
    EXPECT_EQ(stored, QString::number(stored, 'g', 6).toDouble()) << "no float noise";
    table->Cancel();
    // 33 was posted before the key press, so Cancel returns to it and not to the 42.5 the record
    // began with.
    EXPECT_EQ(input->Value(), 33.0f) << "the cancelled record shows again";
}

TEST_P(DBInput, ShowsAnOutOfRangeFieldClampedAndLeavesTheFieldAlone)
{
    table->Open();
    auto* input = Make<TQuAnalogCControl>(Name(), "Float");
    // The rest of the test rests on this upper limit: 150 has to lie outside the range and 90
    // inside it.
    ASSERT_EQ(input->SignalSettings()->ValueTo(), 100.0f);
    table->Next(); // Float 150
    EXPECT_EQ(input->Value(), 100.0f) << "clamped to the range";
    EXPECT_EQ(table->State(), dsBrowse) << "and not written back";
    // Leaving a record posts a pending edit, so a clamped 100 that had been written back would
    // turn up in the database now.
    table->Next();
    EXPECT_EQ(Stored("Float", 2).toDouble(), 150.0) << "browsing keeps the data";
    table->Prior();
    input->SetValue(90); // a real change writes
    EXPECT_EQ(table->State(), dsEdit);
}

TEST_P(DBBinaryMember, FollowsIntegerAndBooleanFields)
{
    table->Open();
    auto* i = Make<TQuBinGControl>(Name(), "Integer");
    auto* f = Make<TQuBinGControl>(Name(), "Float");
    auto* b = Make<TQuBinGControl>(Name(), "Boolean");
    // The whole integer arrives in StatusInt, while Checked shows one bit of it, bit 0 unless set
    // otherwise. 7 has that bit set, 2 does not.
    EXPECT_EQ(i->StatusInt(), 7);
    EXPECT_TRUE(i->Checked());
    EXPECT_EQ(f->StatusInt(), 42) << "a float field drives StatusInt through its integer part";
    EXPECT_TRUE(b->Checked());
    table->Next(); // Integer 2, Boolean False
    EXPECT_EQ(i->StatusInt(), 2);
    EXPECT_FALSE(i->Checked()) << "bit 0 of 2";
    EXPECT_FALSE(b->Checked());
    EXPECT_EQ(table->State(), dsBrowse) << "following the field writes nothing";
    // A change from code writes the whole word, or the Boolean.
    i->SetStatusBit(3);
    i->SetChecked(true);
    b->SetChecked(true);
    EXPECT_EQ(table->State(), dsEdit);
    table->Post();
    EXPECT_EQ(Stored("Integer", 2).toInt(), 10);
    EXPECT_TRUE(Stored("Boolean", 2).toBool());
    // Read-only members write nothing.
    b->setProperty("DataReadOnly", true);
    b->SetChecked(false);
    EXPECT_EQ(table->State(), dsBrowse);
}

// Post is never called here; moving to the next record stores each click. The Boolean column runs
// True, False, True. The first click turns record 1 off and the second turns record 2 on.
TEST_F(DBControls, RockerSwitchClicksToggleTheBooleanFieldAndFollowScrolling)
{
    table->Open();
    auto* rocker = Make<TQuDBRockerSwitch>("TQuDBRockerSwitch", "Boolean");
    EXPECT_TRUE(rocker->Checked());
    // The half that shows the other position switches: the lower one while on.
    const int upper = 10, lower = rocker->Height() - 10;
    Click(rocker, lower);
    EXPECT_FALSE(rocker->Checked());
    EXPECT_EQ(table->State(), dsEdit);
    EXPECT_FALSE(table->FieldByName(QStringLiteral("Boolean"))->AsBoolean());
    table->Next(); // posts record 1
    EXPECT_FALSE(Stored("Boolean", 1).toBool());
    EXPECT_FALSE(rocker->Checked()); // record 2: False
    Click(rocker, upper);
    EXPECT_TRUE(rocker->Checked());
    table->Next();
    EXPECT_TRUE(Stored("Boolean", 2).toBool());
    EXPECT_TRUE(rocker->Checked()); // record 3: True
}

// Each button stands for one bit of the same integer, so the values 1, 2 and 4 each select exactly
// one button.
TEST_F(DBControls, RadioGroupBoundToOneIntegerField)
{
    table->Open();
    std::vector<TQuBinGControl*> group;
    for (int bit = 0; bit < 3; ++bit) {
        auto* c = Make<TQuBinGControl>("TQuDBColBitBtn");
        c->SetMode(mRadioButton);
        c->SetGroupIndex(1);
        c->SetStatusBit(bit);
        // Side by side instead of stacked, so that the click below hits the first button and not
        // one lying on top of it.
        c->SetLeft(80 * bit);
        c->setProperty("DataSource", QVariant::fromValue(source));
        // Bound last, because the table is open and the value is read at once; mode, group and bit
        // must be in place by then.
        c->setProperty("DataField", QStringLiteral("Integer"));
        group.push_back(c);
    }
    table->Next(); // Integer 2: the second button
    EXPECT_FALSE(group[0]->Checked());
    EXPECT_TRUE(group[1]->Checked());
    EXPECT_FALSE(group[2]->Checked());
    EXPECT_EQ(table->State(), dsBrowse) << "partners following a read write nothing";
    table->Next(); // Integer 4: the third
    EXPECT_TRUE(group[2]->Checked());
    EXPECT_FALSE(group[1]->Checked());
    EXPECT_EQ(table->State(), dsBrowse);
    // Record 3 holds 4. The click has to set bit 0 and also clear bit 2 of the partner, in the
    // same field: the stored result is 1, where 5 would mean the partner's change was lost.
    Click(group[0]);
    EXPECT_TRUE(group[0]->Checked());
    EXPECT_FALSE(group[2]->Checked());
    table->Post();
    EXPECT_EQ(Stored("Integer", 3).toInt(), 1);
}

TEST_F(DBControls, RemovingTheDataSourceClearsEveryMember)
{
    std::vector<TControl*> members;
    for (const Member& m : kMembers)
        members.push_back(Make(m.name, "Float"));
    table->Open();
    // The source goes while every member still points to it. Both the member's property and its
    // link must let go of the pointer, or they would refer to a deleted object.
    delete source;
    for (TControl* c : members) {
        SCOPED_TRACE(c->metaObject()->className());
        EXPECT_EQ(c->property("DataSource").value<TDataSource*>(), nullptr);
        EXPECT_EQ(LinkOf(c)->DataSource(), nullptr);
    }
}

TEST_F(DBControls, TheLinkStartsAtTheConstructorValueNotAtAStoredOne)
{
    // Makes the field equal to the meter's constructor value, the one case in which the link sees
    // no difference.
    db.Exec(QStringLiteral("UPDATE t SET \"Float\" = 50 WHERE id = 1"));
    auto* meter = Make<TQuDBVMeter>("TQuDBVMeter");
    ASSERT_EQ(meter->Value(), 50.0f) << "the meter's start value";
    meter->SetValue(20); // as a form would store it
    // Bound only after the value was set. The link still remembers 50, finds 50 in the field and
    // leaves the meter at 20.
    meter->SetDataSource(source);
    meter->SetDataField(QStringLiteral("Float"));
    table->Open();
    EXPECT_EQ(meter->Value(), 20.0f) << "the field equals the link's start value: no read";
    table->Next();
    // 150 differs from 50, so it is read. The meter shows it in full, where an input would stop at
    // 100.
    EXPECT_EQ(meter->Value(), 150.0f);
}

TEST_F(DBControls, AWriteErrorBlocksTheMemberUntilTheNextRecordAndShowsTheStoredValue)
{
    table->Open();
    auto* led = Make<TQuDBLED>("TQuDBLED", "Integer");
    QString reported;
    led->OnDataError = [&](TObject* sender, const QString& message) {
        EXPECT_EQ(sender, led);
        reported = message;
    };
    // Holding SQLite's exclusive lock is how the test makes the write fail. It is released right
    // after the change, so the later refusal of 4 comes from the member and not from the lock.
    db.Exec(QStringLiteral("BEGIN EXCLUSIVE"));
    led->SetStatusInt(3);
    db.Exec(QStringLiteral("ROLLBACK"));
    EXPECT_FALSE(led->DataReadOnly()) << "the stored setting stays as the user set it";
    EXPECT_EQ(led->StatusInt(), 7) << "the stored value again";
    EXPECT_FALSE(reported.isEmpty());
    led->SetStatusInt(4);
    EXPECT_EQ(led->StatusInt(), 7) << "refused visibly";
    EXPECT_EQ(table->State(), dsBrowse) << "no more writes";
    // Goes away and comes back to the same record: it is the move that lifts the block, not
    // different data.
    table->Next();
    table->Prior();
    led->SetStatusInt(4);
    EXPECT_EQ(table->State(), dsEdit) << "writable again on the next record";
}

// A member that cannot write does not follow the user: the knob stays at the stored value.
TEST_P(DBInput, RefusesInputVisiblyWhenReadOnly)
{
    table->Open();
    auto* input = Make<TQuAnalogCControl>(Name(), "Float");
    // Inputs are writable by default, so this has to be set. The keys and SetValue below then
    // cover both ways a value can change, by the user and by code.
    input->setProperty("DataReadOnly", true);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    input->SetFocus();
    QTest::keyClick(form.windowHandle(), Qt::Key_Up);
    QTest::keyClick(form.windowHandle(), Qt::Key_PageUp);
    EXPECT_EQ(input->Value(), 42.5f);
    input->SetValue(80);
    EXPECT_EQ(input->Value(), 42.5f);
    EXPECT_EQ(table->State(), dsBrowse);
}

// The key field is read-only too; a binary member bound to it stays as stored.
TEST_F(DBControls, ABinaryMemberOnTheKeyFieldRefusesClicksVisibly)
{
    table->Open();
    auto* button = Make<TQuBinGControl>("TQuDBColBitBtn", "id");
    // Record 1 has the key 1, so the button is on and an accepted click would change the value.
    // DataReadOnly is still False here; the refusal comes from the field.
    Click(button);
    EXPECT_EQ(button->StatusInt(), 1);
    EXPECT_EQ(table->State(), dsBrowse);
}

// Painting, focus and enabling run the controls' value hooks; none of them is a change to write.
TEST_P(DBInput, PaintsAndFocusChangesNeverWriteAClampedValueBack)
{
    // With 150 already above the range, -1 adds a value below it, so both ends are covered.
    db.Exec(QStringLiteral("UPDATE t SET \"Integer\" = -1 WHERE id = 2"));
    table->Open();
    table->Next(); // Float 150, Integer -1: both outside the inputs' range of 0..100
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (const char* field : {"Float", "Integer"}) {
        SCOPED_TRACE(field);
        auto* input = Make<TQuAnalogCControl>(Name(), field);
        // The form is already visible, and Qt keeps a child added to a visible parent hidden until
        // it is shown. A hidden member would neither paint nor take the focus.
        input->show();
        input->repaint();
        input->SetFocus();
        QApplication::processEvents();
        // Disabling a widget that has the focus also takes the focus from it, so this runs the
        // focus hooks as well as the enabling ones.
        input->SetEnabled(false);
        input->SetEnabled(true);
        form.SetFocus();
        input->repaint();
        QApplication::processEvents();
        EXPECT_EQ(table->State(), dsBrowse);
        // Removes the member before the next field's turn, so a table in dsEdit can be blamed on
        // the member just tested.
        delete input;
    }
    table->Close();
    EXPECT_EQ(Stored("Float", 2).toDouble(), 150.0);
    EXPECT_EQ(Stored("Integer", 2).toInt(), -1);
}

// The read guard is each link's own: while one member takes a value read from its field, another
// member changed by code (here by the first one's event) still writes.
TEST_F(DBControls, AReadOfOneMemberDoesNotSilenceAnother)
{
    auto* follower = Make<TQuAnalogCControl>("TQuDBVSlider", "Integer");
    auto* leader = Make<TQuAnalogCControl>("TQuDBHSlider", "Float");
    leader->OnValueChange = [&](TObject*) {
        // Opening the table and passing through record 2 change the leader too. The condition
        // keeps the event from writing 11 into those records.
        if (table->RecNo() == 3)
            follower->SetValue(11);
    };
    table->Open();
    table->Next();
    table->Next(); // Float 1.5: the leader's event sets the follower
    // 11 and not the 4 of record 3: the follower's change was taken as a real one although it
    // happened inside the leader's read.
    EXPECT_EQ(follower->Value(), 11.0f);
    EXPECT_EQ(table->State(), dsEdit);
    table->Post();
    EXPECT_EQ(Stored("Integer", 3).toInt(), 11);
}

// A value beyond every control's integer: shown clamped, and the next change by the user either
// writes or changes nothing.
TEST_F(DBControls, AFieldBeyondTheIntegerRangeStillTakesTheUsersChange)
{
    // 2147483648 is 2 to the power of 31, one more than a signed 32-bit integer can hold.
    db.Exec(QStringLiteral("UPDATE t SET \"Integer\" = 2147483648 WHERE id = 1"));
    table->Open();
    QStringList reports;
    auto* slider = Make<TQuDBVSlider>("TQuDBVSlider");
    // Assigned before binding, because the table is open and the report comes during the first
    // read.
    slider->OnDataError = [&](TObject*, const QString& message) { reports << message; };
    slider->SetDataSource(source);
    slider->SetDataField(QStringLiteral("Integer"));
    EXPECT_EQ(slider->Value(), 100.0f);
    EXPECT_EQ(reports.size(), 1);
    slider->SetValue(60);
    EXPECT_EQ(slider->Value(), 60.0f);
    EXPECT_EQ(table->FieldByName(QStringLiteral("Integer"))->AsInteger(), 60);
    table->Post();
    EXPECT_EQ(Stored("Integer", 1).toInt(), 60);
}

TEST_F(DBControls, AFieldOfAKindNoMemberShowsKeepsTheBindingAndIsReported)
{
    // Added before the table opens, so that the field is there when the members look for it.
    db.Exec(QStringLiteral("ALTER TABLE t ADD COLUMN \"Stamp\" DATE"));
    QStringList reports;
    auto* meter = Make<TQuDB270Meter>("TQuDB270Meter", "Stamp");
    // Can follow the binding here, since the table is still closed and nothing has been read yet.
    meter->OnDataError = [&](TObject*, const QString& message) { reports << message; };
    auto* led = Make<TQuDBLED>("TQuDBLED", "Stamp");
    // The copied handler appends to the same list, so the count covers both members.
    led->OnDataError = meter->OnDataError;
    table->Open();
    table->Close();
    EXPECT_EQ(meter->DataField(), QStringLiteral("Stamp"));
    EXPECT_EQ(led->DataField(), QStringLiteral("Stamp"));
    // One report for each member; Close must neither add another nor drop the field name.
    EXPECT_EQ(reports.size(), 2) << qPrintable(reports.join(u'|'));
}

} // namespace

// Binding the Qt way: every value control has a USER property with a change signal, so
// QDataWidgetMapper drives it from a model and writes the user's changes back, without the
// library's data links.
#include "library/controls/QuSwitch.h"
#include "library/controls/QuVMeter.h"
#include "library/controls/QuVSlide.h"
#include "platform/forms/ClassRegistry.h"
#include <QApplication>
#include <QDataWidgetMapper>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace qu;

namespace {

// The kinds of value control, told apart by base class: the two analog groups bind through Value,
// the binary one through Checked.
enum class TGroup { Indicator, Input, Binary, None };

// Works on the meta-object alone, so a class can be sorted without creating one of its controls.
// inherits() also holds for the base class itself.
TGroup GroupOf(const QMetaObject* meta)
{
    if (meta->inherits(&TQuAnalogGControl::staticMetaObject))
        return TGroup::Indicator;
    if (meta->inherits(&TQuAnalogCControl::staticMetaObject))
        return TGroup::Input;
    if (meta->inherits(&TQuBinGControl::staticMetaObject))
        return TGroup::Binary;
    return TGroup::None;
}

// The pointers lead into the registry's own list, hence the loop by reference: a copy would be
// gone after its round. They are good for as long as that list stays unchanged.
std::vector<const TRegisteredClass*> ValueControls()
{
    std::vector<const TRegisteredClass*> out;
    for (const TRegisteredClass& c : RegisteredComponentClasses())
        if (GroupOf(c.MetaObject) != TGroup::None)
            out.push_back(&c);
    return out;
}

// Creates a control without an owner, so the caller's pointer is the only one that deletes it. The
// registry hands out a TComponent; one that is not a TControl is deleted here and the result is
// null.
std::unique_ptr<TControl> Create(const TRegisteredClass& c)
{
    std::unique_ptr<TComponent> made(c.Create(nullptr));
    auto* control = dynamic_cast<TControl*>(made.get());
    if (!control)
        return nullptr;
    // Ownership passes from the TComponent pointer to the TControl pointer. It is given up only
    // after the cast has succeeded, since both lead to the same object.
    made.release();
    control->Loaded();
    return std::unique_ptr<TControl>(control);
}

} // namespace

// --- Every registered value control ----------------------------------------------------------

TEST(UserProperty, EveryValueControlHasOneWithAChangeSignal)
{
    const auto controls = ValueControls();
    // Stops the test when the registry is empty or far too short, where the loop would pass
    // without having looked at much.
    ASSERT_GE(controls.size(), 30u) << "the plain and the data-aware controls";
    for (const TRegisteredClass* c : controls) {
        SCOPED_TRACE(c->Name.toStdString());
        // The USER property is the one QDataWidgetMapper takes when a mapping names none, so
        // without it a control could not be bound by addMapping(control, column).
        const QMetaProperty user = c->MetaObject->userProperty();
        ASSERT_TRUE(user.isValid());
        EXPECT_STREQ(user.name(), GroupOf(c->MetaObject) == TGroup::Binary ? "Checked" : "Value");
        EXPECT_TRUE(user.hasNotifySignal());
        EXPECT_TRUE(user.isWritable());
        // Binary controls can also be bound by their whole status word, which therefore needs a
        // change signal of its own.
        if (GroupOf(c->MetaObject) == TGroup::Binary) {
            const int status = c->MetaObject->indexOfProperty("StatusInt");
            ASSERT_GE(status, 0);
            EXPECT_TRUE(c->MetaObject->property(status).hasNotifySignal());
        }
    }
}

// A mapper over a plain item model: reading a row sets the control, and what code sets on the
// control goes back to the model on submit. Covers every registered class, data-aware ones too.
TEST(UserProperty, MapperDrivesAndWritesEveryValueControl)
{
    for (const TRegisteredClass* c : ValueControls()) {
        SCOPED_TRACE(c->Name.toStdString());
        const bool binary = GroupOf(c->MetaObject) == TGroup::Binary;
        std::unique_ptr<TControl> control = Create(*c);
        ASSERT_TRUE(control);
        QStandardItemModel model(2, 1);
        model.setData(model.index(0, 0), binary ? QVariant(true) : QVariant(30.0));
        model.setData(model.index(1, 0), binary ? QVariant(false) : QVariant(70.0));
        QDataWidgetMapper mapper;
        // Nothing is written until submit() is called, so the write at the end can only come from
        // that call.
        mapper.setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
        mapper.setModel(&model);
        mapper.addMapping(control.get(), 0);
        const QByteArray name = c->MetaObject->userProperty().name();
        // Set up before the first row is loaded, so both row changes are counted.
        QSignalSpy changed(control.get(), c->MetaObject->userProperty().notifySignal());

        mapper.toFirst();
        // The model holds a double and the property a float. 30, 70 and 55 are exact in both, so
        // plain equality works.
        EXPECT_EQ(control->property(name), binary ? QVariant(true) : QVariant(30.0f));
        mapper.toNext();
        EXPECT_EQ(control->property(name), binary ? QVariant(false) : QVariant(70.0f));
        // One signal per row. This also needs a new control to start with a value other than the
        // first row's, or that load would change nothing.
        EXPECT_EQ(changed.count(), 2);

        // The mapper still stands on the second row, so that is where the submit writes. A stored
        // true reads as 1.0.
        control->setProperty(name, binary ? QVariant(true) : QVariant(55.0f));
        mapper.submit();
        EXPECT_EQ(model.data(model.index(1, 0)).toDouble(), binary ? 1.0 : 55.0);
    }
}

// --- Signals: every change against the user's changes ------------------------------------------

class UserSignals : public ::testing::Test {
protected:
    // The window must be exposed first, because the tests send their mouse and key events to its
    // window handle.
    void SetUp() override
    {
        form.SetBounds(0, 0, 300, 260);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    template <typename T>
    T* Make(int left)
    {
        auto* c = new T(&form);
        c->SetParent(&form);
        c->SetLeft(left);
        c->SetTop(10);
        c->Loaded();
        c->Repaint();
        return c;
    }
    // X and Y are the control's own coordinates. The events go to the window, as real ones do, so
    // the point is mapped to the form.
    void Click(TControl* c, int x, int y)
    {
        const QPoint p = c->mapTo(&form, QPoint(x, y));
        QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, p);
    }
    TWinControl form;
};

TEST_F(UserSignals, SliderReportsEveryChangeAndMarksTheUsersOwn)
{
    auto* slider = Make<TQuVSlider>(10);
    QSignalSpy changed(slider, &TQuAnalogCControl::valueChanged);
    QSignalSpy edited(slider, &TQuAnalogCControl::valueEdited);

    slider->SetValue(40);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toFloat(), 40.0f);
    EXPECT_EQ(edited.count(), 0) << "a change by code is no edit";

    // Keys are sent to the window, which passes them to the control with the focus.
    slider->SetFocus();
    QTest::keyClick(form.windowHandle(), Qt::Key_Up);
    ASSERT_EQ(edited.count(), 1);
    // One step is 0.1, so Up leads from 40 to 40.1, which a float cannot hold exactly; hence the
    // comparison with tolerance.
    EXPECT_FLOAT_EQ(edited.at(0).at(0).toFloat(), 40.1f);
    // A user's change raises both signals: the second valueChanged belongs to the same key press
    // as the first valueEdited.
    EXPECT_EQ(changed.count(), 2);

    QTest::keyClick(form.windowHandle(), Qt::Key_Home);
    QTest::keyClick(form.windowHandle(), Qt::Key_Down); // at the end already: no change
    // Up and Home make two edits; Down at the lower end adds none.
    EXPECT_EQ(edited.count(), 2);
    EXPECT_EQ(slider->Value(), 0.0f);
}

TEST_F(UserSignals, ValueThatKeepsTheDigitStillReachesBindings)
{
    auto* slider = Make<TQuVSlider>(10);
    slider->SetValue(40);
    QSignalSpy changed(slider, &TQuAnalogCControl::valueChanged);
    slider->SetValue(40.01f); // the same digit at 0.1 per digit
    // 40.01 at 0.1 per digit is 400.1, which rounds to the 400 already there. A signal tied to the
    // digit alone would miss this change.
    EXPECT_EQ(slider->Digit(), 400);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toFloat(), 40.01f);
}

TEST_F(UserSignals, SwitchPressIsAnEditAPartnerFollowingIsNot)
{
    auto* first = Make<TQuRockerSwitch>(10);
    auto* partner = Make<TQuRockerSwitch>(60);
    // The same group index makes the two switches share one status word, in which the partner is
    // given bit 1.
    first->SetGroupIndex(1);
    partner->SetGroupIndex(1);
    partner->SetStatusBit(1);
    QSignalSpy firstEdited(first, &TQuBinGControl::checkedEdited);
    QSignalSpy partnerEdited(partner, &TQuBinGControl::checkedEdited);
    QSignalSpy partnerWord(partner, &TQuBinGControl::statusIntChanged);
    QSignalSpy firstChecked(first, &TQuBinGControl::checkedChanged);

    first->SetChecked(true);
    EXPECT_EQ(firstChecked.count(), 1);
    EXPECT_EQ(firstEdited.count(), 0);
    // Switching on the first one sets bit 0, so the partner reports the word 1 although its own
    // bit has not moved.
    ASSERT_EQ(partnerWord.count(), 1);
    EXPECT_EQ(partnerWord.at(0).at(0).toInt(), 1);

    Click(first, 16, 70); // the lower half of an upright switch that is on
    EXPECT_FALSE(first->Checked());
    ASSERT_EQ(firstEdited.count(), 1);
    EXPECT_FALSE(firstEdited.at(0).at(0).toBool());
    // The click clears bit 0 again and the word goes back to 0, which is the partner's second
    // report.
    EXPECT_EQ(partnerWord.count(), 2) << "the partner follows the word";
    EXPECT_EQ(partnerEdited.count(), 0) << "but did not edit anything";
}

// --- A real table: SQLite file, QSqlTableModel, mapper --------------------------------------

class MapperOnTable : public UserSignals {
protected:
    void SetUp() override
    {
        // The form comes first, because the controls made below are placed on it.
        UserSignals::SetUp();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("panel.db"));
        {
            // This connection lives in a block of its own: removeDatabase needs every QSqlDatabase
            // and QSqlQuery that uses the connection to be gone, or Qt warns that it is still in
            // use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE panel (id INTEGER PRIMARY KEY, level REAL, setpoint REAL, pump BOOLEAN)")));
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO panel VALUES (1, 25.5, 40, 0), (2, 80, 12.5, 1)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("setup"));
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mapper"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        model = std::make_unique<QSqlTableModel>(nullptr, db);
        model->setTable(QStringLiteral("panel"));
        // Changes wait in the model until submitAll(). The mapper's submit brings a control's
        // value as far as the model, and the tests then call submitAll() to reach the file.
        model->setEditStrategy(QSqlTableModel::OnManualSubmit);
        ASSERT_TRUE(model->select());

        meter = Make<TQuVMeter>(10);
        slider = Make<TQuVSlider>(120);
        pump = Make<TQuRockerSwitch>(200);
        mapper.setModel(model.get());
        mapper.setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
        // Columns are looked up by name, which works once setTable has read the table's fields, so
        // the mapping does not depend on their order.
        mapper.addMapping(meter, model->fieldIndex(QStringLiteral("level")));
        mapper.addMapping(slider, model->fieldIndex(QStringLiteral("setpoint")));
        mapper.addMapping(pump, model->fieldIndex(QStringLiteral("pump")));
        // The user's changes go to the table at once.
        QObject::connect(slider, &TQuAnalogCControl::valueEdited, &mapper, &QDataWidgetMapper::submit);
        // Connected to the edited signal and not to the changed one: loading a row changes the
        // controls as well and would otherwise submit at once.
        QObject::connect(pump, &TQuBinGControl::checkedEdited, &mapper, &QDataWidgetMapper::submit);
    }
    // The order matters: first the mapper lets go of the controls, then the model goes, which
    // holds a copy of the connection, and only then is the connection closed and removed. Leaving
    // the model to the member destructors would be too late.
    void TearDown() override
    {
        mapper.clearMapping();
        model.reset();
        db.close();
        // The member is itself a handle on the connection, so it is replaced by an empty one
        // before the connection is removed.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("mapper"));
    }

    // What another connection finds in the file.
    QVariant Stored(int id, const char* column)
    {
        // Declared outside the block, so the value outlives the connection it was read through.
        QVariant out;
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
            other.setDatabaseName(path);
            EXPECT_TRUE(other.open());
            QSqlQuery q(other);
            // A placeholder can stand for a value but not for a column name, so the column goes
            // into the text and the id is bound.
            q.prepare(QStringLiteral("SELECT %1 FROM panel WHERE id = ?").arg(QLatin1String(column)));
            q.addBindValue(id);
            // A new result stands before its first record, so next() must succeed before a value
            // can be read.
            EXPECT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
            out = q.value(0);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("reader"));
        return out;
    }

    // Members are destroyed in reverse order, so the directory, declared first, is deleted after
    // everything that used the file in it.
    QTemporaryDir dir;
    QString path;
    QSqlDatabase db;
    std::unique_ptr<QSqlTableModel> model;
    QDataWidgetMapper mapper;
    // The three controls belong to the form, which is a member of the base class and so outlives
    // the mapper.
    TQuVMeter* meter = nullptr;
    TQuVSlider* slider = nullptr;
    TQuRockerSwitch* pump = nullptr;
};

TEST_F(MapperOnTable, RowsDriveTheInstruments)
{
    mapper.toFirst();
    EXPECT_EQ(meter->Value(), 25.5f);
    EXPECT_EQ(slider->Value(), 40.0f);
    EXPECT_FALSE(pump->Checked());
    mapper.toNext();
    EXPECT_EQ(meter->Value(), 80.0f);
    EXPECT_EQ(slider->Value(), 12.5f);
    EXPECT_TRUE(pump->Checked());
    // Loading rows raises the changed signals but no edited ones, so no submit was triggered on
    // the way.
    EXPECT_EQ(Stored(2, "setpoint").toDouble(), 12.5) << "reading wrote nothing back";
}

TEST_F(MapperOnTable, UsersChangesReachTheFile)
{
    mapper.toFirst();
    slider->SetFocus();
    // Ten steps of 0.1 lead from 40 to 41. The edit submits by itself through the connection made
    // in SetUp.
    QTest::keyClick(form.windowHandle(), Qt::Key_PageUp); // ten steps of 0.1
    EXPECT_EQ(slider->Value(), 41.0f);
    Click(pump, 16, 10); // the upper half of an upright switch that is off
    EXPECT_TRUE(pump->Checked());
    // The slider's and the switch's changes are both waiting in the model and go to the file
    // together here.
    ASSERT_TRUE(model->submitAll()) << model->lastError().text().toStdString();

    EXPECT_DOUBLE_EQ(Stored(1, "setpoint").toDouble(), 41.0);
    EXPECT_EQ(Stored(1, "pump").toInt(), 1);
    EXPECT_EQ(Stored(2, "pump").toInt(), 1) << "the other row is untouched";
}

TEST_F(MapperOnTable, CodeSetValuesAreWrittenOnSubmit)
{
    mapper.toFirst();
    meter->SetValue(66.5f);
    // A value set by code raises no edited signal, so the submit has to be asked for.
    mapper.submit();
    ASSERT_TRUE(model->submitAll()) << model->lastError().text().toStdString();
    EXPECT_DOUBLE_EQ(Stored(1, "level").toDouble(), 66.5);
    // Leaving the row and coming back loads the meter again, so the last check sees the model's
    // value and not what the control still held.
    mapper.toNext();
    mapper.toFirst();
    EXPECT_EQ(meter->Value(), 66.5f) << "and read back from the model";
}

// Without any wiring: Qt's own mapper commits a focused input when the focus leaves it.
TEST_F(MapperOnTable, AutoSubmitCommitsWhenTheFocusLeaves)
{
    // Cuts the slider's edited signal off from the mapper, so losing the focus is the only way
    // left for the value to be written.
    QObject::disconnect(slider, nullptr, &mapper, nullptr);
    mapper.setSubmitPolicy(QDataWidgetMapper::AutoSubmit);
    // With this strategy a change to a field goes to the database at once, so no submitAll() is
    // needed. Setting a strategy drops waiting changes, which is harmless before the first row is
    // loaded.
    model->setEditStrategy(QSqlTableModel::OnFieldChange);
    mapper.toFirst();
    // Focus moves between widgets take effect in the active window, and this test depends on the
    // slider losing the focus.
    QApplication::setActiveWindow(&form);
    slider->SetFocus();
    QTest::keyClick(form.windowHandle(), Qt::Key_Up);
    // This slider is not mapped; it is there only to take the focus.
    auto* other = Make<TQuVSlider>(250);
    other->SetFocus();
    QApplication::processEvents();
    // The float nearest to 40.1 is about 0.0000015 below it when stored as a double, well within
    // the tolerance.
    EXPECT_NEAR(Stored(1, "setpoint").toDouble(), 40.1, 1e-4);
}

// The whole demonstration driven through real input: the form file with its table on a sample
// database in a temporary folder, clicks on the navigator and on the switches.
#include "demo/SampleData.h"
#include "demo/Unit1.h"

#include "platform/data/Table.h"
#include "platform/forms/ClassRegistry.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DBNavigator.h"
#include "platform/forms/FormReader.h"
#include "platform/forms/FormWriter.h"
#include "platform/forms/PageControl.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>
#include <QWheelEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace qu {
namespace {

class Demo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        demo::EnsureSampleDatabase(dir_.filePath(QStringLiteral("TestDB.db")), QStringLiteral("TestDB"));
        const QString folder = dir_.path();
        form_ = std::make_unique<TForm1>(nullptr, [folder](TForm1* f) {
            dynamic_cast<TTable*>(f->FindComponent(QStringLiteral("Table1")))->SetDatabaseName(folder);
        });
        table_ = dynamic_cast<TTable*>(form_->FindComponent(QStringLiteral("Table1")));
        navigator_ = dynamic_cast<TDBNavigator*>(form_->FindComponent(QStringLiteral("DBNavigator1")));
        grid_ = dynamic_cast<TDBGrid*>(form_->FindComponent(QStringLiteral("DBGrid1")));
        ASSERT_TRUE(table_ && navigator_ && grid_);
        form_->Show();
        QApplication::processEvents();
        form_->grab(); // every control painted once, so their geometry is known
    }

    QObject* Control(const char* name) const { return dynamic_cast<QObject*>(form_->FindComponent(QString::fromLatin1(name))); }
    QWidget* Widget(const char* name) const { return dynamic_cast<QWidget*>(form_->FindComponent(QString::fromLatin1(name))); }

    // Every data-aware control bound to field.
    std::vector<QObject*> BoundTo(const QString& field) const
    {
        std::vector<QObject*> found;
        for (TComponent* c : form_->ComponentList())
            if (auto* o = dynamic_cast<QObject*>(c); o && o->property("DataField").toString() == field)
                found.push_back(o);
        return found;
    }

    void Click(TDBNavigator::TNavigateBtn button)
    {
        QTest::mouseClick(navigator_->Button(button), Qt::LeftButton);
        QApplication::processEvents();
    }

    void MoveToRecord(int recNo)
    {
        Click(TDBNavigator::nbFirst);
        for (int i = 1; i < recNo; ++i)
            Click(TDBNavigator::nbNext);
        ASSERT_EQ(table_->RecNo(), recNo);
    }

    // The switch's position after a click on the half at fraction (0..1) of its long side.
    static void ClickAt(QWidget* w, double fx, double fy)
    {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(int(w->width() * fx), int(w->height() * fy)));
        QApplication::processEvents();
    }

    QVariant StoredValue(const QString& field, int row) const
    {
        QVariant value;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(dir_.filePath(QStringLiteral("TestDB.db")));
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT \"%1\" FROM TestDB ORDER BY rowid LIMIT 1 OFFSET %2").arg(field).arg(row - 1));
            if (q.next())
                value = q.value(0);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        return value;
    }

    QTemporaryDir dir_;
    std::unique_ptr<TForm1> form_;
    TTable* table_ = nullptr;
    TDBNavigator* navigator_ = nullptr;
    TDBGrid* grid_ = nullptr;
};

TEST_F(Demo, TheFirstRecordFillsEveryControl)
{
    ASSERT_TRUE(table_->Active());
    const auto floats = BoundTo(QStringLiteral("Float"));
    EXPECT_GE(floats.size(), 4u);
    for (QObject* o : floats)
        EXPECT_FLOAT_EQ(o->property("Value").toFloat(), 42.5f) << o->objectName().toStdString() << ClassNameOf(o->metaObject()).toStdString();
    for (QObject* o : BoundTo(QStringLiteral("Boolean")))
        EXPECT_TRUE(o->property("Checked").toBool()) << ClassNameOf(o->metaObject()).toStdString();
    // Integer 10971 shows as sixteen switch positions.
    for (int bit = 0; bit < 16; ++bit) {
        QObject* s = bit == 0 ? Control("QuDBToggleSwitch2") : Control(QStringLiteral("QuToggleSwitch%1").arg(bit).toLatin1().constData());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->property("Checked").toBool(), bool((10971 >> bit) & 1)) << bit;
    }
    EXPECT_EQ(grid_->Model()->index(grid_->CurrentRow(), 0).data().toString(), QStringLiteral("10971"));
}

TEST_F(Demo, NextMovesEveryControlAndFloat150OverflowsTheIndicatorsOnly)
{
    Click(TDBNavigator::nbNext);
    ASSERT_EQ(table_->RecNo(), 2);
    for (QObject* o : BoundTo(QStringLiteral("Float"))) {
        const bool input = o->property("DataReadOnly").toBool() == false;
        // The inputs stop at the end of their range; the indicators take the value as it is.
        EXPECT_FLOAT_EQ(o->property("Value").toFloat(), input ? 100.0f : 150.0f) << ClassNameOf(o->metaObject()).toStdString();
    }
    EXPECT_EQ(table_->State(), dsBrowse) << "showing a record writes nothing back";
    // Integer 3: bits 0 and 1.
    EXPECT_TRUE(Control("QuDBToggleSwitch2")->property("Checked").toBool());
    EXPECT_TRUE(Control("QuToggleSwitch1")->property("Checked").toBool());
    EXPECT_FALSE(Control("QuToggleSwitch2")->property("Checked").toBool());
    EXPECT_EQ(grid_->Model()->index(grid_->CurrentRow(), 1).data().toString(), QStringLiteral("150"));
}

TEST_F(Demo, AClickOnTheBit2SwitchWrites7)
{
    Click(TDBNavigator::nbNext); // Integer 3
    QWidget* bit2 = Widget("QuToggleSwitch2");
    ASSERT_FALSE(bit2->property("Checked").toBool());
    ClickAt(bit2, 0.25, 0.5);
    if (!bit2->property("Checked").toBool())
        ClickAt(bit2, 0.75, 0.5);
    ASSERT_TRUE(bit2->property("Checked").toBool());
    EXPECT_EQ(table_->FieldByName(QStringLiteral("Integer"))->AsInteger(), 7);
    Click(TDBNavigator::nbPost);
    EXPECT_EQ(StoredValue(QStringLiteral("Integer"), 2).toInt(), 7);
}

TEST_F(Demo, ANullBooleanShowsEveryBinaryControlOfTheFirstGroupOff)
{
    MoveToRecord(3);
    ASSERT_TRUE(table_->FieldByName(QStringLiteral("Boolean"))->IsNull());
    for (QObject* o : BoundTo(QStringLiteral("Boolean")))
        EXPECT_FALSE(o->property("Checked").toBool()) << ClassNameOf(o->metaObject()).toStdString();
}

TEST_F(Demo, ARockerClickTogglesTheFieldTheGridFollowsAndPostStoresIt)
{
    QWidget* rocker = Widget("QuDBRockerSwitch2");
    ASSERT_TRUE(rocker->property("Checked").toBool());
    ClickAt(rocker, 0.25, 0.5);
    if (rocker->property("Checked").toBool())
        ClickAt(rocker, 0.75, 0.5);
    ASSERT_FALSE(rocker->property("Checked").toBool());
    EXPECT_FALSE(table_->FieldByName(QStringLiteral("Boolean"))->AsBoolean());
    EXPECT_EQ(table_->State(), dsEdit);
    EXPECT_EQ(grid_->Model()->index(grid_->CurrentRow(), 2).data().toString(), QStringLiteral("False"));
    for (QObject* o : BoundTo(QStringLiteral("Boolean")))
        EXPECT_FALSE(o->property("Checked").toBool()) << ClassNameOf(o->metaObject()).toStdString();
    EXPECT_TRUE(navigator_->Button(TDBNavigator::nbPost)->isEnabled());
    Click(TDBNavigator::nbPost);
    EXPECT_EQ(table_->State(), dsBrowse);
    EXPECT_FALSE(navigator_->Button(TDBNavigator::nbPost)->isEnabled());
    EXPECT_FALSE(StoredValue(QStringLiteral("Boolean"), 1).toBool());
}

// What the user set last is stored when the window closes; a change that cannot be stored then
// is not dropped: the user is asked whether to retry, discard it or stay.
class DemoClosing : public Demo {
protected:
    // Answers each question about the pending change with the button captioned as answer(n) says
    // for the n-th question (1 first), and counts them in asked_.
    void AnswerWith(std::function<QString(int)> answer)
    {
        poll_ = std::make_unique<QTimer>(); // the previous answers end here
        QTimer* poll = poll_.get();
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, poll, [this, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box->objectName() != QStringLiteral("PendingChangeQuestion"))
                return;
            const QString caption = answer(++asked_);
            for (QAbstractButton* b : box->buttons())
                if (b->text() == caption)
                    b->click();
        });
        poll->start();
    }
    void AnswerWith(const QString& caption)
    {
        AnswerWith([caption](int) { return caption; });
    }

    // The slider driven to its top (100) by the keyboard, as a user would.
    void SlideToTheTop()
    {
        QWidget* slider = Widget("QuDBVSlider1");
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_End);
        QApplication::processEvents();
        ASSERT_EQ(slider->property("Value").toFloat(), 100.0f);
        ASSERT_EQ(table_->State(), dsEdit);
    }

    // Another program holds the write lock of the file.
    void LockTheFile()
    {
        locker_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        locker_.setDatabaseName(dir_.filePath(QStringLiteral("TestDB.db")));
        ASSERT_TRUE(locker_.open());
        ASSERT_TRUE(QSqlQuery(locker_).exec(QStringLiteral("BEGIN IMMEDIATE")));
    }
    void UnlockTheFile()
    {
        QSqlQuery(locker_).exec(QStringLiteral("ROLLBACK"));
        locker_.close();
        locker_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("locker"));
    }

    void TearDown() override
    {
        if (locker_.isValid())
            UnlockTheFile();
    }

    QSqlDatabase locker_;
    std::unique_ptr<QTimer> poll_;
    int asked_ = 0;
};

TEST_F(DemoClosing, TheLastChangeIsStoredWhenTheWindowCloses)
{
    SlideToTheTop();
    EXPECT_TRUE(form_->close());
    EXPECT_EQ(StoredValue(QStringLiteral("Float"), 1).toDouble(), 100.0);
    EXPECT_EQ(asked_, 0);
}

TEST_F(DemoClosing, ACloseThatCannotStoreTheChangeAsksAndStaysRetriesOrDiscards)
{
    SlideToTheTop();
    LockTheFile();
    AnswerWith(QStringLiteral("Stay"));
    EXPECT_FALSE(form_->close());
    EXPECT_EQ(asked_, 1);
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(table_->State(), dsEdit) << "the change is kept";
    EXPECT_EQ(table_->FieldByName(QStringLiteral("Float"))->AsFloat(), 100.0);

    // Retry while the file is still locked asks again; then the lock goes and the retry stores.
    asked_ = 0;
    AnswerWith([this](int n) {
        if (n == 2)
            UnlockTheFile();
        return QStringLiteral("Retry");
    });
    EXPECT_TRUE(form_->close());
    EXPECT_EQ(asked_, 2);
    EXPECT_EQ(StoredValue(QStringLiteral("Float"), 1).toDouble(), 100.0);
}

TEST_F(DemoClosing, DiscardingTheChangeClosesAndKeepsWhatWasStored)
{
    SlideToTheTop();
    LockTheFile();
    AnswerWith(QStringLiteral("Discard the change"));
    EXPECT_TRUE(form_->close());
    EXPECT_EQ(asked_, 1);
    UnlockTheFile();
    EXPECT_EQ(table_->State(), dsBrowse);
    EXPECT_EQ(StoredValue(QStringLiteral("Float"), 1).toDouble(), 42.5);
}

// Fine wheels and touchpads send parts of a notch: they add up to whole records.
TEST_F(Demo, TheGridAddsUpPartsOfAWheelNotch)
{
    QWidget* viewport = grid_->findChild<QTableView*>()->viewport();
    const QPoint at(viewport->width() / 2, viewport->height() / 2);
    for (int i = 0; i < 3; ++i) {
        QWheelEvent part(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -40), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &part);
    }
    EXPECT_EQ(table_->RecNo(), 2);
}

// Read and written again, the form file gives the same text. The table stays closed so that the
// first record's values do not replace the design values; its one changed line is put back.
TEST(DemoForm, RoundTripsToTheSameText)
{
    QFile file(QStringLiteral(":/demo/Unit1.dfm"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    TForm1 form(nullptr, [](TForm1* f) { dynamic_cast<TTable*>(f->FindComponent(QStringLiteral("Table1")))->SetActive(false); });
    QString written = WriteComponent(&form);
    const QString tableLine = QStringLiteral("    AutoRefresh = True\n");
    ASSERT_TRUE(written.contains(tableLine));
    written.replace(tableLine, tableLine + QStringLiteral("    Active = True\n"));
    if (qEnvironmentVariableIsSet("QU_DUMP_FORM")) {
        QFile out(qEnvironmentVariable("QU_DUMP_FORM"));
        if (out.open(QIODevice::WriteOnly))
            out.write(written.toUtf8());
    }
    EXPECT_EQ(written.toStdString(), text.toStdString());
}

TEST_F(Demo, FourPagesInTheFormsOrder)
{
    auto* pages = dynamic_cast<TPageControl*>(form_->FindComponent(QStringLiteral("PageControl1")));
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->PageCount(), 4);
    const QStringList captions{"Binary", "Analog Adj.", "Analog Ind.1", "Analog Ind.2"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pages->Pages(i)->Caption(), captions[i]);
    EXPECT_EQ(pages->ActivePageIndex(), 0);
}

} // namespace
} // namespace qu

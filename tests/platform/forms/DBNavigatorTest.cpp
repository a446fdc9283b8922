/*
 * Drives a navigator bar with simulated mouse clicks and checks its effect on the current record,
 * the dataset state and the stored rows. The fixture binds navigator, data source and table before
 * opening the table, then shows the form so that the buttons are laid out and can take clicks.
 * Delete confirmations are answered through the fixture's answer flag and collected in its
 * questions list. A separate test without a table records the button faces painted at ordinary and
 * huge heights.
 */
#include "platform/forms/DBNavigator.h"

#include "platform/data/Table.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/Form.h"
#include "tests/support/MeterTableForm.h"
#include <QApplication>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <vector>

namespace qu {
namespace {

using Nav = TDBNavigator;

// A navigator over a real SQLite table of three records (Integer = 10 * id).
class DBNavigatorTest : public test::TMeterTableForm {
protected:
    void SetUp() override
    {
        MakeMeterTable(3);
        navigator = new TDBNavigator(&form);
        navigator->SetParent(&form);
        // The width of 240 is what the visible-buttons test expects two buttons to fill.
        navigator->SetBounds(0, 0, 240, 25);
        navigator->SetDataSource(source);
        table->Open();
        form.Show();
        QApplication::processEvents();
    }

    // Goes through a real mouse event, so a disabled button ignores it and the expectations that
    // follow a click also show that the button was enabled.
    void Click(Nav::TNavigateBtn button)
    {
        QToolButton* b = navigator->Button(button);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    }
    // The enabled buttons, as a string of 0 and 1 in button order.
    std::string Enabled() const
    {
        std::string s;
        // The cast relies on the enumerators running from 0 to ButtonCount - 1 without gaps.
        for (int i = 0; i < Nav::ButtonCount; ++i)
            s += navigator->Button(Nav::TNavigateBtn(i))->isEnabled() ? '1' : '0';
        return s;
    }
    TDBNavigator* navigator = nullptr;
};

// Three records cover each case: First and Prior are off on record 1, all four moves are on at
// record 2, and Next and Last are off on record 3. Post and Cancel stay 0 because nothing is being
// edited.
TEST_F(DBNavigatorTest, ButtonsMoveThroughTheRecordsAndAreEnabledByPosition)
{
    //                     FPNLIDEPCR
    EXPECT_EQ(Enabled(), "0011111001") << "at the first record";
    Click(Nav::nbNext);
    EXPECT_EQ(Id(), 2);
    EXPECT_EQ(Enabled(), "1111111001");
    Click(Nav::nbLast);
    EXPECT_EQ(Id(), 3);
    EXPECT_EQ(Enabled(), "1100111001") << "at the last record";
    Click(Nav::nbPrior);
    EXPECT_EQ(Id(), 2);
    Click(Nav::nbFirst);
    EXPECT_EQ(Id(), 1);
}

TEST_F(DBNavigatorTest, EditPostAndCancelFollowTheDatasetState)
{
    Click(Nav::nbEdit);
    EXPECT_EQ(table->State(), dsEdit);
    //                     FPNLIDEPCR
    EXPECT_EQ(Enabled(), "0011110111") << "editing: post and cancel, no second edit";
    table->FieldByName(QStringLiteral("Integer"))->SetAsInteger(99);
    Click(Nav::nbPost);
    EXPECT_EQ(table->State(), dsBrowse);
    EXPECT_EQ(StoredInteger(1), 99);
    // First and Prior follow the dataset's Bof, which a post clears as a move does.
    EXPECT_EQ(Enabled().substr(2), "11111001");

    // The edit now starts from the posted 99, so cancelling the 5 must bring back 99 and not the
    // 10 the record began with.
    Click(Nav::nbEdit);
    table->FieldByName(QStringLiteral("Integer"))->SetAsInteger(5);
    EXPECT_EQ(navigator->Button(Nav::nbPost)->isEnabled(), true);
    Click(Nav::nbCancel);
    EXPECT_EQ(table->FieldByName(QStringLiteral("Integer"))->AsInteger(), 99);
    EXPECT_EQ(StoredInteger(1), 99);

    Click(Nav::nbInsert);
    EXPECT_EQ(table->State(), dsInsert);
    table->FieldByName(QStringLiteral("Integer"))->SetAsInteger(40);
    Click(Nav::nbPost);
    EXPECT_EQ(StoredCount(), 4);
}

TEST_F(DBNavigatorTest, DeleteAsksUnlessToldNotTo)
{
    answer = false;
    Click(Nav::nbDelete);
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(StoredCount(), 3);
    answer = true;
    // Removing record 1 leaves record 2 current and two rows stored.
    Click(Nav::nbDelete);
    EXPECT_EQ(StoredCount(), 2);
    EXPECT_EQ(Id(), 2);
    navigator->SetConfirmDelete(false);
    Click(Nav::nbDelete);
    // The count stays at the two questions asked earlier, although this third click did delete a
    // row.
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(StoredCount(), 1);
}

TEST_F(DBNavigatorTest, RefreshShowsWhatAnotherConnectionWrote)
{
    // Written straight to the database, past the table component, so the new 11 has to be read
    // again before the field can show it.
    db.Exec(QStringLiteral("UPDATE meter SET \"Integer\" = 11 WHERE id = 1"));
    Click(Nav::nbRefresh);
    EXPECT_EQ(table->FieldByName(QStringLiteral("Integer"))->AsInteger(), 11);
}

TEST_F(DBNavigatorTest, HintsVisibleButtonsAndAClosedTable)
{
    // Indexed by button value, so the texts must stay in enumerator order.
    const char* hints[] = {"First record", "Prior record", "Next record", "Last record", "Insert record",
                           "Delete record", "Edit record", "Post edit", "Cancel edit", "Refresh data"};
    for (int i = 0; i < Nav::ButtonCount; ++i)
        EXPECT_EQ(navigator->Button(Nav::TNavigateBtn(i))->toolTip(), QString::fromLatin1(hints[i]));
    EXPECT_TRUE(navigator->ShowHint());

    navigator->SetVisibleButtons({Nav::nbPrior, Nav::nbNext});
    EXPECT_FALSE(navigator->Button(Nav::nbFirst)->isVisible());
    EXPECT_TRUE(navigator->Button(Nav::nbNext)->isVisible());
    // Checks only the sum, not how the 240 is divided between the two.
    EXPECT_EQ(navigator->Button(Nav::nbPrior)->width() + navigator->Button(Nav::nbNext)->width(), 240)
        << "the visible buttons share the width";

    table->Close();
    EXPECT_EQ(Enabled(), "0000000000");
    // Called directly because a click on the disabled button would never reach the handler.
    navigator->BtnClick(Nav::nbNext); // nothing to do, no crash
}

// The style Qt draws with, noting the rectangle of every button face it draws.
class TFaceRecorder : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        if (element == PE_PanelButtonTool)
            faces.push_back(option->rect);
        // Passes every element on, so recording does not change what is drawn.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    // Mutable because drawPrimitive is const in QStyle and still has to append here.
    mutable std::vector<QRect> faces;
};

TEST(DBNavigatorFaces, AreDrawnWholeAtOrdinarySizesAndOnlyWhereSeenWhenHuge)
{
    // 16777215 is the most a widget may be high; 100000 is far beyond any screen as well.
    for (const int height : {25, 600, 100000, 16777215}) {
        TForm form;
        form.SetBounds(0, 0, 300, 100);
        auto* navigator = new TDBNavigator(&form);
        navigator->SetParent(&form);
        navigator->SetHeight(height);
        TFaceRecorder style;
        for (int i = 0; i < Nav::ButtonCount; ++i)
            navigator->Button(Nav::TNavigateBtn(i))->setStyle(&style);
        form.Show();
        QApplication::processEvents();
        form.repaint();
        ASSERT_FALSE(style.faces.empty()) << height;
        const QSize button = navigator->Button(Nav::nbFirst)->size();
        for (const QRect& face : style.faces) {
            // At 25 and 600 each face must match the whole button, even though 600 is taller than
            // the form. Beyond that a face may be at most 116 high, however tall the button.
            if (height <= 600)
                EXPECT_EQ(face.size(), button) << height;
            else
                EXPECT_LE(face.height(), 100 + 16) << height << ": the form shows 100 rows";
        }
        form.hide();
        // A widget does not own the style set on it, and the local style is destroyed before the
        // form, so the buttons must let go of it first.
        for (int i = 0; i < Nav::ButtonCount; ++i)
            navigator->Button(Nav::TNavigateBtn(i))->setStyle(nullptr);
    }
}

} // namespace
} // namespace qu

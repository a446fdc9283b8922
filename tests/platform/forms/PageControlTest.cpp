/*
 * Builds a form with two pages, clicks the second tab and follows which page is active and
 * visible, then deletes that page and tries to activate a sheet outside the control. Each step
 * starts from the state the one before it left.
 */
#include "platform/forms/PageControl.h"

#include "platform/forms/Form.h"
#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace qu {
namespace {

TEST(PageControl, PageControlShowsThePageWhoseTabIsClicked)
{
    TForm form;
    auto* pages = new TPageControl(&form);
    pages->SetParent(&form);
    pages->SetBounds(0, 0, 300, 200);
    auto* first = new TTabSheet(&form);
    first->SetParent(pages);
    first->SetCaption(QStringLiteral("First"));
    auto* second = new TTabSheet(&form);
    second->SetParent(pages);
    second->SetCaption(QStringLiteral("Second"));
    form.Show();
    // Lets pending show and layout events run before visibility and tab rectangles are used.
    QApplication::processEvents();
    EXPECT_EQ(pages->ActivePage(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    QTabBar* bar = pages->TabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
    EXPECT_EQ(pages->ActivePage(), second);
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(second->geometry(), QRect(pages->DisplayRect().Left, pages->DisplayRect().Top, pages->DisplayRect().Width(), pages->DisplayRect().Height()));
    delete second; // a page that goes away leaves the control
    EXPECT_EQ(pages->PageCount(), 1);
    EXPECT_EQ(pages->ActivePage(), first);
    // The new sheet has the form as owner but was not given the control as parent, so it is not
    // one of its pages.
    EXPECT_THROW(pages->SetActivePage(new TTabSheet(&form)), EInvalidOperation);
}

} // namespace
} // namespace qu

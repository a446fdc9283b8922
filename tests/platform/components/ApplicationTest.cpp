/*
 * Checks that an exception thrown inside an event handler stops at the application's boundary: it
 * becomes one report and the event loop goes on. The fixture sets a hook on the shared application
 * object that records sender, class and message, and shows a form for a control that throws on
 * demand. The last two tests do without the fixture and read what HandleException writes to
 * stderr. The hook is global state, so it is set back to null after use.
 */
#include "platform/components/Application.h"
#include "platform/components/Controls.h"
#include "platform/rtl/Exceptions.h"
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace qu;

namespace {

struct Report {
    TObject* sender;
    std::string type;
    std::string message;
};

// Collects what reaches the application's exception hook during one test.
class Boundary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hook captures this fixture, so it must be gone before the fixture is; TearDown
        // clears it.
        Application()->OnException = [this](TObject* sender, const std::exception& e) {
            reports.push_back({sender, ExceptionClassName(e).toStdString(), e.what()});
        };
        form.SetBounds(0, 0, 200, 150);
        form.show();
        // Paint events reach a window once it is exposed, and the tests count paints, so they must
        // not start earlier.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    void TearDown() override { Application()->OnException = nullptr; }

    std::vector<Report> reports;
    TWinControl form;
};

// A control whose handlers throw while `failing` is set.
class Faulty : public TCustomControl {
public:
    explicit Faulty(TComponent* owner) : TCustomControl(owner) {}
    bool failing = true;
    int paints = 0;
    int downs = 0;
    int ups = 0;

protected:
    void Paint() override
    {
        // Counted before the throw, so failed attempts show up in the number too.
        ++paints;
        if (failing)
            throw EInvalidOp("paint failed");
    }
    void MouseDown(TMouseButton, TShiftState, int, int) override
    {
        ++downs;
        if (failing)
            throw EZeroDivide("press failed");
    }
    void MouseUp(TMouseButton, TShiftState, int, int) override { ++ups; }
    void DoEnter() override
    {
        // An int carries no what() text, so the boundary has to supply a message of its own.
        if (failing)
            throw 42; // not even a std::exception
    }
    // Overrides Qt's handler directly, bypassing the platform's own entries.
    void keyPressEvent(QKeyEvent*) override
    {
        if (failing)
            throw std::runtime_error("key failed");
    }
};

} // namespace

TEST_F(Boundary, ThrowingPaintIsReportedOnceAndTheProgramGoesOn)
{
    auto* c = new Faulty(&form);
    c->SetParent(&form);
    c->SetBounds(10, 10, 50, 40);
    QApplication::processEvents();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].sender, c);
    EXPECT_EQ(reports[0].type, "EInvalidOp");
    EXPECT_EQ(reports[0].message, "paint failed");

    // Later paint events (here: the form painting around it) do not retry the failed Paint.
    form.Repaint();
    QApplication::processEvents();
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(c->paints, 1);

    c->failing = false;
    // Repainting the control itself does call Paint again, unlike the repaint of the form above:
    // the count goes from 1 to 2.
    c->Repaint();
    EXPECT_EQ(c->paints, 2);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(Boundary, ThrowingMouseHandlerIsReportedOnceAndLaterEventsArrive)
{
    auto* c = new Faulty(&form);
    c->failing = false;
    c->SetParent(&form);
    c->SetBounds(10, 10, 50, 40);
    QApplication::processEvents();
    c->failing = true;
    // The click is sent to the form's window so that it takes Qt's normal route to the child,
    // which needs the point in form coordinates.
    const QPoint inside = c->mapTo(&form, QPoint(5, 5));
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, inside);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].type, "EZeroDivide");
    EXPECT_EQ(c->ups, 1) << "the release still arrives";
    c->failing = false;
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, inside);
    // One press that threw and one that did not make 2; the second adds no report.
    EXPECT_EQ(c->downs, 2);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(Boundary, FocusAndOverriddenQtHandlersAreGuardedToo)
{
    auto* c = new Faulty(&form);
    c->SetParent(&form);
    c->SetBounds(10, 10, 50, 40);
    QApplication::processEvents();
    // The control has been failing since it was made, so its first paint has already left a report
    // that would upset the counts below.
    reports.clear();
    c->SetFocus(); // DoEnter throws an int
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "Unknown exception");
    // The key goes through the window to the focused control, so its arrival also shows that the
    // control kept the focus although DoEnter threw.
    QTest::keyClick(form.windowHandle(), Qt::Key_X);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].message, "key failed");
    EXPECT_EQ(reports[1].sender, c);
}

TEST_F(Boundary, GuardedTimerSlotReportsAndTheLoopGoesOn)
{
    int after = 0;
    // The sender may be null for a slot that belongs to no object. The second timer shows that the
    // loop still delivers work queued beside a throwing slot.
    QTimer::singleShot(0, [] { GuardEventEntry(nullptr, [] { throw EOverflow("tick failed"); }); });
    QTimer::singleShot(0, [&] { ++after; });
    QApplication::processEvents();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, "tick failed");
    EXPECT_EQ(after, 1);
}

TEST(ApplicationReport, WithoutHookTheReportGoesToStderrAsClassAndMessage)
{
    Application()->OnException = nullptr;
    ::testing::internal::CaptureStderr();
    Application()->HandleException(EInvalidOp("Invalid floating point operation"));
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "EInvalidOp: Invalid floating point operation\n");
}

TEST(ApplicationReport, FailingHookStillGetsTheOriginalReported)
{
    // The hook's own failure must not hide the error it was called for, so both messages are
    // expected on stderr.
    Application()->OnException = [](TObject*, const std::exception&) { throw std::runtime_error("hook broke"); };
    ::testing::internal::CaptureStderr();
    Application()->HandleException(EConvertError("bad value"));
    const std::string out = ::testing::internal::GetCapturedStderr();
    // Cleared before the checks, so that a failed check cannot leave the throwing hook to later
    // tests.
    Application()->OnException = nullptr;
    EXPECT_NE(out.find("hook broke"), std::string::npos);
    EXPECT_NE(out.find("EConvertError: bad value"), std::string::npos);
}

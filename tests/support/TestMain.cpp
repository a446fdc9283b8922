#include <QApplication>
#include <gtest/gtest.h>
#ifdef QU_TEST_REPORTS_FAIL
#include "platform/components/Application.h"
#endif

#ifdef QU_TEST_REPORTS_FAIL
namespace {

// An exception caught in a paint, an event or a timer is reported through the application and
// never reaches the test that caused it. While a test runs, such a report fails that test, unless
// the test assigns its own handler because it expects one.
class ApplicationReportsFailTests : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        qu::Application()->OnException = [](qu::TObject*, const std::exception& e) {
            ADD_FAILURE() << "reported through the application: "
                          << qu::ExceptionClassName(e).toStdString() << ": " << e.what();
        };
    }
    void OnTestEnd(const ::testing::TestInfo&) override { qu::Application()->OnException = nullptr; }
};

} // namespace
#endif

// Every test runs inside one application object so widgets, fonts and timers work;
// without a display the offscreen platform is used.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
#ifdef QU_TEST_REPORTS_FAIL
    ::testing::UnitTest::GetInstance()->listeners().Append(new ApplicationReportsFailTests);
#endif
    return RUN_ALL_TESTS();
}

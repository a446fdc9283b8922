/*
 * Reports exceptions that event entries catch, and wraps Qt's event loop. The HandleException
 * overload without an exception argument rethrows the current one to learn its type and passes it
 * to the other overload, which calls OnException or falls back to ShowException. ShowException
 * joins the class name and the message text into one line and swallows its own failures.
 */
#include "platform/components/Application.h"
#include "platform/rtl/Exceptions.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <cstdio>
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace qu {

QString ExceptionClassName(const std::exception& E)
{
    // On a reference to a polymorphic class typeid gives the class actually thrown, not
    // std::exception.
    const std::type_info& type = typeid(E);
    int status = 0;
    // The demangler returns memory from malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    const QString name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : type.name());
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    return colons < 0 ? name : name.mid(colons + 2);
}

namespace {

// Stands for an exception that is not a std::exception.
class EUnknownException : public Exception {
public:
    EUnknownException() : Exception(QStringLiteral("Unknown exception")) {}
};

QString MessageOf(const std::exception& E)
{
    if (const auto* e = dynamic_cast<const Exception*>(&E))
        return e->Message();
    return QString::fromUtf8(E.what());
}

} // namespace

TApplication::TApplication() = default;

void TApplication::HandleException(TObject* Sender) noexcept
{
    try {
        // With no exception being handled this statement ends the program through std::terminate,
        // so the call belongs inside a catch block.
        throw;
    } catch (const std::exception& e) {
        HandleException(e, Sender);
    } catch (...) {
        HandleException(EUnknownException(), Sender);
    }
}

void TApplication::HandleException(const std::exception& E, TObject* Sender) noexcept
{
    // A handler that returns normally ends the matter. If it throws, its own exception is written
    // first and E after it, so neither is lost.
    if (OnException) {
        try {
            OnException(Sender, E);
            return;
        } catch (const std::exception& inner) {
            ShowException(inner); // a failing handler must not take the program down
        } catch (...) {
            ShowException(EUnknownException());
        }
    }
    ShowException(E);
}

void TApplication::ShowException(const std::exception& E) noexcept
{
    try {
        const QByteArray line = (ExceptionClassName(E) + QStringLiteral(": ") + MessageOf(E)).toUtf8();
        std::fprintf(stderr, "%s\n", line.constData());
    } catch (...) {
        // Building the line allocates and may throw, which would end the program in a noexcept
        // method; this fixed text needs no such work.
        std::fputs("exception (report failed)\n", stderr);
    }
    std::fflush(stderr);
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int TApplication::Run()
{
    const int result = QCoreApplication::exec();
    // Forms and other components the application owns go while Qt is still running.
    DestroyComponents();
    return result;
}

void TApplication::Terminate()
{
    QCoreApplication::quit();
}

QString TApplication::ExeName() const
{
    return QCoreApplication::applicationFilePath();
}

TApplication* Application()
{
    // Never destroyed: reports must work until the very end, after Qt's own objects are gone.
    static TApplication* application = new TApplication;
    return application;
}

} // namespace qu

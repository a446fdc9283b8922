#pragma once
#include "platform/components/Classes.h"
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <utility>

namespace qu {

// Receives an exception that reached an event entry. Sender is the object whose event raised it
// (may be null).
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

// The application object. Its main duty here: exceptions never cross into Qt's event loop; every
// event entry of the platform catches them and calls HandleException, which reports and returns.
class TApplication : public QObject, public TComponent {
    Q_OBJECT
public:
    TApplication();

    // Call from inside a catch block: reports the exception being handled (any type).
    void HandleException(TObject* Sender) noexcept;
    // Reports E: through OnException when assigned, otherwise ShowException. Never throws.
    void HandleException(const std::exception& E, TObject* Sender = nullptr) noexcept;
    // Writes the exception's class and message to stderr, one line.
    void ShowException(const std::exception& E) noexcept;

    // Replaces the standard report (the demo shows a message box).
    TExceptionEvent OnException;

    // Runs pending events and returns.
    void ProcessMessages();
    // Runs the event loop until Terminate, then frees the components the application owns (its
    // forms) while Qt still runs; returns the exit code.
    int Run();
    void Terminate();

    // The program file, with its directory.
    QString ExeName() const;
    const QString& Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

protected:
    const QObject* PersistentObject() const override { return this; }

private:
    QString title_;
};

// The one application object of the process (made on first use).
TApplication* Application();

// Runs body as an event entry: an exception it raises goes to Application()->HandleException
// with Sender, and nothing leaves the call. Use it in every Qt slot and event handler.
template <typename Body>
void GuardEventEntry(TObject* Sender, Body&& body) noexcept
{
    try {
        std::forward<Body>(body)();
    } catch (...) {
        Application()->HandleException(Sender);
    }
}

// The class name of an exception for reports ("EInvalidOp"; namespaces left out).
QString ExceptionClassName(const std::exception& E);

} // namespace qu

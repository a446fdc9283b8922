#pragma once
#include <QString>
#include <exception>
#include <string>

namespace qu {

// The platform's exception hierarchy. Messages are kept both as QString (for display)
// and as UTF-8 (for what()).
class Exception : public std::exception {
public:
    explicit Exception(const QString& message) : message_(message), utf8_(message.toStdString()) {}
    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// Conversion or assignment that cannot be done (e.g. assigning a settings object to a foreign class).
class EConvertError : public Exception { public: using Exception::Exception; };
// An object used as a class it is not (e.g. a non-windowed owner where a windowed one is needed).
class EInvalidCast : public Exception { public: using Exception::Exception; };
// A value outside the range a property or an ordinal type allows (an enumeration value that the
// enumeration does not name, a time stamp the date functions cannot handle).
class ERangeError : public Exception { public: using Exception::Exception; };
// Floating-point errors that reach the caller instead of being masked.
class EMathError : public Exception { public: using Exception::Exception; };
class EZeroDivide : public EMathError { public: using EMathError::EMathError; };
class EInvalidOp : public EMathError { public: using EMathError::EMathError; };
class EOverflow : public EMathError { public: using EMathError::EMathError; };

} // namespace qu

#pragma once
// The text form format as a tree: objects with their class, properties and nested objects. The
// parser only checks the syntax; the reader gives the tree its meaning.
#include "platform/rtl/Exceptions.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace qu {

// A form that cannot be read: where (1-based line and column) and, when a property is at fault,
// which one. The message carries all three.
class EFormError : public Exception {
public:
    EFormError(int line, int column, const QString& property, const QString& text);
    int Line() const { return line_; }
    int Column() const { return column_; }
    const QString& Property() const { return property_; }
    // The message without the position.
    const QString& Text() const { return text_; }

private:
    int line_;
    int column_;
    QString property_;
    QString text_;
};

struct TFormPosition {
    int Line = 1;
    int Column = 1;
};

struct TFormProperty;

// One collection item: `item ... end` with its properties.
struct TFormItem {
    TFormPosition Position;
    std::vector<TFormProperty> Properties;
};

struct TFormValue {
    enum TKind : int { vkInteger, vkFloat, vkString, vkIdent, vkSet, vkList, vkBinary, vkCollection };
    TKind Kind = vkInteger;
    TFormPosition Position;
    int64_t Integer = 0;
    double Float = 0;
    QString Text;                    // string or identifier
    QStringList Members;             // set members
    std::vector<TFormValue> Items;   // list values
    QByteArray Data;                 // binary data
    std::vector<TFormItem> Entries;  // collection items
};

struct TFormProperty {
    TFormPosition Position;
    QString Name; // dotted path: "ScaleSettings.Font.Height"
    TFormValue Value;
};

struct TFormObject {
    TFormPosition Position;
    QString Name; // may be empty
    QString ClassName;
    std::vector<TFormProperty> Properties;
    std::vector<TFormObject> Children;
};

// Parses one top-level object; anything but blanks after its `end` is an error. Raises EFormError
// with the position of the offending token. Nesting and sizes are bounded, so no input can
// exhaust the stack.
TFormObject ParseForm(const QString& text);

} // namespace qu

/*
 * Turns form text into a tree of objects, properties and values, or raises an EFormError at the
 * offending spot. TLexer cuts the text into tokens and keeps just the current one; TParser decides
 * from that token which rule applies and calls Next to move on. The rules call each other: an
 * object holds properties and objects, a property holds a value, and a value may hold further
 * values or items with properties. A depth count passed down these calls bounds the recursion. The
 * finished tree no longer needs the source text.
 */
#include "platform/forms/FormParser.h"

#include <cmath>
#include <limits>

namespace qu {

// The text is put in last, in one call with the property when there is one, so a %1 inside it
// stays as it is and is not taken for a placeholder. text_ keeps the bare text beside the full
// message.
EFormError::EFormError(int line, int column, const QString& property, const QString& text)
    : Exception(property.isEmpty()
                    ? QStringLiteral("Line %1, column %2: %3").arg(line).arg(column).arg(text)
                    : QStringLiteral("Line %1, column %2, property %3: %4").arg(line).arg(column).arg(property, text)),
      line_(line), column_(column), property_(property), text_(text)
{
}

namespace {

// Deep enough for any real form, shallow enough for any stack.
constexpr int MaxDepth = 64;

enum TTokenKind { tkEnd, tkIdent, tkInteger, tkFloat, tkString, tkSymbol, tkBinary };

// Kind says which of Text, Integer, Float and Data counts. Position is where the token starts, so
// errors point there after the lexer has read past it.
struct TToken {
    TTokenKind Kind = tkEnd;
    TFormPosition Position;
    QString Text;      // identifier, string, or the symbol
    int64_t Integer = 0;
    double Float = 0;
    QByteArray Data;
};

bool IsIdentStart(QChar c) { return c == QLatin1Char('_') || (c.unicode() < 128 && c.isLetter()); }
bool IsIdentChar(QChar c) { return IsIdentStart(c) || (c.unicode() < 128 && c.isDigit()); }
// Compares with 0 to 9 directly, since QChar::isDigit also accepts digits of other scripts, which
// the arithmetic on character codes below could not handle.
bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
int HexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

class TLexer {
public:
    explicit TLexer(const QString& text) : text_(text) {}

    const TToken& Current() const { return token_; }

    [[noreturn]] void Fail(const TFormPosition& at, const QString& message) const
    {
        throw EFormError(at.Line, at.Column, QString(), message);
    }

    // Replaces the current token. The first character picks the reading method, which leaves pos_
    // just after its token. At the end of the text each further call gives tkEnd again.
    void Next()
    {
        SkipBlanks();
        token_ = TToken();
        token_.Position = Here();
        if (pos_ >= text_.size()) {
            token_.Kind = tkEnd;
            return;
        }
        const QChar c = text_[pos_];
        // A sign belongs to a number only if a digit or $ follows at once: +5 is one token, while
        // the + in 'a' + 'b' becomes a symbol. A minus before anything else is an unexpected
        // character.
        if (IsIdentStart(c))
            ReadIdent();
        else if (IsDigit(c) || c == QLatin1Char('$') ||
                 ((c == QLatin1Char('-') || c == QLatin1Char('+')) && pos_ + 1 < text_.size() &&
                  (IsDigit(text_[pos_ + 1]) || text_[pos_ + 1] == QLatin1Char('$'))))
            ReadNumber();
        else if (c == QLatin1Char('\'') || c == QLatin1Char('#'))
            ReadString();
        else if (c == QLatin1Char('{'))
            ReadBinary();
        else if (QStringLiteral("=:[](),<>+").contains(c)) {
            token_.Kind = tkSymbol;
            token_.Text = QString(c);
            Advance();
        } else
            Fail(token_.Position, QStringLiteral("unexpected character '%1'").arg(Printable(c)));
    }

private:
    static QString Printable(QChar c)
    {
        return c.isPrint() ? QString(c) : QStringLiteral("#%1").arg(c.unicode());
    }

    TFormPosition Here() const { return {line_, column_}; }

    // pos_ moves only through here, so that line_ and column_ stay in step with it. A tab or
    // carriage return counts as one column.
    void Advance()
    {
        if (text_[pos_] == QLatin1Char('\n')) {
            ++line_;
            column_ = 1;
        } else
            ++column_;
        ++pos_;
    }

    void SkipBlanks()
    {
        while (pos_ < text_.size()) {
            const QChar c = text_[pos_];
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                Advance();
            else
                break;
        }
    }

    // A dot is taken only when a name can start after it. A.B is one token; in A.1 the token is A,
    // and the dot then fails in Next as an unexpected character.
    void ReadIdent()
    {
        // Dotted names (ScaleSettings.Font.Height) are one token.
        const qsizetype start = pos_;
        while (pos_ < text_.size()) {
            if (IsIdentChar(text_[pos_]))
                Advance();
            else if (text_[pos_] == QLatin1Char('.') && pos_ + 1 < text_.size() && IsIdentStart(text_[pos_ + 1]))
                Advance();
            else
                break;
        }
        token_.Kind = tkIdent;
        token_.Text = text_.mid(start, pos_ - start);
    }

    // Next has made sure that a digit or $ stands here, after the sign if there is one, so the
    // first reads need no check for the end of the text.
    void ReadNumber()
    {
        const TFormPosition at = Here();
        bool negative = false;
        if (text_[pos_] == QLatin1Char('-') || text_[pos_] == QLatin1Char('+')) {
            negative = text_[pos_] == QLatin1Char('-');
            Advance();
        }
        if (text_[pos_] == QLatin1Char('$')) {
            Advance();
            uint64_t value = 0;
            int digits = 0;
            while (pos_ < text_.size() && HexValue(text_[pos_]) >= 0) {
                // Sixteen digits fill the 64 bits of value, so stopping at the seventeenth keeps
                // the multiplication from overflowing. $1F runs 1, then 1 * 16 + 15 = 31.
                if (++digits > 16)
                    Fail(at, QStringLiteral("number out of range"));
                value = value * 16 + uint64_t(HexValue(text_[pos_]));
                Advance();
            }
            if (digits == 0)
                Fail(at, QStringLiteral("hexadecimal digits expected"));
            // The size is checked before the sign is applied, so neither the cast nor the negation
            // can overflow.
            if (value > uint64_t(std::numeric_limits<int64_t>::max()))
                Fail(at, QStringLiteral("number out of range"));
            token_.Kind = tkInteger;
            token_.Integer = negative ? -int64_t(value) : int64_t(value);
            return;
        }
        const qsizetype start = pos_;
        while (pos_ < text_.size() && IsDigit(text_[pos_]))
            Advance();
        bool isFloat = false;
        if (pos_ + 1 < text_.size() && text_[pos_] == QLatin1Char('.') && IsDigit(text_[pos_ + 1])) {
            isFloat = true;
            Advance();
            while (pos_ < text_.size() && IsDigit(text_[pos_]))
                Advance();
        }
        if (pos_ < text_.size() && (text_[pos_] == QLatin1Char('e') || text_[pos_] == QLatin1Char('E'))) {
            isFloat = true;
            Advance();
            if (pos_ < text_.size() && (text_[pos_] == QLatin1Char('-') || text_[pos_] == QLatin1Char('+')))
                Advance();
            if (pos_ >= text_.size() || !IsDigit(text_[pos_]))
                Fail(at, QStringLiteral("invalid number"));
            while (pos_ < text_.size() && IsDigit(text_[pos_]))
                Advance();
        }
        // Stops 12ab from being read as the number 12 followed by the name ab.
        if (pos_ < text_.size() && IsIdentChar(text_[pos_]))
            Fail(at, QStringLiteral("invalid number"));
        const QString digits = text_.mid(start, pos_ - start);
        bool ok = false;
        if (isFloat) {
            const double value = digits.toDouble(&ok);
            if (!ok || !std::isfinite(value))
                Fail(at, QStringLiteral("number out of range"));
            token_.Kind = tkFloat;
            token_.Float = negative ? -value : value;
        } else {
            const qulonglong value = digits.toULongLong(&ok);
            if (!ok || value > qulonglong(std::numeric_limits<int64_t>::max()))
                Fail(at, QStringLiteral("number out of range"));
            token_.Kind = tkInteger;
            token_.Integer = negative ? -int64_t(value) : int64_t(value);
        }
    }

    // 'quoted' parts ('' is a quote) and #nn characters, glued together.
    void ReadString()
    {
        // Goes on while a quote or # follows directly: 'It''s' gives It's, and 'a'#66'c' gives
        // aBc. A blank ends the token, so 'a' 'b' is two strings.
        QString result;
        while (pos_ < text_.size()) {
            const QChar c = text_[pos_];
            if (c == QLatin1Char('\'')) {
                const TFormPosition at = Here();
                Advance();
                for (;;) {
                    if (pos_ >= text_.size() || text_[pos_] == QLatin1Char('\n') || text_[pos_] == QLatin1Char('\r'))
                        Fail(at, QStringLiteral("unterminated string"));
                    if (text_[pos_] == QLatin1Char('\'')) {
                        Advance();
                        if (pos_ < text_.size() && text_[pos_] == QLatin1Char('\'')) {
                            result += QLatin1Char('\'');
                            Advance();
                            continue;
                        }
                        break;
                    }
                    result += text_[pos_];
                    Advance();
                }
            } else if (c == QLatin1Char('#')) {
                const TFormPosition at = Here();
                Advance();
                int64_t code = 0;
                int digits = 0;
                while (pos_ < text_.size() && IsDigit(text_[pos_])) {
                    code = code * 10 + (text_[pos_].unicode() - '0');
                    // Checked after each digit, so code stays small: #65535 is the largest
                    // accepted, #65536 fails on its value and #000065 on its sixth digit.
                    if (++digits > 5 || code > 0xFFFF)
                        Fail(at, QStringLiteral("character code out of range"));
                    Advance();
                }
                if (digits == 0)
                    Fail(at, QStringLiteral("character code expected after #"));
                result += QChar(char16_t(code));
            } else
                break;
        }
        token_.Kind = tkString;
        token_.Text = result;
    }

    void ReadBinary()
    {
        const TFormPosition at = Here();
        Advance();
        QByteArray data;
        // Holds the first digit of a pair until the second arrives; -1 means none is waiting. {4A
        // 4b} gives the bytes 74 and 75. Blanks are skipped even within a pair, and {} gives no
        // bytes.
        int high = -1;
        for (;;) {
            if (pos_ >= text_.size())
                Fail(at, QStringLiteral("binary data without closing }"));
            const QChar c = text_[pos_];
            if (c == QLatin1Char('}')) {
                Advance();
                break;
            }
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                Advance();
                continue;
            }
            const int v = HexValue(c);
            if (v < 0)
                Fail(Here(), QStringLiteral("hexadecimal digit expected in binary data"));
            if (high < 0)
                high = v;
            else {
                data.append(char(high * 16 + v));
                high = -1;
            }
            Advance();
        }
        if (high >= 0)
            Fail(at, QStringLiteral("odd number of digits in binary data"));
        token_.Kind = tkBinary;
        token_.Data = data;
    }

    // A reference, not a copy: the text must outlive the lexer.
    const QString& text_;
    qsizetype pos_ = 0;
    int line_ = 1;
    int column_ = 1;
    TToken token_;
};

// Recursive descent with one token of lookahead. A Parse method expects the first token of its
// rule to be current, and on return the token after the rule is current.
class TParser {
public:
    explicit TParser(const QString& text) : lexer_(text) { lexer_.Next(); }

    TFormObject ParseTop()
    {
        TFormObject root = ParseObject(0);
        if (Tok().Kind != tkEnd)
            Fail(QStringLiteral("end of file expected after the last end"));
        return root;
    }

private:
    // Refers to the lexer's single token, which Next overwrites; whatever is needed later has to
    // be copied first, as ExpectName does.
    const TToken& Tok() const { return lexer_.Current(); }
    [[noreturn]] void Fail(const QString& message) const { lexer_.Fail(Tok().Position, message); }

    // The kind is compared too, so the quoted string 'end' is not taken for the keyword.
    static bool IsKeyword(const TToken& t, const char* word)
    {
        return t.Kind == tkIdent && t.Text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool IsSymbol(char s) const { return Tok().Kind == tkSymbol && Tok().Text == QLatin1Char(s); }
    void Expect(char s)
    {
        if (!IsSymbol(s))
            Fail(QStringLiteral("'%1' expected").arg(QLatin1Char(s)));
        lexer_.Next();
    }
    QString ExpectName(const QString& what)
    {
        if (Tok().Kind != tkIdent || Tok().Text.contains(QLatin1Char('.')))
            Fail(QStringLiteral("%1 expected").arg(what));
        QString name = Tok().Text;
        lexer_.Next();
        return name;
    }
    // Depth 64 still passes. Objects can thus nest 65 deep, counted from 0, but a property in the
    // innermost would put its value at depth 65 and fail.
    void Enter(int depth) const
    {
        if (depth > MaxDepth)
            Fail(QStringLiteral("nesting too deep"));
    }

    TFormObject ParseObject(int depth)
    {
        Enter(depth);
        if (!IsKeyword(Tok(), "object") && !IsKeyword(Tok(), "inherited") && !IsKeyword(Tok(), "inline"))
            Fail(QStringLiteral("'object' expected"));
        TFormObject object;
        object.Position = Tok().Position;
        lexer_.Next();
        // A lone word is the class and the object stays unnamed; only a colon after it makes it
        // the name.
        const QString first = ExpectName(QStringLiteral("object name or class"));
        if (IsSymbol(':')) {
            lexer_.Next();
            object.Name = first;
            object.ClassName = ExpectName(QStringLiteral("class name"));
        } else
            object.ClassName = first;
        for (;;) {
            if (Tok().Kind == tkEnd)
                Fail(QStringLiteral("'end' expected for object %1").arg(object.Name.isEmpty() ? object.ClassName : object.Name));
            // The keywords are tested before anything is taken as a property, so end, object,
            // inherited and inline cannot serve as property names.
            if (IsKeyword(Tok(), "end")) {
                lexer_.Next();
                return object;
            }
            // Children and properties may be mixed in the text, but they go into separate lists,
            // each keeping its own order.
            if (IsKeyword(Tok(), "object") || IsKeyword(Tok(), "inherited") || IsKeyword(Tok(), "inline"))
                object.Children.push_back(ParseObject(depth + 1));
            else
                object.Properties.push_back(ParseProperty(depth));
        }
    }

    TFormProperty ParseProperty(int depth)
    {
        if (Tok().Kind != tkIdent)
            Fail(QStringLiteral("property name expected"));
        TFormProperty property;
        property.Position = Tok().Position;
        property.Name = Tok().Text;
        lexer_.Next();
        Expect('=');
        property.Value = ParseValue(depth + 1);
        return property;
    }

    // Symbols leave the switch, and the opening bracket then decides: [ for a set, ( for a list, <
    // for a collection. Other symbols reach the Fail at the end.
    TFormValue ParseValue(int depth)
    {
        Enter(depth);
        TFormValue value;
        value.Position = Tok().Position;
        switch (Tok().Kind) {
        case tkInteger:
            value.Kind = TFormValue::vkInteger;
            value.Integer = Tok().Integer;
            lexer_.Next();
            return value;
        case tkFloat:
            value.Kind = TFormValue::vkFloat;
            value.Float = Tok().Float;
            lexer_.Next();
            return value;
        case tkString:
            value.Kind = TFormValue::vkString;
            value.Text = Tok().Text;
            lexer_.Next();
            // 'long' + 'string' across lines
            while (IsSymbol('+')) {
                lexer_.Next();
                if (Tok().Kind != tkString)
                    Fail(QStringLiteral("string expected after +"));
                value.Text += Tok().Text;
                lexer_.Next();
            }
            return value;
        case tkIdent:
            value.Kind = TFormValue::vkIdent;
            value.Text = Tok().Text;
            lexer_.Next();
            return value;
        case tkBinary:
            value.Kind = TFormValue::vkBinary;
            value.Data = Tok().Data;
            lexer_.Next();
            return value;
        case tkSymbol:
            break;
        case tkEnd:
            Fail(QStringLiteral("value expected"));
        }
        if (IsSymbol('[')) {
            value.Kind = TFormValue::vkSet;
            lexer_.Next();
            // [] skips the loop. A comma must be followed by a name, so [a,] fails. Both ways out
            // leave ] current for the Next below.
            if (!IsSymbol(']')) {
                for (;;) {
                    value.Members << ExpectName(QStringLiteral("set member"));
                    if (IsSymbol(']'))
                        break;
                    Expect(',');
                }
            }
            lexer_.Next();
            return value;
        }
        if (IsSymbol('(')) {
            value.Kind = TFormValue::vkList;
            lexer_.Next();
            // Items stand side by side without commas: ('a' 'b') has two, while ('a' + 'b') has
            // one, since the string case takes the +.
            while (!IsSymbol(')')) {
                if (Tok().Kind == tkEnd)
                    Fail(QStringLiteral("')' expected"));
                value.Items.push_back(ParseValue(depth + 1));
            }
            lexer_.Next();
            return value;
        }
        if (IsSymbol('<')) {
            value.Kind = TFormValue::vkCollection;
            lexer_.Next();
            // An item costs two levels of depth: for a collection at depth 1, the item's
            // properties are parsed at 2 and their values at 3.
            while (!IsSymbol('>')) {
                if (!IsKeyword(Tok(), "item"))
                    Fail(QStringLiteral("'item' or '>' expected"));
                TFormItem item;
                item.Position = Tok().Position;
                lexer_.Next();
                while (!IsKeyword(Tok(), "end")) {
                    if (Tok().Kind == tkEnd)
                        Fail(QStringLiteral("'end' expected for collection item"));
                    item.Properties.push_back(ParseProperty(depth + 1));
                }
                lexer_.Next();
                value.Entries.push_back(std::move(item));
            }
            lexer_.Next();
            return value;
        }
        Fail(QStringLiteral("value expected"));
    }

    TLexer lexer_;
};

} // namespace

// The parser lives only for this call and text outlasts it, which the lexer's reference relies on.
TFormObject ParseForm(const QString& text)
{
    return TParser(text).ParseTop();
}

} // namespace qu

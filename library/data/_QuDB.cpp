/*
 * Moves values between a database field and a control property in both directions. On the way in,
 * a data change runs DataChange and ReadField, which turns the field into an integer, float or
 * Boolean, keeps it in value_ and fires OnDataRead, where the owning control lets the binding's
 * Show set the property. On the way out, the control's change signal runs ControlChanged, then
 * SetValue, which opens the edit and lets WriteField assign the field. The marks reading_ and
 * writing_ keep one direction from setting off the other, and writeBlocked_ holds writes back
 * after a refusal.
 */
#include "library/data/_QuDB.h"
#include "library/framework/_GClass.h"
#include "platform/components/Messages.h"
#include "platform/rtl/Numbers.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace qu {

namespace {

// The integer form of a float: truncated toward zero. Values beyond the integer range take the
// nearest end and NaN takes 0, so that reading a huge or undefined value never fails on a form
// that only binary controls use.
int TruncatedInteger(float V)
{
    // NaN compares false with both limits below and would reach Trunc, so it is sorted out first.
    if (std::isnan(V))
        return 0;
    // The largest int, 2147483647, has no float form: the floats around it are 2147483520, which
    // fits, and 2147483648, which does not. The lowest int is an exact float, so the lower test
    // starts one float further out.
    if (V >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (V <= -2147483904.0f)
        return std::numeric_limits<int>::min();
    return Trunc(V);
}

// The decimal a float shows, as the nearest double: at `decimals` places when that is the same
// value within two steps of the float's precision (a slider at 29.3 stores 29.3, not
// 29.299999237060547, and a value computed a step of precision off still stores its decimal),
// otherwise the shortest decimal that reads back as the float.
double ShownDecimal(float V, int decimals)
{
    char text[128];
    double d = V;
    if (decimals >= 0 && std::isfinite(V) && std::fabs(V) < 1e15f) {
        const auto written = std::to_chars(text, text + sizeof text, static_cast<double>(V), std::chars_format::fixed, decimals);
        double rounded = 0;
        // Near 29.3 two float steps are about 0.0000038. At one place the text 29.3 is well within
        // that and is taken; at zero places 29 is 0.3 off, so the shortest form below is used
        // instead.
        if (written.ec == std::errc() && std::from_chars(text, written.ptr, rounded).ec == std::errc()
            && std::fabs(rounded - V) <= 2.0 * (std::nextafter(std::fabs(V), INFINITY) - std::fabs(V)))
            return rounded;
    }
    // V must go in as a float here: the shortest text of the same number as a double would be
    // 29.299999237060547, not 29.3.
    const auto written = std::to_chars(text, text + sizeof text, V);
    if (written.ec == std::errc())
        std::from_chars(text, written.ptr, d);
    return d;
}

QString Shown(const QVariant& v)
{
    if (v.typeId() == QMetaType::QByteArray)
        return QStringLiteral("a binary value");
    QString text = v.toString();
    if (text.size() > 40)
        text = text.left(40) + QStringLiteral("...");
    return QStringLiteral("'%1'").arg(text);
}

QString NotANumber(const TField& f)
{
    // Both texts go into one arg call, which fills the places in a single pass, so a %2 inside a
    // field name or value stays as it is.
    return QStringLiteral("Field '%1' holds %2, which is not a number; the control shows no value")
        .arg(f.FieldName(), Shown(f.Value()));
}

QString BeyondRange(const TField& f)
{
    return QStringLiteral("Field '%1' holds %2, beyond what the control can show; it shows the nearest value")
        .arg(f.FieldName(), Shown(f.Value()));
}

// What a control takes from a field: a number clamped to what the control holds, with a problem
// text when the stored value had to be changed for showing.
struct TReadNumber {
    double Value = 0;
    QString Problem;
};

TReadNumber ReadFloat(const TField& f, double limit)
{
    if (f.IsNull())
        return {};
    double d = 0;
    try {
        d = f.AsFloat();
    } catch (const Exception&) {
        return {0, NotANumber(f)};
    }
    if (std::isnan(d))
        return {0, NotANumber(f)};
    // Infinities are caught here too and become the nearest limit; NaN had to be handled before,
    // as it passes both comparisons.
    if (d > limit || d < -limit)
        return {std::clamp(d, -limit, limit), BeyondRange(f)};
    return {d, QString()};
}

TReadNumber ReadInteger(const TField& f)
{
    if (f.IsNull())
        return {};
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    try {
        const int64_t i = f.AsLargeInt();
        // Reading at 64 bits lets a large value be seen and clamped: 3000000000 becomes 2147483647
        // with a problem text.
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return {i < 0 ? lo : hi, BeyondRange(f)};
        return {static_cast<double>(i), QString()};
    } catch (const Exception&) {
        // Not an integer: a float beyond 64 bits still has a nearest end.
        TReadNumber n = ReadFloat(f, hi);
        if (n.Problem.isEmpty())
            n.Problem = BeyondRange(f);
        n.Value = std::clamp(std::trunc(n.Value), lo, hi);
        return n;
    }
}

} // namespace

// --- TQuLinkValue --------------------------------------------------------------------------------

TQuLinkValue TQuLinkValue::Of(const QVariant& property)
{
    switch (property.typeId()) {
    case QMetaType::Bool:
        return Boolean(property.toBool());
    case QMetaType::Int:
        return Integer(property.toInt());
    default:
        return Float(property.toFloat());
    }
}

float TQuLinkValue::AsFloat() const
{
    return static_cast<float>(number_);
}

int TQuLinkValue::AsInt() const
{
    // Integers go straight from the double, which holds every int exactly. Through a float,
    // 16777217 would come back as 16777216.
    return kind_ == lkFloat ? TruncatedInteger(static_cast<float>(number_)) : static_cast<int>(number_);
}

bool TQuLinkValue::AsBool() const
{
    return kind_ == lkBoolean ? number_ != 0 : AsInt() == 1;
}

QVariant TQuLinkValue::As(QMetaType type) const
{
    switch (type.id()) {
    case QMetaType::Bool:
        return QVariant(AsBool());
    case QMetaType::Int:
        return QVariant(AsInt());
    default:
        return QVariant(AsFloat());
    }
}

bool TQuLinkValue::Same(const TQuLinkValue& other) const
{
    // The result depends on which side asks: Integer(1) is the same as Float(1.5), but Float(1.5)
    // is not the same as Integer(1).
    switch (kind_) {
    case lkInteger:
        return AsInt() == other.AsInt();
    case lkBoolean:
        return AsBool() == other.AsBool();
    default:
        return AsFloat() == other.AsFloat();
    }
}

// --- TQuFieldDataLink ----------------------------------------------------------------------------

int TQuFieldDataLink::DecimalsOf(float V)
{
    char text[128];
    const auto written = std::to_chars(text, text + sizeof text, V, std::chars_format::fixed);
    if (written.ec != std::errc())
        return 0;
    const char* point = std::find(text, written.ptr, '.');
    return point == written.ptr ? 0 : static_cast<int>(std::min<std::ptrdiff_t>(written.ptr - point - 1, 9));
}

TQuFieldDataLink::TQuFieldDataLink()
{
    OnDataChange = [this](TObject*) { DataChange(); };
}

TQuFieldDataLink::~TQuFieldDataLink()
{
    // The owning control frees its binding before this link, and its OnDataRead handler calls that
    // binding. Both events are therefore cleared before detaching from the source can fire them.
    OnDataRead = nullptr;
    OnDataError = nullptr;
    SetDataSource(nullptr);
}

void TQuFieldDataLink::UpdateKind()
{
    if (!Field()) {
        kind_ = lkNone;
        return;
    }
    switch (Field()->DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
        kind_ = lkInteger;
        break;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftString:
    case ftMemo:
        kind_ = lkFloat;
        break;
    case ftBoolean:
        kind_ = lkBoolean;
        break;
    default:
        kind_ = lkNone;
        ReportReadProblem(QStringLiteral("Field '%1' is of kind %2, which a control cannot show")
                              .arg(Field()->FieldName(), FieldTypeName(Field()->DataType())));
        break;
    }
}

bool TQuFieldDataLink::CanWrite() const
{
    // Bound comes first because it establishes that Field() is not null before the key test uses
    // it.
    return Bound() && !writeBlocked_ && CanModify() && !Field()->IsIndexField();
}

void TQuFieldDataLink::DataChange()
{
    // A change notice caused by WriteField's own assignment is ignored. Read back, a written 29.3
    // would differ from the 4-byte float in value_ and be shown again.
    if (!DataSource() || writing_ || !Field())
        return;
    ReadField(false);
}

void TQuFieldDataLink::DataSetChanged()
{
    writeBlocked_ = false;
    TFieldDataLink::DataSetChanged();
}

void TQuFieldDataLink::DataSetScrolled(int distance)
{
    writeBlocked_ = false;
    lastProblem_.clear(); // another record: its problems are news
    TFieldDataLink::DataSetScrolled(distance);
}

void TQuFieldDataLink::ReadField(bool force)
{
    UpdateKind();
    QString problem;
    switch (kind_) {
    case lkInteger: {
        const TReadNumber n = ReadInteger(*Field());
        problem = n.Problem;
        const int v = static_cast<int>(n.Value);
        if (v == value_.AsInt() && !force) {
            ReportReadProblem(problem);
            return;
        }
        value_ = TQuLinkValue::Integer(v);
        break;
    }
    case lkFloat: {
        // The float limit keeps the cast below defined: a stored 1e40 arrives as the largest
        // float.
        const TReadNumber n = ReadFloat(*Field(), std::numeric_limits<float>::max());
        problem = n.Problem;
        // Compared with the stored 4-byte float: a value such as 29.3 never equals it.
        if (n.Value == static_cast<double>(value_.AsFloat()) && !force) {
            // An unchanged number can still bring news: a text that is no number reads as 0, just
            // as NULL does. Reporting an empty text matters too, since it lets the same problem be
            // reported when it returns.
            ReportReadProblem(problem);
            return;
        }
        value_ = TQuLinkValue::Float(static_cast<float>(n.Value));
        break;
    }
    case lkBoolean: {
        bool v = false;
        try {
            v = Field()->AsBoolean();
        } catch (const Exception&) {
            problem = QStringLiteral("Field '%1' holds %2, which is not a Boolean; the control shows no value")
                          .arg(Field()->FieldName(), Shown(Field()->Value()));
        }
        if (v == value_.AsBool() && !force) {
            ReportReadProblem(problem);
            return;
        }
        value_ = TQuLinkValue::Boolean(v);
        break;
    }
    case lkNone:
        // UpdateKind has already reported the unusable kind. Reporting an empty text here would
        // clear lastProblem_ and make the same message appear at every read.
        return;
    }
    // value_ is replaced before the event because the handler fetches it through Value().
    if (OnDataRead)
        AsRead([this] { OnDataRead(this); });
    ReportReadProblem(problem);
}

void TQuFieldDataLink::ReportReadProblem(const QString& problem)
{
    if (problem == lastProblem_)
        return;
    // Stored before the event fires, so a read that happens during the handler finds the same text
    // and stays quiet.
    lastProblem_ = problem;
    if (!problem.isEmpty() && OnDataError)
        OnDataError(this, problem);
}

bool TQuFieldDataLink::SetValue(const TQuLinkValue& V, int decimals)
{
    if (reading_ || !CanWrite() || V.Same(value_))
        return false;
    // The edit is opened before value_ takes V: a read set off by Edit could otherwise overwrite V
    // before WriteField uses it.
    if (!GuardedEdit())
        return false;
    value_ = V;
    decimals_ = decimals;
    return WriteField();
}

bool TQuFieldDataLink::GuardedEdit()
{
    try {
        Edit();
        return true;
    } catch (const ERecordChanged& e) {
        // The record shows the stored values now: the user's next change starts from them.
        WriteFailed(e.Message(), false);
        // Has to follow WriteFailed, which has just set the block.
        writeBlocked_ = false;
        return false;
    } catch (const Exception& e) {
        WriteFailed(e.Message(), false);
        return false;
    }
}

bool TQuFieldDataLink::WriteField()
{
    if (!CanWrite() || !DataSource() || DataSource()->State() == dsInactive)
        return false;
    const bool startsEdit = DataSet()->State() == dsBrowse;
    bool result = false;
    writing_ = true;
    try {
        if (Edit()) {
            switch (kind_) {
            case lkInteger:
                Field()->SetAsInteger(value_.AsInt());
                break;
            case lkFloat:
                Field()->SetAsFloat(ShownDecimal(value_.AsFloat(), decimals_));
                break;
            case lkBoolean:
                Field()->SetAsBoolean(value_.AsBool());
                break;
            case lkNone:
                break;
            }
            result = kind_ != lkNone;
        }
        Modified();
        UpdateRecord();
    } catch (const Exception& e) {
        // Cleared before WriteFailed, because DataChange drops any notice that arrives while this
        // mark is set.
        writing_ = false;
        WriteFailed(e.Message(), startsEdit);
        return false;
    } catch (...) {
        writing_ = false;
        throw;
    }
    writing_ = false;
    return result;
}

void TQuFieldDataLink::WriteFailed(const QString& message, bool editStartedHere)
{
    // Nothing changes when the write cannot happen: an edit begun for it and still unchanged is
    // left again, and the control shows the stored value.
    TDataSet* ds = DataSet();
    if (editStartedHere && ds && ds->State() == dsEdit && !ds->Modified()) {
        try {
            ds->Cancel();
        } catch (const Exception&) {
        }
    }
    // Set after the Cancel above, since cancelling the dataset lifts the block.
    writeBlocked_ = true;
    // The read is forced because value_ may still equal the field. If Edit is refused with 20
    // stored and the control at 35, value_ is still 20, and a plain read would leave 35 on show.
    if (Field())
        AsRead([this] { ReadField(true); });
    if (OnDataError)
        OnDataError(this, message);
}

// --- TQuReadScope --------------------------------------------------------------------------------

TQuReadScope::TQuReadScope(const std::vector<TQuFieldDataLink*>& links)
{
    for (TQuFieldDataLink* link : links) {
        // The earlier mark is kept because Show often runs inside AsRead; resetting to false would
        // end that outer read too soon.
        links_.emplace_back(link, link->reading_);
        link->reading_ = true;
    }
}

TQuReadScope::~TQuReadScope()
{
    for (auto& [link, was] : links_)
        if (link)
            link->reading_ = was;
}

// --- TQuFieldBinding -----------------------------------------------------------------------------

TQuFieldBinding::TQuFieldBinding(QObject* control, TQuFieldDataLink* link, const char* wordProperty)
    : control_(control), link_(link), user_(control->metaObject()->userProperty())
{
    // The data control creates its binding in its own constructor, where the virtual metaObject
    // still answers for the plain control. The USER property and the status word must therefore be
    // declared there.
    const QMetaObject* meta = control->metaObject();
    if (wordProperty)
        word_ = meta->property(meta->indexOfProperty(wordProperty));
    const QMetaProperty announcing = word_.isValid() ? word_ : user_;
    // The signal is known only at run time, so the slot is looked up by its text: renaming
    // ControlChanged means changing the string as well.
    connect(control, announcing.notifySignal(), this, metaObject()->method(metaObject()->indexOfSlot("ControlChanged()")));
}

QMetaProperty TQuFieldBinding::ValueProperty() const
{
    // Decided at each call, because the kind can change with the field: an integer 5 goes to the
    // status word, a Boolean to the USER property.
    return word_.isValid() && link_->Kind() != lkBoolean ? word_ : user_;
}

std::vector<TQuFieldDataLink*> TQuFieldBinding::FollowingLinks() const
{
    std::vector<TQuFieldDataLink*> links{link_};
    auto* self = qobject_cast<TQuBinGControl*>(control_);
    TComponent* owner = self ? self->Owner() : nullptr;
    if (!owner || self->GroupIndex() == 0)
        return links;
    for (TComponent* c : owner->ComponentList()) {
        auto* member = dynamic_cast<TQuBinGControl*>(c);
        if (!member || member == self || member->GroupIndex() != self->GroupIndex())
            continue;
        // The link's address travels as the message result, so the type here must match the
        // pointer type that the control's WndProc sends. Zero means no link.
        if (auto* partner = reinterpret_cast<TQuFieldDataLink*>(member->Perform(CM_GETDATALINK)))
            links.push_back(partner);
    }
    return links;
}

void TQuFieldBinding::Show()
{
    const QMetaProperty property = ValueProperty();
    // Lives until the function returns, so signals that the control and its partners send during
    // the write count as reads.
    TQuReadScope read(FollowingLinks());
    property.write(control_, link_->Value().As(property.metaType()));
}

void TQuFieldBinding::ControlChanged()
{
    if (link_->Reading() || !link_->Bound())
        return;
    // Show puts the stored value back. The signal this raises enters here again but stops at the
    // Reading test, so there is no endless loop.
    if (!link_->CanWrite()) {
        Show();
        return;
    }
    // With a start of 0 and a step of 0.1, Decimals gives 1 and the field receives 29.3; without
    // the function, -1 asks for the shortest decimal.
    link_->SetValue(TQuLinkValue::Of(ValueProperty().read(control_)), Decimals ? Decimals() : -1);
}

} // namespace qu

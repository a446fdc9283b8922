/*
 * Turns the parsed tree into live components and sets their published properties through Qt's
 * meta-object system. ReadComponent creates the root and returns it; ReadComponentInto fills one
 * that exists. Both pass it to a TFormReader, which creates the children and writes properties in
 * one walk over the tree. References to components may name objects further down, so they are
 * queued and resolved once the whole tree exists. Last, Loaded is called on the root and then on
 * the children in creation order. If any of this fails, the children created so far are freed.
 */
#include "platform/forms/FormReader.h"

#include "platform/components/Classes.h"
#include "platform/components/Collections.h"
#include "platform/components/Controls.h"
#include "platform/forms/ClassRegistry.h"
#include "platform/forms/FormTypes.h"
#include "platform/graphics/Color.h"
#include <QMetaProperty>
#include <QObject>
#include <QWidget>
#include <cmath>
#include <limits>
#include <memory>

namespace qu {

namespace {

// Null when the component's class does not also derive from QObject. Such a component has no
// properties to read, so callers test for it.
QObject* AsObject(TComponent* c) { return dynamic_cast<QObject*>(c); }

// Case-insensitive, as form files are, among the published properties (not Qt's own);
// -1 when the class has no such property.
int FindProperty(const QMetaObject* meta, const QString& name)
{
    // A derived class's properties have higher indexes than its base's, so the search from the end
    // finds a redeclared property in its most derived form.
    const int first = FirstPublishedProperty(meta);
    for (int i = meta->propertyCount() - 1; i >= first; --i)
        if (name.compare(QLatin1String(meta->property(i).name()), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool IsObjectPointer(const QMetaProperty& p)
{
    return (p.metaType().flags() & QMetaType::PointerToQObject) != 0;
}

// A reference to a component, kept until all components exist. Path is the property as written in
// the file, used for error messages; Name is the component it refers to. Target is a plain
// pointer, so the object must live until ResolveFixups.
struct TFixup {
    QObject* Target;
    QMetaProperty Property;
    QString Path;
    QString Name;
    TFormPosition Position;
};

class TFormReader {
public:
    // The root must also be a QObject; both entry functions check this before they come here.
    explicit TFormReader(TComponent* root) : root_(root) {}

    // Reads the tree into root_. On error frees what it created and rethrows.
    void Read(const TFormObject& top, const std::function<void()>& beforeLoaded = {})
    {
        // Building and loading have separate try blocks, with the same cleanup. It undoes only the
        // created children: property values already written to the root stay, and the root itself
        // is left to the caller.
        try {
            root_->SetLoading(true);
            ApplyProperties(AsObject(root_), top.Properties);
            for (const TFormObject& child : top.Children)
                ReadChild(child, AsObject(root_), 1);
            ResolveFixups();
        } catch (...) {
            FreeCreated();
            root_->SetLoading(false); // the root stays usable after a failed read
            throw;
        }
        try {
            // At this point properties and references are set but Loaded has not run, so the
            // callback can still adjust what Loaded will act on.
            if (beforeLoaded)
                beforeLoaded();
            Load(root_, top.Position);
            // Creation order puts a parent before its children. positions_ runs parallel to
            // created_, so index i gives the component's place in the file.
            for (size_t i = 0; i < created_.size(); ++i)
                Load(created_[i], positions_[i]);
        } catch (...) {
            FreeCreated();
            root_->SetLoading(false);
            throw;
        }
    }

    void FreeCreated()
    {
        // Children come after their parents, so the reverse order frees each before its parent.
        for (auto it = created_.rbegin(); it != created_.rend(); ++it)
            delete *it;
        created_.clear();
        positions_.clear();
    }

private:
    // What Loaded raises (a table that cannot open, say) is an error of the form, at the
    // component's object and naming it, as the reader's own errors are.
    static void Load(TComponent* component, const TFormPosition& at)
    {
        // An EFormError already carries a position and passes unchanged. Other standard exceptions
        // get the object's position and a name such as Table1: TTable in the message.
        try {
            component->Loaded();
        } catch (const EFormError&) {
            throw;
        } catch (const std::exception& e) {
            const QString name = component->Name().isEmpty() ? component->ClassName()
                                                             : component->Name() + QStringLiteral(": ") + component->ClassName();
            Fail(at, QString(), QStringLiteral("%1 cannot load: %2").arg(name, QString::fromUtf8(e.what())));
        }
    }

    [[noreturn]] static void Fail(const TFormPosition& at, const QString& property, const QString& text)
    {
        throw EFormError(at.Line, at.Column, property, text);
    }

    // Creates one component and, by recursion, those nested in it. However deep the node lies,
    // root_ is passed as the owner; enclosing only supplies the visual parent. The order is name,
    // parent, own properties, then children.
    void ReadChild(const TFormObject& node, QObject* enclosing, int depth)
    {
        const TRegisteredClass* entry = FindComponentClass(node.ClassName);
        if (!entry)
            Fail(node.Position, QString(), QStringLiteral("unknown class %1").arg(node.ClassName));
        TComponent* component = nullptr;
        try {
            component = entry->Create(root_);
        } catch (const std::exception& e) {
            Fail(node.Position, QString(), QStringLiteral("cannot create %1: %2").arg(node.ClassName, QString::fromUtf8(e.what())));
        }
        // Recorded before anything else can fail, so that FreeCreated also reaches a component
        // whose name or properties are refused.
        created_.push_back(component);
        positions_.push_back(node.Position);
        QObject* object = AsObject(component);
        if (!object)
            Fail(node.Position, QString(), QStringLiteral("class %1 has no properties").arg(node.ClassName));
        component->SetLoading(true);
        Guard(node.Position, QStringLiteral("Name"), [&] { component->SetName(node.Name); });
        // The parent is set only when a control lies within a widget; anything else, such as a
        // dataset placed in a panel, is left with its owner alone.
        if (auto* control = dynamic_cast<TControl*>(component))
            if (auto* parent = qobject_cast<QWidget*>(enclosing))
                Guard(node.Position, QString(), [&] { control->SetParent(parent); });
        ApplyProperties(object, node.Properties);
        (void)depth;
        for (const TFormObject& child : node.Children)
            ReadChild(child, object, depth + 1);
    }

    // Gives a setter's plain exception the position of the text that caused it. An EFormError
    // passes untouched, so the innermost position wins: an error in a collection item's property
    // goes through the Guard of the collection property unchanged.
    template <typename Body>
    static void Guard(const TFormPosition& at, const QString& property, Body&& body)
    {
        try {
            body();
        } catch (const EFormError&) {
            throw;
        } catch (const std::exception& e) {
            Fail(at, property, QString::fromUtf8(e.what()));
        }
    }

    void ApplyProperties(QObject* object, const std::vector<TFormProperty>& properties)
    {
        for (const TFormProperty& p : properties)
            Guard(p.Position, p.Name, [&] { SetProperty(object, p); });
    }

    void SetProperty(QObject* object, const TFormProperty& p)
    {
        const QStringList parts = p.Name.split(QLatin1Char('.'));
        QObject* target = object;
        // Walks all parts but the last. For ScaleSettings.Font.Height it steps into ScaleSettings
        // and then Font, and Height is written after the loop.
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            const int index = FindProperty(target->metaObject(), parts[i]);
            if (index < 0)
                Fail(p.Position, p.Name, QStringLiteral("unknown property %1 of %2").arg(parts[i], ClassNameOf(target->metaObject())));
            const QMetaProperty prop = target->metaObject()->property(index);
            // Lines.Strings = ( ... ): the list itself.
            if (prop.metaType().id() == QMetaType::QStringList && i + 2 == parts.size() &&
                parts[i + 1].compare(QLatin1String("Strings"), Qt::CaseInsensitive) == 0) {
                WriteValue(target, prop, p);
                return;
            }
            if (!IsObjectPointer(prop))
                Fail(p.Position, p.Name, QStringLiteral("%1 has no sub-properties").arg(parts[i]));
            QObject* sub = prop.read(target).value<QObject*>();
            if (!sub)
                Fail(p.Position, p.Name, QStringLiteral("%1 is not set").arg(parts[i]));
            // A path may enter only parts such as a font, not another component; otherwise the
            // text of one component could change the properties of another.
            if (dynamic_cast<TComponent*>(sub))
                Fail(p.Position, p.Name, QStringLiteral("%1 refers to another component").arg(parts[i]));
            target = sub;
        }
        const int index = FindProperty(target->metaObject(), parts.last());
        if (index < 0)
            Fail(p.Position, p.Name, QStringLiteral("unknown property %1 of %2").arg(parts.last(), ClassNameOf(target->metaObject())));
        WriteValue(target, target->metaObject()->property(index), p);
    }

    // An object property takes either a component name, which is queued, or a collection, whose
    // items are filled in place; other properties are converted and written at once. Errors about
    // the property use p.Position, those about its value v.Position.
    void WriteValue(QObject* target, const QMetaProperty& prop, const TFormProperty& p)
    {
        const TFormValue& v = p.Value;
        if (IsObjectPointer(prop)) {
            if (v.Kind == TFormValue::vkIdent) {
                if (!prop.isWritable())
                    Fail(p.Position, p.Name, QStringLiteral("read-only property"));
                fixups_.push_back({target, prop, p.Name, v.Text, v.Position});
                return;
            }
            if (v.Kind == TFormValue::vkCollection) {
                auto* collection = qobject_cast<TCollection*>(prop.read(target).value<QObject*>());
                if (!collection)
                    Fail(v.Position, p.Name, QStringLiteral("not a collection"));
                // The items in the file replace those already there instead of being added to
                // them. The collection object itself stays, so its property need not be writable.
                collection->Clear();
                for (const TFormItem& entry : v.Entries) {
                    QObject* item = collection->Add();
                    ApplyProperties(item, entry.Properties);
                }
                return;
            }
            Fail(v.Position, p.Name, QStringLiteral("component name or collection expected"));
        }
        if (!prop.isWritable())
            Fail(p.Position, p.Name, QStringLiteral("read-only property"));
        const QVariant value = Convert(prop, p);
        if (!prop.write(target, value))
            Fail(v.Position, p.Name, QStringLiteral("value not accepted"));
    }

    // Both limits are inclusive. Callers cast the result to the narrower type, which is lossless
    // after this check: 40000 for a Short is refused instead of wrapping to -25536.
    static int64_t IntegerIn(const TFormProperty& p, int64_t low, int64_t high)
    {
        if (p.Value.Kind != TFormValue::vkInteger)
            Fail(p.Value.Position, p.Name, QStringLiteral("integer expected"));
        if (p.Value.Integer < low || p.Value.Integer > high)
            Fail(p.Value.Position, p.Name, QStringLiteral("value %1 out of range").arg(p.Value.Integer));
        return p.Value.Integer;
    }

    // Whole numbers are accepted too, so 3 serves as 3.0. Negative infinity needs a word of its
    // own because the lexer takes a minus only before a digit or $.
    static double FloatOf(const TFormProperty& p)
    {
        const TFormValue& v = p.Value;
        if (v.Kind == TFormValue::vkInteger)
            return double(v.Integer);
        if (v.Kind == TFormValue::vkFloat)
            return v.Float;
        if (v.Kind == TFormValue::vkIdent) {
            if (v.Text.compare(QLatin1String("NaN"), Qt::CaseInsensitive) == 0)
                return std::numeric_limits<double>::quiet_NaN();
            if (v.Text.compare(QLatin1String("Inf"), Qt::CaseInsensitive) == 0)
                return std::numeric_limits<double>::infinity();
            if (v.Text.compare(QLatin1String("NegInf"), Qt::CaseInsensitive) == 0)
                return -std::numeric_limits<double>::infinity();
        }
        Fail(v.Position, p.Name, QStringLiteral("number expected"));
    }

    static QString StringOf(const TFormValue& v, const QString& property)
    {
        if (v.Kind != TFormValue::vkString)
            Fail(v.Position, property, QStringLiteral("string expected"));
        return v.Text;
    }

    static QVariant Convert(const QMetaProperty& prop, const TFormProperty& p)
    {
        const TFormValue& v = p.Value;
        const QMetaType type = prop.metaType();
        if (type == QMetaType::fromType<TColor>()) {
            if (v.Kind == TFormValue::vkIdent) {
                TColor c = clBlack;
                if (!IdentToColor(v.Text, c))
                    Fail(v.Position, p.Name, QStringLiteral("unknown colour %1").arg(v.Text));
                return QVariant::fromValue(c);
            }
            // The range covers the signed and the unsigned way to write the same 32 bits: -1 and
            // $FFFFFFFF both become 0xFFFFFFFF.
            return QVariant::fromValue(TColor(uint32_t(IntegerIn(p, std::numeric_limits<int32_t>::min(), std::numeric_limits<uint32_t>::max()))));
        }
        if (const TSetTypeInfo* set = FindSetType(type)) {
            if (v.Kind != TFormValue::vkSet)
                Fail(v.Position, p.Name, QStringLiteral("set expected"));
            uint32_t bits = 0;
            for (const QString& member : v.Members) {
                bool ok = false;
                // A member's enum value is its bit number, so it must lie within 0 to 31; values 0
                // and 2 give 1 + 4 = 5. keyToValue compares case, unlike the property lookup.
                // Naming a member twice changes nothing.
                const int value = set->Enumeration.keyToValue(member.toLatin1().constData(), &ok);
                if (!ok || value < 0 || value > 31)
                    Fail(v.Position, p.Name, QStringLiteral("unknown set member %1").arg(member));
                bits |= uint32_t(1) << value;
            }
            return set->FromBits(bits);
        }
        if (prop.isEnumType()) {
            const QMetaEnum e = prop.enumerator();
            int value = 0;
            if (v.Kind == TFormValue::vkIdent) {
                bool ok = false;
                value = e.keyToValue(v.Text.toLatin1().constData(), &ok);
                if (!ok)
                    Fail(v.Position, p.Name, QStringLiteral("unknown member %1 of %2").arg(v.Text, QLatin1String(e.enumName())));
            } else if (v.Kind == TFormValue::vkInteger)
                value = int(IntegerIn(p, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
            else
                Fail(v.Position, p.Name, QStringLiteral("identifier expected"));
            QVariant result(value);
            if (!result.convert(type))
                Fail(v.Position, p.Name, QStringLiteral("value not accepted"));
            return result;
        }
        switch (type.id()) {
        case QMetaType::Bool:
            if (v.Kind == TFormValue::vkIdent) {
                if (v.Text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                    return true;
                if (v.Text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                    return false;
            }
            Fail(v.Position, p.Name, QStringLiteral("True or False expected"));
        case QMetaType::Int:
            return int(IntegerIn(p, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        case QMetaType::UInt:
            return uint(IntegerIn(p, 0, std::numeric_limits<uint>::max()));
        case QMetaType::Short:
            return QVariant::fromValue(short(IntegerIn(p, std::numeric_limits<short>::min(), std::numeric_limits<short>::max())));
        case QMetaType::UShort:
            return QVariant::fromValue(ushort(IntegerIn(p, 0, std::numeric_limits<ushort>::max())));
        case QMetaType::LongLong:
            return qlonglong(IntegerIn(p, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()));
        case QMetaType::ULongLong:
            // The upper limit is that of int64_t, because the lexer delivers no larger integers.
            return qulonglong(IntegerIn(p, 0, std::numeric_limits<int64_t>::max()));
        case QMetaType::Float: {
            // NaN and the infinities pass the check below, since a Single can hold them; a finite
            // 3.5e38 is refused.
            const double d = FloatOf(p);
            // Beyond the largest Single plus half a step it would not round to a Single.
            if (std::isfinite(d) && std::fabs(d) >= double(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103))
                Fail(v.Position, p.Name, QStringLiteral("value out of range"));
            return float(d);
        }
        case QMetaType::Double:
            return FloatOf(p);
        case QMetaType::QString:
            return StringOf(v, p.Name);
        case QMetaType::QStringList: {
            if (v.Kind != TFormValue::vkList)
                Fail(v.Position, p.Name, QStringLiteral("list of strings expected"));
            QStringList list;
            // Each item is checked by itself, so an error points at the item and not at the start
            // of the list.
            for (const TFormValue& item : v.Items)
                list << StringOf(item, p.Name);
            return list;
        }
        case QMetaType::QByteArray:
            if (v.Kind != TFormValue::vkBinary)
                Fail(v.Position, p.Name, QStringLiteral("binary data expected"));
            return v.Data;
        default:
            Fail(p.Position, p.Name, QStringLiteral("properties of type %1 cannot be read").arg(QLatin1String(type.name())));
        }
    }

    // Runs after the whole tree is built, so a component may refer to one that comes later in the
    // file or to the root by its own name.
    void ResolveFixups()
    {
        for (const TFixup& f : fixups_) {
            QObject* found = nullptr;
            if (f.Name.compare(root_->Name(), Qt::CaseInsensitive) == 0 && !root_->Name().isEmpty())
                found = AsObject(root_);
            else if (TComponent* c = root_->FindComponent(f.Name))
                found = AsObject(c);
            if (!found)
                Fail(f.Position, f.Path, QStringLiteral("unresolved reference %1").arg(f.Name));
            // Without a known meta-object for the property's type this test is skipped, and the
            // conversion below has to catch a wrong class.
            const QMetaObject* wanted = f.Property.metaType().metaObject();
            if (wanted && !found->metaObject()->inherits(wanted))
                Fail(f.Position, f.Path, QStringLiteral("%1 is not a %2").arg(f.Name, ClassNameOf(wanted)));
            QVariant value = QVariant::fromValue(found);
            if (!value.convert(f.Property.metaType()))
                Fail(f.Position, f.Path, QStringLiteral("%1 is not a %2").arg(f.Name, QLatin1String(f.Property.metaType().name())));
            Guard(f.Position, f.Path, [&] {
                if (!f.Property.write(f.Target, value))
                    Fail(f.Position, f.Path, QStringLiteral("reference not accepted"));
            });
        }
    }

    TComponent* root_;
    // Parents stand before their children, which both FreeCreated and the calls to Loaded depend
    // on.
    std::vector<TComponent*> created_;
    std::vector<TFormPosition> positions_; // of each created component's object
    std::vector<TFixup> fixups_;
};

} // namespace

TComponent* ReadComponent(const QString& text, TComponent* owner)
{
    const TFormObject top = ParseForm(text);
    const TRegisteredClass* entry = FindComponentClass(top.ClassName);
    if (!entry)
        throw EFormError(top.Position.Line, top.Position.Column, QString(), QStringLiteral("unknown class %1").arg(top.ClassName));
    // Deletes the root if anything below throws; a failed Read has by then freed the children it
    // created. Once all is read, release hands the root to the caller.
    std::unique_ptr<TComponent> root(entry->Create(owner));
    if (!AsObject(root.get()))
        throw EFormError(top.Position.Line, top.Position.Column, QString(), QStringLiteral("class %1 has no properties").arg(top.ClassName));
    try {
        root->SetName(top.Name);
    } catch (const std::exception& e) {
        throw EFormError(top.Position.Line, top.Position.Column, QStringLiteral("Name"), QString::fromUtf8(e.what()));
    }
    TFormReader(root.get()).Read(top);
    return root.release();
}

void ReadComponentInto(const QString& text, TComponent* root, const std::function<void()>& beforeLoaded)
{
    // Parsed before the root is touched, so a syntax error leaves it as it was.
    const TFormObject top = ParseForm(text);
    QObject* object = AsObject(root);
    bool matches = false;
    // Walks up the base classes, so text describing a base class of the root is accepted, but text
    // for a class derived from it is not. A root that is no QObject skips the loop and is refused.
    for (const QMetaObject* m = object ? object->metaObject() : nullptr; m; m = m->superClass())
        matches = matches || ClassNameOf(m).compare(top.ClassName, Qt::CaseInsensitive) == 0;
    if (!matches)
        throw EFormError(top.Position.Line, top.Position.Column, QString(),
                         QStringLiteral("the file describes a %1, not a %2").arg(top.ClassName, object ? ClassNameOf(object->metaObject()) : QStringLiteral("component")));
    // A file without a name keeps the name the root already has, whereas ReadComponent sets even
    // an empty one.
    if (!top.Name.isEmpty()) {
        try {
            root->SetName(top.Name);
        } catch (const std::exception& e) {
            throw EFormError(top.Position.Line, top.Position.Column, QStringLiteral("Name"), QString::fromUtf8(e.what()));
        }
    }
    TFormReader(root).Read(top, beforeLoaded);
}

} // namespace qu

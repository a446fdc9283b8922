/*
 * Turns a component tree into form text. Write() first groups the components that belong in the
 * file under the one that encloses them; WriteObject then recurses through those groups, and
 * WriteProperties handles each object's properties, descending into sub-objects and collections. A
 * property is normally left out when its text equals that of a default instance, so ValueText
 * serves both for output and for comparison, and its null string marks a type that has no text
 * form. Everything is appended to out_, which WriteCollection swaps out for a while.
 */
#include "platform/forms/FormWriter.h"

#include "platform/components/Classes.h"
#include "platform/components/Collections.h"
#include "platform/forms/ClassRegistry.h"
#include "platform/forms/FormTypes.h"
#include "platform/graphics/Color.h"
#include <QMetaProperty>
#include <QObject>
#include <QWidget>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qu {

namespace {

// Sub-objects deeper than this are not followed (a settings object that points back).
constexpr int MaxSubObjectDepth = 8;
constexpr int BinaryBytesPerLine = 32;

// True for references and sub-objects alike; WriteProperties tells them apart by the dynamic type
// of the object pointed to.
bool IsObjectPointer(const QMetaProperty& p)
{
    return (p.metaType().flags() & QMetaType::PointerToQObject) != 0;
}

// Null when c is null or its object has no QObject part, which InFile relies on. The const is
// dropped because IsStored invokes a method on the object.
QObject* AsObject(const TComponent* c) { return dynamic_cast<QObject*>(const_cast<TComponent*>(c)); }

QString Indent(int level) { return QString(level * 2, QLatin1Char(' ')); }

// Printable ASCII in quotes, everything else as #code.
QString QuoteString(const QString& s)
{
    // Without this case the result would be a null string, which WriteProperties takes for a type
    // that forms cannot hold.
    if (s.isEmpty())
        return QStringLiteral("''");
    QString out;
    bool quoted = false;
    // A quote opens or closes only where the kind of character changes, and a quote inside is
    // doubled: It's, a line feed and ok give 'It''s'#10'ok'. Codes are UTF-16 units, so a
    // character beyond 65535 becomes two of them.
    for (QChar c : s) {
        const ushort u = c.unicode();
        if (u >= 32 && u < 127) {
            if (!quoted) {
                out += QLatin1Char('\'');
                quoted = true;
            }
            out += c;
            if (c == QLatin1Char('\''))
                out += c;
        } else {
            if (quoted) {
                out += QLatin1Char('\'');
                quoted = false;
            }
            out += QLatin1Char('#') + QString::number(u);
        }
    }
    if (quoted)
        out += QLatin1Char('\'');
    return out;
}

template <typename F>
QString FloatText(F value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Inf") : QStringLiteral("NegInf");
    char buffer[64];
    // With no precision given, to_chars yields the shortest text that reads back to the same value
    // of type F, whatever the locale. That is why float has its own instantiation: 0.1f gives 0.1,
    // not the longer digits of its double value.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// The property's value as the form writes it after "Name = ", or a null string for a type
// that forms cannot hold. Lists and binary data span lines at the given indent.
QString ValueText(const QMetaProperty& prop, const QVariant& value, int indent)
{
    const QMetaType type = prop.metaType();
    if (type == QMetaType::fromType<TColor>()) {
        const TColor c = value.value<TColor>();
        const QString name = ColorToString(c);
        // Text starting with $ is replaced by a decimal number. Going through uint32_t keeps it
        // from turning negative when the top bit is set: 0xFF000005 gives 4278190085.
        return name.startsWith(QLatin1Char('$')) ? QString::number(qlonglong(uint32_t(c))) : name;
    }
    if (const TSetTypeInfo* set = FindSetType(type)) {
        const uint32_t bits = set->ToBits(value);
        QStringList members;
        for (int i = 0; i < set->Enumeration.keyCount(); ++i) {
            const int v = set->Enumeration.value(i);
            // An enumerator's value is a bit position, not a mask: bits 5 selects the members
            // valued 0 and 2. The range check keeps the shift defined. No bits set gives [].
            if (v >= 0 && v < 32 && (bits & (uint32_t(1) << v)))
                members << QLatin1String(set->Enumeration.key(i));
        }
        return QLatin1Char('[') + members.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    if (prop.isEnumType()) {
        QVariant asInt = value;
        asInt.convert(QMetaType::fromType<int>());
        const char* key = prop.enumerator().valueToKey(asInt.toInt());
        // valueToKey returns null for a value without an enumerator, which is then written as a
        // number.
        return key ? QString::fromLatin1(key) : QString::number(asInt.toInt());
    }
    switch (type.id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    case QMetaType::Float:
        return FloatText(value.toFloat());
    case QMetaType::Double:
        return FloatText(value.toDouble());
    case QMetaType::QString:
        return QuoteString(value.toString());
    case QMetaType::QStringList: {
        QString out = QStringLiteral("(");
        for (const QString& s : value.toStringList())
            out += QLatin1Char('\n') + Indent(indent + 1) + QuoteString(s);
        return out + QLatin1Char(')');
    }
    case QMetaType::QByteArray: {
        const QByteArray data = value.toByteArray();
        QString out = QStringLiteral("{");
        // Each line holds up to 64 hex digits: 40 bytes give one line of 64 and one of 16. Empty
        // data gives {}.
        for (qsizetype i = 0; i < data.size(); i += BinaryBytesPerLine)
            out += QLatin1Char('\n') + Indent(indent + 1) +
                   QString::fromLatin1(data.mid(i, BinaryBytesPerLine).toHex().toUpper());
        return out + QLatin1Char('}');
    }
    default:
        return QString();
    }
}

class TFormWriter {
public:
    explicit TFormWriter(const TComponent* root) : root_(root) {}

    QString Write()
    {
        // The objects each object encloses, in creation order, worked out once for the whole file.
        for (const TComponent* owned : root_->ComponentList())
            if (InFile(owned))
                children_[StreamParent(owned)].push_back(owned);
        // The grouping must be complete by now, since WriteObject only looks children_ up.
        WriteObject(root_, 0);
        return out_;
    }

private:
    // The registry's entry for exactly this class, or null; looked up once per class.
    const TRegisteredClass* EntryFor(const QMetaObject* meta)
    {
        // The null entry goes in first, so a class that is not registered is remembered too and
        // not searched for again.
        const auto [it, added] = entries_.try_emplace(meta, nullptr);
        if (added) {
            const TRegisteredClass* entry = FindComponentClass(ClassNameOf(meta));
            // The search goes by name, so an entry that belongs to a different class is refused
            // here.
            it->second = entry && entry->MetaObject == meta ? entry : nullptr;
        }
        return it->second;
    }

    // The file holds the root and the owned components that the reader can make again: those of
    // a registered class. Others (and references to them) are left out.
    bool InFile(const TComponent* c)
    {
        // The root counts as in the file even when its own class is not registered. Others must be
        // owned by the root directly; ownership through another component is not enough.
        if (c == root_)
            return true;
        QObject* object = AsObject(c);
        return c && c->Owner() == root_ && object && EntryFor(object->metaObject());
    }

    // The component in the file (or the root) whose object encloses c.
    const TComponent* StreamParent(const TComponent* c)
    {
        const auto* widget = dynamic_cast<const QWidget*>(c);
        // Parents that are not in the file are passed over, so a control inside an unregistered
        // panel is written under the nearest enclosing component that is. Components that are not
        // widgets go straight to the root.
        for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
            auto* holder = dynamic_cast<TComponent*>(w);
            if (holder && InFile(holder))
                return holder;
        }
        return root_;
    }

    void WriteObject(const TComponent* c, int level)
    {
        // The result is used unchecked: InFile has tested the owned components, but the root
        // passed to WriteComponent must be a QObject itself.
        QObject* object = AsObject(c);
        const QString className = ClassNameOf(object->metaObject());
        out_ += Indent(level) + QStringLiteral("object ") +
                (c->Name().isEmpty() ? className : c->Name() + QStringLiteral(": ") + className) + QLatin1Char('\n');
        WriteProperties(object, DefaultFor(object->metaObject()), QString(), level + 1, 0);
        if (const auto it = children_.find(c); it != children_.end())
            for (const TComponent* child : it->second)
                WriteObject(child, level + 1);
        out_ += Indent(level) + QStringLiteral("end\n");
    }

    // A default instance of the nearest registered class, made once per class.
    QObject* DefaultFor(const QMetaObject* meta)
    {
        // An unregistered class is compared with its nearest registered base. Properties it adds
        // itself then have no default to match and are written whenever they are stored.
        for (const QMetaObject* m = meta; m; m = m->superClass()) {
            const TRegisteredClass* entry = EntryFor(m);
            if (!entry)
                continue;
            auto& slot = defaults_[m];
            // Created without an owner and held in defaults_ until the writer is destroyed, so the
            // returned pointer stays valid throughout the recursion.
            if (!slot)
                slot.reset(entry->Create(nullptr));
            return AsObject(slot.get());
        }
        return nullptr;
    }

    // False means leave the property out. True with decided set means write it even if it equals
    // the default; true with decided clear leaves the choice to the comparison in WriteProperties.
    static bool IsStored(QObject* object, const QMetaProperty& prop, bool& decided)
    {
        decided = false;
        if (!prop.isStored())
            return decided = true, false;
        // For a property Width this looks for IsWidthStored(). If the call fails, stored keeps its
        // true and the property is written.
        const QByteArray method = QByteArray("Is") + prop.name() + QByteArray("Stored()");
        const int index = object->metaObject()->indexOfMethod(method.constData());
        if (index < 0)
            return true;
        bool stored = true;
        object->metaObject()->method(index).invoke(object, Qt::DirectConnection, Q_RETURN_ARG(bool, stored));
        decided = true;
        return stored;
    }

    // Looks up by name rather than index because def may be of another class than the object. An
    // invalid property means there is no default to compare with.
    static QMetaProperty SameProperty(const QObject* def, const char* name)
    {
        if (!def)
            return QMetaProperty();
        const int index = def->metaObject()->indexOfProperty(name);
        return index < 0 ? QMetaProperty() : def->metaObject()->property(index);
    }

    // Sub-objects add to prefix and stay at the same level, so Size inside Font becomes the line
    // Font.Size. depth counts the nesting and ends the descent at MaxSubObjectDepth.
    void WriteProperties(QObject* object, QObject* def, const QString& prefix, int level, int depth)
    {
        const QMetaObject* meta = object->metaObject();
        for (int i = FirstPublishedProperty(meta); i < meta->propertyCount(); ++i) {
            const QMetaProperty prop = meta->property(i);
            const QString name = QString::fromLatin1(prop.name());
            if (prefix.isEmpty() && name == QLatin1String("Name") && dynamic_cast<TComponent*>(object))
                continue; // in the object's header
            if (meta->indexOfProperty(prop.name()) != i)
                continue; // redeclared by a derived class: written there
            bool decided = false;
            if (!IsStored(object, prop, decided))
                continue;
            const QMetaProperty defProp = SameProperty(def, prop.name());
            const QVariant value = prop.read(object);
            if (IsObjectPointer(prop)) {
                QObject* sub = value.value<QObject*>();
                QObject* defSub = defProp.isValid() ? defProp.read(def).value<QObject*>() : nullptr;
                // A component is written as a name and not entered, so components that refer to
                // each other cannot cause endless recursion. An unnamed one has nothing to be
                // referred to by and is skipped.
                if (auto* component = dynamic_cast<TComponent*>(sub)) {
                    if (prop.isWritable() && !component->Name().isEmpty() && InFile(component))
                        Line(level, prefix + name, component->Name());
                } else if (auto* collection = qobject_cast<TCollection*>(sub)) {
                    WriteCollection(collection, qobject_cast<TCollection*>(defSub), prefix + name, level, depth);
                } else if (sub && depth < MaxSubObjectDepth) {
                    WriteProperties(sub, defSub, prefix + name + QLatin1Char('.'), level, depth + 1);
                }
                continue;
            }
            // Tested only after the object pointers, so that sub-objects and collections with just
            // a getter are still written through.
            if (!prop.isWritable())
                continue;
            const QString text = ValueText(prop, value, level);
            if (text.isNull())
                continue; // a type forms cannot hold
            // Comparing texts needs no equality operator for the type. Both texts use the same
            // level, so lists that span lines match as well.
            if (!decided && defProp.isValid() && ValueText(defProp, defProp.read(def), level) == text)
                continue;
            const QString path = prop.metaType().id() == QMetaType::QStringList ? prefix + name + QStringLiteral(".Strings")
                                                                                : prefix + name;
            Line(level, path, text);
        }
    }

    void WriteCollection(TCollection* collection, TCollection* def, const QString& path, int level, int depth)
    {
        // An empty collection is written, as <>, only if the default one has items, because the
        // reader must then end up with none. A collection with items is written in full.
        if (collection->Count() == 0 && (!def || def->Count() == 0))
            return;
        QString saved;
        // Leaves out_ empty so that WriteProperties fills it with the items alone; the second swap
        // restores the earlier text and leaves the items in saved. Nested collections repeat this,
        // each with its own saved.
        std::swap(saved, out_);
        for (int i = 0; i < collection->Count(); ++i) {
            out_ += Indent(level + 1) + QStringLiteral("item\n");
            std::unique_ptr<QObject> defItem = collection->CreateDefaultItem();
            // The prefix starts empty again, so paths are relative to the item, and each item is
            // compared with a fresh default item.
            WriteProperties(collection->Item(i), defItem.get(), QString(), level + 2, depth + 1);
            out_ += Indent(level + 1) + QStringLiteral("end");
            // The last item gets no line break, so the closing > directly follows its end.
            if (i + 1 < collection->Count())
                out_ += QLatin1Char('\n');
        }
        std::swap(saved, out_);
        out_ += Indent(level) + path + QStringLiteral(" = <") + (saved.isEmpty() ? QString() : QLatin1Char('\n') + saved) +
                QStringLiteral(">\n");
    }

    void Line(int level, const QString& path, const QString& text)
    {
        out_ += Indent(level) + path + QStringLiteral(" = ") + text + QLatin1Char('\n');
    }

    const TComponent* root_;
    QString out_;
    std::map<const QMetaObject*, std::unique_ptr<TComponent>> defaults_;
    // A null value means the class was looked up and has no entry of its own.
    std::map<const QMetaObject*, const TRegisteredClass*> entries_;
    std::unordered_map<const TComponent*, std::vector<const TComponent*>> children_;
};

} // namespace

bool IsFormPropertyType(const QMetaProperty& prop)
{
    if (IsObjectPointer(prop))
        return true;
    // A default-constructed value is enough, since whether ValueText returns null depends on the
    // type. Object pointers are answered above because ValueText has no case for them.
    QVariant sample(prop.metaType());
    return !ValueText(prop, sample, 0).isNull();
}

QString WriteComponent(const TComponent* root)
{
    return TFormWriter(root).Write();
}

} // namespace qu

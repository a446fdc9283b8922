/*
 * Offers the library's registered controls to Qt Designer as widgets. The collection starts the
 * library if nothing has done so, walks the class registry and makes one plugin object for each
 * class derived from a drawable library base. Each plugin makes real controls through NewControl:
 * for the form being designed, for its icon and for the start size in its XML. Controls for a form
 * also get their nested settings as dotted dynamic properties.
 */
#include "designer/QuendalDesignerPlugin.h"

#include "library/framework/_GClass.h"
#include "library/services/_QuProc.h"
#include "platform/components/Controls.h"
#include "platform/graphics/Color.h"

#include <QMetaProperty>
#include <QPainter>
#include <QPixmap>
#include <memory>

namespace qu {

namespace {

constexpr int IconSize = 32;

// Decided from the meta-object alone, so no instance is made just to test a class. Registered
// components outside these three bases are passed over.
bool IsLibraryControl(const QMetaObject* meta)
{
    return meta->inherits(&TQuGraphicControl::staticMetaObject) || meta->inherits(&TQuCustomControl::staticMetaObject)
        || meta->inherits(&TQuBinGControl::staticMetaObject);
}

// Makes a control that the returned pointer owns, or answers null when the class makes something
// other than a TControl; that object is then deleted here.
std::unique_ptr<TControl> NewControl(const TRegisteredClass& c, QWidget* parent)
{
    std::unique_ptr<TComponent> made(c.Create(nullptr));
    auto* control = dynamic_cast<TControl*>(made.get());
    if (!control)
        return nullptr;
    // Ownership moves to a pointer of the control's type before the calls below, so a throw in
    // them still deletes the control.
    made.release();
    std::unique_ptr<TControl> owned(control);
    control->SetParent(parent);
    control->Loaded();
    return owned;
}

// The types that Designer's property editor edits as dynamic properties, and the value it shows.
QVariant EditableValue(const QMetaProperty& p, const QObject* object)
{
    // An invalid value tells AddSettingsProperties to leave the property out.
    if (p.isEnumType() || !p.isWritable() || !p.isStored())
        return QVariant();
    const QVariant v = p.read(object);
    switch (p.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::Double:
    case QMetaType::QString: return v;
    case QMetaType::Float: return v.toDouble();
    default: break;
    }
    // The type id of TColor is not one of the constants a case label can name, so it is compared
    // here.
    if (p.metaType() == QMetaType::fromType<TColor>())
        return ToQColor(v.value<TColor>());
    return QVariant();
}

// Gives the control one dynamic property per editable property of its settings objects
// ("SignalSettings.ValueTo", "BarSettings.Bevel.Width"); the control passes changes of them on
// to the settings object. Components it refers to (data sources, indicators) are left out.
void AddSettingsProperties(TControl* root, QObject* object, const QString& prefix, int depth)
{
    // For "SignalSettings.ValueTo", depth 0 finds the pointer SignalSettings and recurses with the
    // prefix "SignalSettings."; depth 1 then reads ValueTo and stores it under the joined name.
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (!p.isReadable() || !p.isStored() || qstrcmp(p.name(), "objectName") == 0)
            continue;
        const QString name = prefix + QString::fromLatin1(p.name());
        if (p.metaType().flags() & QMetaType::PointerToQObject) {
            QObject* sub = p.read(object).value<QObject*>();
            // The depth limit also ends a cycle of settings objects that refer to each other. The
            // deepest object visited is at depth 3, so a name has at most four parts.
            if (sub && depth < 3 && !dynamic_cast<TComponent*>(sub))
                AddSettingsProperties(root, sub, name + QLatin1Char('.'), depth + 1);
            continue;
        }
        if (depth == 0)
            continue; // the control's own properties are in Designer's editor already
        const QVariant value = EditableValue(p, object);
        // Set on the root, not on the object that was read. A declared property cannot have a dot
        // in its name, so this makes a dynamic one.
        if (value.isValid())
            root->setProperty(name.toLatin1().constData(), value);
    }
}

} // namespace

TQuWidgetPlugin::TQuWidgetPlugin(const TRegisteredClass& Class, QObject* parent) : QObject(parent), class_(Class) {}

QString TQuWidgetPlugin::name() const { return QStringLiteral("qu::") + class_.Name; }

QString TQuWidgetPlugin::group() const { return QStringLiteral("Quendal"); }

QString TQuWidgetPlugin::toolTip() const { return class_.Name; }

QString TQuWidgetPlugin::whatsThis() const
{
    return QStringLiteral("%1 of the Quendal instrument library").arg(class_.Name);
}

QString TQuWidgetPlugin::includeFile() const { return QStringLiteral("library/Quendal.h"); }

// Drawn from the control itself at its start size, fitted into the icon.
QIcon TQuWidgetPlugin::icon() const
{
    // The picture is taken once and kept; a null icon means that none has been made yet.
    if (!icon_.isNull())
        return icon_;
    std::unique_ptr<TControl> sample = NewControl(class_, nullptr);
    if (!sample)
        return icon_;
    const QPixmap shot = sample->grab();
    QPixmap square(IconSize, IconSize);
    square.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the icon.
        QPainter painter(&square);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QPixmap fitted = shot.scaled(IconSize, IconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Centred on the shorter side: a control of 60 x 120 shrinks to 16 x 32 and is drawn at x
        // = 8, y = 0.
        painter.drawPixmap((IconSize - fitted.width()) / 2, (IconSize - fitted.height()) / 2, fitted);
    }
    icon_ = QIcon(square);
    return icon_;
}

QWidget* TQuWidgetPlugin::createWidget(QWidget* parent)
{
    std::unique_ptr<TControl> control = NewControl(class_, parent);
    if (!control)
        return nullptr;
    AddSettingsProperties(control.get(), control.get(), QString(), 0);
    // From here the control belongs to the caller and its Qt parent.
    return control.release();
}

QString TQuWidgetPlugin::domXml() const
{
    std::unique_ptr<TControl> sample = NewControl(class_, nullptr);
    const int width = sample ? sample->Width() : 100;
    const int height = sample ? sample->Height() : 100;
    // Drops the first letter and lowers the next: TQuVMeter gives quVMeter. The class name
    // therefore needs at least two characters.
    QString object = class_.Name.mid(1);
    object[0] = object[0].toLower();
    return QStringLiteral("<ui language=\"c++\">\n"
                          " <widget class=\"%1\" name=\"%2\">\n"
                          "  <property name=\"geometry\"><rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect></property>\n"
                          " </widget>\n"
                          "</ui>\n")
        .arg(name(), object)
        .arg(width)
        .arg(height);
}

TQuendalWidgets::TQuendalWidgets(QObject* parent) : QObject(parent)
{
    // Loaded into a running Designer, the library may have missed the application's start.
    if (QuLibraryStartCount() == 0)
        QuLibraryStartup();
    // The plugins are children of this collection, which deletes them; widgets_ only lists them,
    // in registry order.
    for (const TRegisteredClass& c : RegisteredComponentClasses())
        if (IsLibraryControl(c.MetaObject))
            widgets_.append(new TQuWidgetPlugin(c, this));
}

} // namespace qu

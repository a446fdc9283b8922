// Loads the built Designer plugin the way Designer does and checks what its widget box offers.
// The test links Qt only: everything it learns comes through the plugin.
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <QApplication>
#include <QImage>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

// Colours a picture uses: a painted control has more than one.
int Colours(const QImage& image)
{
    // The set keeps each distinct pixel value once, and alpha is part of a QRgb, so a transparent
    // ground counts as a colour too. A null image has height 0 and gives 0.
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            seen.insert(image.pixel(x, y));
    return static_cast<int>(seen.size());
}

// The plugin is loaded once for the whole suite and its list is shared by the tests through
// statics. The interfaces in the list live in the plugin, so it must stay loaded for as long as
// any test uses them.
class DesignerPlugin : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        loader = new QPluginLoader(QStringLiteral(QU_DESIGNER_PLUGIN));
        // instance() is null when the plugin cannot be loaded and qobject_cast passes null
        // through, so the assertion below covers both a failed load and a plugin without the
        // collection interface.
        auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader->instance());
        ASSERT_NE(collection, nullptr) << loader->errorString().toStdString();
        widgets = collection->customWidgets();
    }
    static QPluginLoader* loader;
    static QList<QDesignerCustomWidgetInterface*> widgets;
};
QPluginLoader* DesignerPlugin::loader = nullptr;
QList<QDesignerCustomWidgetInterface*> DesignerPlugin::widgets;

// The name must match in full, namespace included; without a match the result is nullptr. Tests
// that call createWidget on the result directly rely on the class being offered.
QDesignerCustomWidgetInterface* Find(const QList<QDesignerCustomWidgetInterface*>& list, const QString& name)
{
    for (auto* w : list)
        if (w->name() == name)
            return w;
    return nullptr;
}

} // namespace

TEST_F(DesignerPlugin, OffersEveryControlInTheQuendalGroup)
{
    // A lower bound, so adding controls does not break the test. It has to stop the test: with an
    // empty list the loop below would check nothing and pass.
    ASSERT_GE(widgets.size(), 33) << "plain and data-aware controls";
    for (const char* name : {"qu::TQuVMeter", "qu::TQuGradient", "qu::TQuToggleSwitch", "qu::TQuDBVSlider", "qu::TQuDBColBitBtn"})
        EXPECT_NE(Find(widgets, QString::fromLatin1(name)), nullptr) << name;
    for (QDesignerCustomWidgetInterface* w : widgets) {
        SCOPED_TRACE(w->name().toStdString());
        EXPECT_EQ(w->group(), QStringLiteral("Quendal"));
        EXPECT_TRUE(w->name().startsWith(QStringLiteral("qu::TQu")));
        EXPECT_EQ(w->includeFile(), QStringLiteral("library/Quendal.h"));
        EXPECT_FALSE(w->isContainer());
        EXPECT_TRUE(w->domXml().contains(w->name()));
        const QImage icon = w->icon().pixmap(32, 32).toImage();
        ASSERT_FALSE(icon.isNull());
        // A flat shape on a flat ground already has two colours, so a real picture of a control
        // must have more.
        EXPECT_GT(Colours(icon), 2) << "drawn from the control";
    }
}

TEST_F(DesignerPlugin, DroppedControlsPaintThemselves)
{
    QWidget form;
    form.resize(400, 400);
    for (QDesignerCustomWidgetInterface* w : widgets) {
        SCOPED_TRACE(w->name().toStdString());
        // The widget is a child of the form but is deleted at the end of each round, before the
        // form; a deleted child leaves its parent, so nothing is deleted twice.
        std::unique_ptr<QWidget> widget(w->createWidget(&form));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(QString::fromLatin1(widget->metaObject()->className()), w->name());
        EXPECT_EQ(widget->parentWidget(), &form);
        // grab() renders the widget without the form ever being shown.
        EXPECT_GT(Colours(widget->grab().toImage()), 2);
    }
}

// Settings objects show as dotted properties; editing one changes the settings object.
TEST_F(DesignerPlugin, SettingsAreEditableAsDottedProperties)
{
    QWidget form;
    std::unique_ptr<QWidget> meter(Find(widgets, QStringLiteral("qu::TQuVMeter"))->createWidget(&form));
    // dynamicPropertyNames() lists only what was added with setProperty at run time, so the dotted
    // names are found here and not among the declared properties.
    const QList<QByteArray> names = meter->dynamicPropertyNames();
    for (const char* name : {"SignalSettings.ValueTo", "SignalSettings.ValueUnit", "ScaleSettings.Steps",
                             "SectorSettings.Sector1Color", "MinMax.MinVisible"})
        EXPECT_TRUE(names.contains(name)) << name;
    EXPECT_FALSE(names.contains("SignalSettings.objectName"));
    EXPECT_FALSE(names.contains("MinMax.Min")) << "not stored: not a design-time setting";
    EXPECT_EQ(meter->property("SignalSettings.ValueTo").toDouble(), 100.0);

    // Reads the value from the settings object itself, past the dotted property, so the two can be
    // compared.
    auto settings = [&](const char* object, const char* name) {
        return meter->property(object).value<QObject*>()->property(name);
    };
    // For a dynamic property Qt delivers the change event before setProperty returns, so the
    // settings object can be checked on the next line.
    meter->setProperty("SignalSettings.ValueTo", 250.0);
    EXPECT_EQ(settings("SignalSettings", "ValueTo").toFloat(), 250.0f);
    meter->setProperty("SectorSettings.Sector1Color", QColor(10, 20, 30));
    EXPECT_EQ(meter->property("SectorSettings.Sector1Color").value<QColor>(), QColor(10, 20, 30));
    // A value the settings refuse: the property shows what the settings kept.
    meter->setProperty("SignalSettings.ValueTo", 0.0); // equal to ValueFrom
    EXPECT_EQ(settings("SignalSettings", "ValueTo").toFloat(), 250.0f);
    EXPECT_EQ(meter->property("SignalSettings.ValueTo").toDouble(), 250.0);
}

// The properties that Designer's own editor shows for a control, by type: what it can edit.
TEST_F(DesignerPlugin, PublishedPropertiesHaveTypesDesignerEdits)
{
    QWidget form;
    std::unique_ptr<QWidget> slider(Find(widgets, QStringLiteral("qu::TQuVSlider"))->createWidget(&form));
    const QMetaObject* meta = slider->metaObject();
    for (const char* name : {"Value", "Digit", "ChangeLarge", "EnableKeyboard"}) {
        // An unknown name gives index -1, and property(-1) is an invalid QMetaProperty, which the
        // assertion catches.
        const QMetaProperty p = meta->property(meta->indexOfProperty(name));
        ASSERT_TRUE(p.isValid()) << name;
        EXPECT_TRUE(p.isDesignable()) << name;
        EXPECT_FALSE(p.hasStdCppSet()) << name << ": Designer saves it for setProperty, which uic then uses";
    }
}

#pragma once
// The Qt Designer plugin: every control of the library, data-aware ones included, in the widget
// box's "Quendal" group. The list comes from the class registry, so a newly registered control
// appears without a change here.
#include "platform/forms/ClassRegistry.h"
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <QIcon>
#include <QObject>

class QDesignerFormEditorInterface;

namespace qu {

// One control class as Designer sees it.
class TQuWidgetPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    TQuWidgetPlugin(const TRegisteredClass& Class, QObject* parent);

    // The C++ name that uic writes: qu::TQuVMeter.
    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override { return false; }
    // A control as a program makes it: no owner, the Qt parent, ready (Loaded); its sub-object
    // settings show as dotted properties ("SignalSettings.ValueTo").
    QWidget* createWidget(QWidget* parent) override;
    bool isInitialized() const override { return initialized_; }
    void initialize(QDesignerFormEditorInterface*) override { initialized_ = true; }
    QString domXml() const override;

private:
    const TRegisteredClass class_;
    mutable QIcon icon_;
    bool initialized_ = false;
};

class TQuendalWidgets : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit TQuendalWidgets(QObject* parent = nullptr);
    QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return widgets_; }

private:
    QList<QDesignerCustomWidgetInterface*> widgets_;
};

} // namespace qu

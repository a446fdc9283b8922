#pragma once
// The library-info object: one per process, shown by every control as QuInfo and never streamed.
#include "platform/components/Classes.h"
#include <QObject>
#include <QString>

namespace qu {

class TQuInfo : public QObject, public TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString pName READ pName STORED false)
    Q_PROPERTY(QString pVersion READ pVersion STORED false)
    Q_PROPERTY(QString Copyright READ Copyright STORED false)
    Q_PROPERTY(QString Mail READ Mail STORED false)
    Q_PROPERTY(QString WWW READ WWW STORED false)

public:
    explicit TQuInfo(QObject* parent = nullptr);

    const QString& pName() const { return name_; }
    const QString& pVersion() const { return version_; }
    const QString& Copyright() const { return copyright_; }
    const QString& Mail() const { return mail_; }
    const QString& WWW() const { return www_; }

protected:
    const QObject* PersistentObject() const override { return this; }

private:
    QString name_;
    QString version_;
    QString copyright_;
    QString mail_;
    QString www_;
};

// The one shared object. Library start-up creates it and shut-down frees it (after the last
// control); until start-up has run, the first call creates it.
TQuInfo* SharedQuInfo();
// Creates the shared object if there is none.
void CreateSharedQuInfo();
// Frees the shared object; a later SharedQuInfo creates a new one.
void FreeSharedQuInfo();

} // namespace qu

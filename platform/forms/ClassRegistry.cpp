/*
 * Keeps one process-wide list of component classes and looks them up by name, ignoring case.
 * Registration and lookups all go through Registry(), which puts the standard controls in on first
 * use, so no caller has to set anything up.
 */
#include "platform/forms/ClassRegistry.h"

#include "platform/forms/StandardClasses.h"

#include <QMetaObject>

namespace qu {

namespace {

std::vector<TRegisteredClass>& Registry()
{
    static std::vector<TRegisteredClass> classes;
    // The platform's standard controls come first, whoever asks first.
    static bool standard = false;
    if (!standard) {
        // Set before the call: classes registered there come back through Registry(), which would
        // otherwise start the registration over without end.
        standard = true;
        RegisterStandardClasses();
    }
    return classes;
}

TRegisteredClass* FindEntry(const QString& name)
{
    for (TRegisteredClass& entry : Registry())
        if (entry.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

} // namespace

QString ClassNameOf(const QMetaObject* meta)
{
    const QString full = QString::fromLatin1(meta->className());
    const qsizetype colon = full.lastIndexOf(QLatin1String("::"));
    return colon < 0 ? full : full.mid(colon + 2);
}

void RegisterComponentClass(const QMetaObject* meta, TComponentFactory create)
{
    const QString name = ClassNameOf(meta);
    // FindEntry ignores case, so a name that differs just in case counts as taken.
    if (const TRegisteredClass* taken = FindEntry(name)) {
        if (taken->MetaObject == meta)
            return;
        throw EDuplicateClass(QStringLiteral("A class named %1 is already registered").arg(name));
    }
    Registry().push_back({name, meta, std::move(create)});
}

const TRegisteredClass* FindComponentClass(const QString& name)
{
    // The pointer holds until the next registration, which may move the entries.
    return FindEntry(name);
}

const TRegisteredClass& GetComponentClass(const QString& name)
{
    if (const TRegisteredClass* entry = FindEntry(name))
        return *entry;
    throw EClassNotFound(QStringLiteral("Class %1 not found").arg(name));
}

const std::vector<TRegisteredClass>& RegisteredComponentClasses()
{
    return Registry();
}

} // namespace qu

#include "Unit1.h"

#include "platform/forms/FormParser.h"
#include <QFile>

// The form file is a resource of the demo's static library, so it is registered by hand.
static void InitFormResource()
{
    Q_INIT_RESOURCE(Unit1);
}

TForm1::TForm1(qu::TComponent* AOwner, const std::function<void(TForm1*)>& beforeLoaded) : qu::TForm(AOwner)
{
    InitFormResource();
    QFile file(QStringLiteral(":/demo/Unit1.dfm"));
    if (!file.open(QIODevice::ReadOnly))
        throw qu::EFormError(1, 1, QString(), QStringLiteral("the form description is missing"));
    ReadForm(QString::fromUtf8(file.readAll()), [&] {
        if (beforeLoaded)
            beforeLoaded(this);
    });
}

TForm1::~TForm1()
{
    Destroying();
}

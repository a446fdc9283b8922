/*
 * Builds the demonstration's window from a form description held as a resource and handles a
 * change that cannot be saved. The constructor registers the resource, reads the form with the
 * caller's hook passed along, and then installs the question about unsaved changes.
 */
#include "Unit1.h"

#include "platform/forms/FormParser.h"
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

// The form file is a resource of the demo's static library, so it is registered by hand.
static void InitFormResource()
{
    // The macro must be expanded outside any namespace, hence a plain static function. Without it
    // the linker can drop the resource from a static library, and the form would not open.
    Q_INIT_RESOURCE(Unit1);
}

TForm1::TForm1(qu::TComponent* AOwner, const std::function<void(TForm1*)>& beforeLoaded) : qu::TForm(AOwner)
{
    InitFormResource();
    QFile file(QStringLiteral(":/demo/Unit1.dfm"));
    if (!file.open(QIODevice::ReadOnly))
        throw qu::EFormError(1, 1, QString(), QStringLiteral("the form description is missing"));
    ReadForm(QString::fromUtf8(file.readAll()), [&] {
        // The default hook is an empty function, and calling that would throw.
        if (beforeLoaded)
            beforeLoaded(this);
    });
    OnPostFailed = [this](qu::TDataSet*, const QString& message) { return AskAboutPendingChange(message); };
}

qu::TPendingChangeAction TForm1::AskAboutPendingChange(const QString& message)
{
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    QStringLiteral("The change to the current record could not be saved.\n\n%1").arg(message),
                    QMessageBox::NoButton, this);
    QPushButton* retry = box.addButton(QStringLiteral("Retry"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Discard the change"), QMessageBox::DestructiveRole);
    QPushButton* stay = box.addButton(QStringLiteral("Stay"), QMessageBox::RejectRole);
    box.setObjectName(QStringLiteral("PendingChangeQuestion"));
    box.setDefaultButton(retry);
    // Escape or closing the box counts as Stay, so leaving the question unanswered discards
    // nothing.
    box.setEscapeButton(stay);
    box.exec();
    if (box.clickedButton() == retry)
        return qu::pcRetry;
    if (box.clickedButton() == discard)
        return qu::pcDiscard;
    return qu::pcStay;
}

TForm1::~TForm1()
{
    // Called while the object is still a TForm1; in a base destructor virtual calls no longer
    // reach this class.
    Destroying();
}

/*
 * Installs the application's exception handler, which writes each error to stderr and then shows
 * it either in one reusable window or, once the flag is set, in a blocking message.
 */
#include "ErrorWindow.h"

#include "platform/components/Application.h"
#include <QMessageBox>
#include <QPointer>
#include <cstdio>

namespace demo {

namespace {
bool modal = false;
}

void ShowErrorsModally() { modal = true; }

void ShowErrorsOnScreen()
{
    qu::Application()->OnException = [](qu::TObject*, const std::exception& e) {
        const QString text = qu::ExceptionClassName(e) + QStringLiteral(": ") + QString::fromUtf8(e.what());
        std::fprintf(stderr, "Project1: %s\n", qPrintable(text));
        static QPointer<QMessageBox> box;
        if (modal) {
            QMessageBox::critical(nullptr, QStringLiteral("Project1"), text);
            return;
        }
        // Closing the window deletes it, which clears the QPointer, so the next error builds a new
        // window; until then the open one only gets new text.
        if (!box) {
            box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Project1"), QString());
            box->setObjectName(ErrorWindowName);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->setModal(false);
        }
        box->setText(text);
        box->show();
        box->raise();
    };
}

} // namespace demo

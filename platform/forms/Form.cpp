#include "platform/forms/Form.h"

#include "platform/forms/FormReader.h"
#include <QCloseEvent>

namespace qu {

TForm::TForm(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetTabStop(false);
    setWindowTitle(QString());
    SetBounds(0, 0, 320, 240);
}

TForm::~TForm()
{
    Destroying();
}

void TForm::ReadForm(const QString& text, const std::function<void()>& beforeLoaded)
{
    ReadComponentInto(text, this, beforeLoaded);
}

void TForm::TextChanged()
{
    setWindowTitle(Caption());
}

void TForm::closeEvent(QCloseEvent* e)
{
    Guarded([&] {
        if (OnClose)
            OnClose(this);
    });
    TCustomControl::closeEvent(e);
}

} // namespace qu

/*
 * Runs a window that is filled from form text and settles unsaved dataset edits before it closes.
 * ReadForm hands the text to the reader with the form itself as root. A close request goes through
 * PostPendingChanges first; only when that answers true do OnClose and then the base class handler
 * run.
 */
#include "platform/forms/Form.h"

#include "platform/components/Application.h"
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

bool TForm::PostPendingChanges()
{
    const auto pending = [](const TDataSet* ds) {
        return ds->Active() && (ds->State() == dsEdit || ds->State() == dsInsert);
    };
    const std::vector<TComponent*> components = ComponentList();
    for (TComponent* c : components) {
        auto* ds = dynamic_cast<TDataSet*>(c);
        if (!ds)
            continue;
        // pcRetry matches neither test below, so the loop comes round and posts again; it ends
        // once the dataset has left the edit and insert states.
        while (pending(ds)) {
            try {
                ds->CheckBrowseMode();
            } catch (const Exception& e) {
                if (!pending(ds)) {
                    // Refused and no longer pending (another user's change is shown now).
                    Application()->HandleException(e, ds);
                    return false;
                }
                TPendingChangeAction action = pcStay;
                if (OnPostFailed)
                    action = OnPostFailed(ds, e.Message());
                else
                    Application()->HandleException(e, ds);
                // Returning at once leaves the datasets after this one unposted, while those
                // before it are already settled.
                if (action == pcStay)
                    return false;
                if (action == pcDiscard)
                    ds->Cancel();
            }
        }
    }
    return true;
}

void TForm::closeEvent(QCloseEvent* e)
{
    bool mayClose = false; // an unexpected error keeps the window and its data
    Guarded([&] { mayClose = PostPendingChanges(); });
    if (!mayClose) {
        e->ignore();
        return;
    }
    Guarded([&] {
        if (OnClose)
            OnClose(this);
    });
    TCustomControl::closeEvent(e);
}

} // namespace qu

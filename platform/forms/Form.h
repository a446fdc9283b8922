#pragma once
// A top-level window made from a form file: the form reads its description (components,
// properties, references) into itself and then shows like any Qt window.
#include "platform/components/Controls.h"
#include "platform/data/DB.h"
#include <functional>

namespace qu {

// What to do with a change that could not be posted as its window closes.
enum TPendingChangeAction : int { pcRetry, pcDiscard, pcStay };
using TPostFailedEvent = std::function<TPendingChangeAction(TDataSet* DataSet, const QString& Message)>;

class TForm : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(qu::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(qu::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth STORED false)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight STORED false)
    Q_PROPERTY(int PixelsPerInch READ PixelsPerInch WRITE SetPixelsPerInch)

public:
    explicit TForm(TComponent* AOwner = nullptr);
    ~TForm() override;

    // Reads a form description into this form (see ReadComponentInto).
    void ReadForm(const QString& text, const std::function<void()>& beforeLoaded = {});

    void SetClientWidth(int value) { SetWidth(value); }
    void SetClientHeight(int value) { SetHeight(value); }
    // The resolution the form was designed at. Sizes are in pixels at 96 per inch whatever the
    // value; it is kept so that the file reads back unchanged.
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int value) { pixelsPerInch_ = value; }

    // Posts the pending changes of the datasets the form owns and answers whether the form may
    // close. A post that fails asks OnPostFailed; unassigned, the failure is reported and the
    // form stays open with the change. A change refused because another user changed the record
    // is reported and the form stays open, showing the stored record.
    bool PostPendingChanges();

    // Closing the window first posts pending changes (PostPendingChanges), then hides the form;
    // the application ends with its last window.
    TNotifyEvent OnClose;
    TPostFailedEvent OnPostFailed;

protected:
    void TextChanged() override;
    void closeEvent(QCloseEvent* e) override;

private:
    int pixelsPerInch_ = 96;
};

} // namespace qu

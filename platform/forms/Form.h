#pragma once
// A top-level window made from a form file: the form reads its description (components,
// properties, references) into itself and then shows like any Qt window.
#include "platform/components/Controls.h"
#include <functional>

namespace qu {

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

    // Closing the window hides the form; the application ends with its last window.
    TNotifyEvent OnClose;

protected:
    void TextChanged() override;
    void closeEvent(QCloseEvent* e) override;

private:
    int pixelsPerInch_ = 96;
};

} // namespace qu

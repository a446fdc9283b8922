#pragma once
// Text controls of a form: a label, a captioned group box and a multi-line text memo.
#include "platform/components/Controls.h"
#include "platform/graphics/Font.h"
#include <QStringList>
#include <limits>

class QPlainTextEdit;

namespace qu {

// A caption drawn in the control's font; with AutoSize the control fits the text, and when
// Transparent the parent shows around the letters.
class TLabel : public TGraphicControl {
    Q_OBJECT
public:
    enum TTextAlignment : int { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TTextAlignment)

private:
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(qu::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(qu::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(qu::TLabel::TTextAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)

public:
    explicit TLabel(TComponent* AOwner = nullptr);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    TTextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TTextAlignment value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);

    void Loaded() override;

protected:
    void Paint() override;
    void TextChanged() override;
    void FontChanged() override;

private:
    void AdjustBounds();
    // The caption broken into the lines drawn, at most maxLines of them.
    QStringList Lines(qsizetype maxLines = std::numeric_limits<qsizetype>::max()) const;

    TTextAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    bool transparent_ = false;
    bool wordWrap_ = false;
};

// A frame with a caption in its top edge that holds other controls.
class TGroupBox : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(qu::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(qu::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)

public:
    explicit TGroupBox(TComponent* AOwner = nullptr);

protected:
    void Paint() override;
    void TextChanged() override { Invalidate(); }
};

// Multi-line plain text over Qt's text editor: Lines holds one string per line.
class TMemo : public TWinControl {
    Q_OBJECT
public:
    enum TScrollStyle : int { ssNone, ssHorizontal, ssVertical, ssBoth };
    Q_ENUM(TScrollStyle)

private:
    Q_PROPERTY(QStringList Lines READ Lines WRITE SetLines)
    Q_PROPERTY(qu::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(qu::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(qu::TMemo::TScrollStyle ScrollBars READ ScrollBars WRITE SetScrollBars)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)

public:
    explicit TMemo(TComponent* AOwner = nullptr);
    ~TMemo() override;

    QStringList Lines() const;
    void SetLines(const QStringList& value);
    bool ReadOnly() const;
    void SetReadOnly(bool value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle value);

    // The editor that shows the text (for tests and key input).
    QPlainTextEdit* Editor() const { return editor_; }

protected:
    void ColorChanged() override;
    void FontChanged() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ApplyLook();
    void TextEdited(int position, int added);
    void SetBreakAnywhere(bool value);

    QPlainTextEdit* editor_;
    bool breakAnywhere_ = false;
    bool settingLines_ = false;
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true;
};

} // namespace qu

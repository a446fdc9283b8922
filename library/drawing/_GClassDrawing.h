#pragma once
// Drawing settings: the gradient of a surface, the content insets, and the two bevels that frame
// almost every part of the controls.
//
// As everywhere in the library, published properties with a stored default are STORED true and
// come with a Q_INVOKABLE IsXStored() that says whether the value differs from the default.
#include "library/drawing/_QuProcDrawing.h"
#include "library/framework/_GClass.h"
#include "platform/graphics/BevelStyle.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Types.h"
#include <QObject>
#include <memory>

namespace qu {

class TCanvas;

// ---------------------------------------------------------------------------------------------
// Gradient settings
// ---------------------------------------------------------------------------------------------

// Two colours, a shape and a switch for the controls that offer a gradient surface.
class TQuGradSettings : public TQuPersistent {
    Q_OBJECT
    Q_PROPERTY(qu::TColor ColorFrom READ ColorFrom WRITE SetColorFrom STORED true)
    Q_PROPERTY(qu::TColor ColorTo READ ColorTo WRITE SetColorTo STORED true)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible STORED true)
    Q_PROPERTY(qu::QuGradient::TGradientStyle Style READ Style WRITE SetStyle STORED true)

public:
    static constexpr TColor DefaultColorFrom = RGB(226, 226, 226);
    static constexpr TColor DefaultColorTo = RGB(143, 143, 143);

    explicit TQuGradSettings(QObject* parent = nullptr) : TQuPersistent(parent) {}

    TColor ColorFrom() const { return colorFrom_; }
    TColor ColorTo() const { return colorTo_; }
    // Whether the owner paints the gradient at all.
    bool Visible() const { return visible_; }
    TGradientStyle Style() const { return style_; }

    void SetColorFrom(TColor v) { SetAndNotify(colorFrom_, v); }
    void SetColorTo(TColor v) { SetAndNotify(colorTo_, v); }
    void SetVisible(bool v) { SetAndNotify(visible_, v); }
    void SetStyle(TGradientStyle v) { SetAndNotify(style_, v); }

    Q_INVOKABLE bool IsColorFromStored() const { return colorFrom_ != DefaultColorFrom; }
    Q_INVOKABLE bool IsColorToStored() const { return colorTo_ != DefaultColorTo; }

protected:
    // Copies the four properties through Dest's setters, then Dest's Changed once more.
    void AssignTo(TPersistent* Dest) const override;

private:
    TColor colorFrom_ = DefaultColorFrom;
    TColor colorTo_ = DefaultColorTo;
    bool visible_ = false;
    TGradientStyle style_ = gsHorizontal1;
};

// ---------------------------------------------------------------------------------------------
// Content insets
// ---------------------------------------------------------------------------------------------

// Extra insets of a content rectangle on each side; negative values widen it.
class TQuOffset : public TQuPersistent {
    Q_OBJECT
    Q_PROPERTY(int Top READ Top WRITE SetTop STORED true)
    Q_PROPERTY(int Left READ Left WRITE SetLeft STORED true)
    Q_PROPERTY(int Right READ Right WRITE SetRight STORED true)
    Q_PROPERTY(int Bottom READ Bottom WRITE SetBottom STORED true)

public:
    explicit TQuOffset(QObject* parent = nullptr) : TQuPersistent(parent) {}

    int Top() const { return top_; }
    int Left() const { return left_; }
    int Right() const { return right_; }
    int Bottom() const { return bottom_; }
    void SetTop(int v) { SetAndNotify(top_, v); }
    void SetLeft(int v) { SetAndNotify(left_, v); }
    void SetRight(int v) { SetAndNotify(right_, v); }
    void SetBottom(int v) { SetAndNotify(bottom_, v); }

    Q_INVOKABLE bool IsTopStored() const { return top_ != 0; }
    Q_INVOKABLE bool IsLeftStored() const { return left_ != 0; }
    Q_INVOKABLE bool IsRightStored() const { return right_ != 0; }
    Q_INVOKABLE bool IsBottomStored() const { return bottom_ != 0; }

    // (R.Left + Left, R.Top + Top, R.Right - Right, R.Bottom - Bottom).
    TRect ApplyTo(const TRect& R) const;

protected:
    // Copies the four fields, then calls Dest's Changed once.
    void AssignTo(TPersistent* Dest) const override;

private:
    int top_ = 0;
    int left_ = 0;
    int right_ = 0;
    int bottom_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Bevels
// ---------------------------------------------------------------------------------------------

// The one-pixel lines of a bevel in its pen colour: outside the frame, inside it, both or none.
namespace QuBevelLine {
Q_NAMESPACE
enum TBevelLine : int { blNone, blOuter, blInner, blBoth };
Q_ENUM_NS(TBevelLine)
} // namespace QuBevelLine
using QuBevelLine::TBevelLine;
using enum QuBevelLine::TBevelLine;

// The small bevel of the colour bit button: Width rings of one-pixel 3D frames whose colours run
// along a shadow ramp and a highlight ramp.
class TQuBtnBevel : public TQuPersistent {
    Q_OBJECT
    Q_PROPERTY(qu::TColor ShadowColFrom READ ShadowColFrom WRITE SetShadowColFrom STORED true)
    Q_PROPERTY(qu::TColor ShadowColTo READ ShadowColTo WRITE SetShadowColTo STORED true)
    Q_PROPERTY(qu::TColor HighlightColFrom READ HighlightColFrom WRITE SetHighlightColFrom STORED true)
    Q_PROPERTY(qu::TColor HighlightColTo READ HighlightColTo WRITE SetHighlightColTo STORED true)
    Q_PROPERTY(int Width READ Width WRITE SetWidth STORED true)

public:
    static constexpr TColor DefaultHighlightColFrom = RGB(210, 210, 210);

    explicit TQuBtnBevel(QObject* parent = nullptr) : TQuPersistent(parent) {}

    TColor ShadowColFrom() const { return shadowColFrom_; }
    TColor ShadowColTo() const { return shadowColTo_; }
    TColor HighlightColFrom() const { return highlightColFrom_; }
    TColor HighlightColTo() const { return highlightColTo_; }
    int Width() const { return width_; }

    void SetShadowColFrom(TColor v) { SetAndNotify(shadowColFrom_, v); }
    void SetShadowColTo(TColor v) { SetAndNotify(shadowColTo_, v); }
    void SetHighlightColFrom(TColor v) { SetAndNotify(highlightColFrom_, v); }
    void SetHighlightColTo(TColor v) { SetAndNotify(highlightColTo_, v); }
    // A negative width is ignored (no change, no notification).
    void SetWidth(int v);

    Q_INVOKABLE bool IsShadowColFromStored() const { return shadowColFrom_ != clBlack; }
    Q_INVOKABLE bool IsShadowColToStored() const { return shadowColTo_ != clBtnShadow; }
    Q_INVOKABLE bool IsHighlightColFromStored() const { return highlightColFrom_ != DefaultHighlightColFrom; }
    Q_INVOKABLE bool IsHighlightColToStored() const { return highlightColTo_ != clBtnHighlight; }

    // Optionally fills R with FillColor, then draws Width rings, raised (highlight top-left) or
    // lowered; R moves inward by Width on every side.
    void DrawFrame(TCanvas* Canvas, TRect& R, bool Raised, bool Fill, TColor FillColor) const;

protected:
    // Copies the five properties, then calls Dest's Changed once.
    void AssignTo(TPersistent* Dest) const override;

private:
    TColor shadowColFrom_ = clBlack;
    TColor shadowColTo_ = clBtnShadow;
    TColor highlightColFrom_ = DefaultHighlightColFrom;
    TColor highlightColTo_ = clBtnHighlight;
    int width_ = 2;
};

// The bevel of the controls: an optional outer line, Width rings of 3D frames, an optional inner
// line, a gap of Spacing and a face colour or gradient; DrawBevel and DrawRoundBevel paint it and
// hand back the rectangle left for the content. Owns its Offset, SurfaceGrad and RoundShade;
// their changes reach the owner as changes of the bevel.
class TQuSBevel : public TQuPersistent {
    Q_OBJECT
    Q_PROPERTY(qu::TQuOffset* Offset READ Offset WRITE SetOffset STORED true)
    Q_PROPERTY(qu::BevelKinds::TBevelStyle Style READ Style WRITE SetStyle STORED true)
    Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing STORED true)
    Q_PROPERTY(qu::QuBevelLine::TBevelLine BevelLine READ BevelLine WRITE SetBevelLine STORED true)
    Q_PROPERTY(int Width READ Width WRITE SetWidth STORED true)
    Q_PROPERTY(qu::TColor Color READ Color WRITE SetColor STORED true)
    Q_PROPERTY(qu::TColor ColorShadowFrom READ ColorShadowFrom WRITE SetColorShadowFrom STORED true)
    Q_PROPERTY(qu::TColor ColorShadowTo READ ColorShadowTo WRITE SetColorShadowTo STORED true)
    Q_PROPERTY(qu::TColor ColorHighLightFrom READ ColorHighLightFrom WRITE SetColorHighLightFrom STORED true)
    Q_PROPERTY(qu::TColor ColorHighLightTo READ ColorHighLightTo WRITE SetColorHighLightTo STORED true)
    Q_PROPERTY(qu::TColor PenColor READ PenColor WRITE SetPenColor STORED true)
    Q_PROPERTY(qu::TQuGradSettings* SurfaceGrad READ SurfaceGrad WRITE SetSurfaceGrad STORED true)

public:
    static constexpr int RoundShadeSize = 30;

    explicit TQuSBevel(QObject* parent = nullptr);
    ~TQuSBevel() override;

    TQuOffset* Offset() const { return offset_.get(); }
    TBevelStyle Style() const { return style_; }
    int Spacing() const { return spacing_; }
    TBevelLine BevelLine() const { return bevelLine_; }
    int Width() const { return width_; }
    TColor Color() const { return color_; }
    TColor ColorShadowFrom() const { return colorShadowFrom_; }
    TColor ColorShadowTo() const { return colorShadowTo_; }
    TColor ColorHighLightFrom() const { return colorHighLightFrom_; }
    TColor ColorHighLightTo() const { return colorHighLightTo_; }
    TColor PenColor() const { return penColor_; }
    TQuGradSettings* SurfaceGrad() const { return surfaceGrad_.get(); }

    // The sub-objects stay the bevel's own: these copy the given values into them.
    void SetOffset(const TQuOffset* v);
    void SetSurfaceGrad(const TQuGradSettings* v);
    void SetStyle(TBevelStyle v) { SetAndNotify(style_, v); }
    void SetSpacing(int v) { SetAndNotify(spacing_, v); }
    void SetBevelLine(TBevelLine v) { SetAndNotify(bevelLine_, v); }
    // A negative width is ignored (no change, no notification).
    void SetWidth(int v);
    void SetColor(TColor v) { SetAndNotify(color_, v); }
    void SetColorShadowFrom(TColor v) { SetAndNotify(colorShadowFrom_, v); }
    void SetColorShadowTo(TColor v) { SetAndNotify(colorShadowTo_, v); }
    void SetColorHighLightFrom(TColor v) { SetAndNotify(colorHighLightFrom_, v); }
    void SetColorHighLightTo(TColor v) { SetAndNotify(colorHighLightTo_, v); }
    void SetPenColor(TColor v) { SetAndNotify(penColor_, v); }

    Q_INVOKABLE bool IsSpacingStored() const { return spacing_ != 5; }
    Q_INVOKABLE bool IsWidthStored() const { return width_ != 2; }
    Q_INVOKABLE bool IsColorStored() const { return color_ != clBtnFace; }
    Q_INVOKABLE bool IsColorShadowFromStored() const { return colorShadowFrom_ != clBtnShadow; }
    Q_INVOKABLE bool IsColorShadowToStored() const { return colorShadowTo_ != clBtnShadow; }
    Q_INVOKABLE bool IsColorHighLightFromStored() const { return colorHighLightFrom_ != clBtnHighlight; }
    Q_INVOKABLE bool IsColorHighLightToStored() const { return colorHighLightTo_ != clBtnHighlight; }
    Q_INVOKABLE bool IsPenColorStored() const { return penColor_ != clBlack; }

    // Distance from the outer edge to the content before the offsets: Spacing + Width, plus one
    // per drawn line. 0 until the first Changed.
    int Thickness() const { return thickness_; }
    // Set by the round controls right after creating their bevel; the shade exists after the
    // next Changed.
    bool RoundMode() const { return roundMode_; }
    void SetRoundMode(bool on) { roundMode_ = on; }
    // The 30 x 30 shade of the round bevel's ring, or null before it was made.
    TBitmap* RoundShade() const { return roundShade_.get(); }

    // Optionally fills R with FillColor, then draws Width rings on the highlight and shadow
    // ramps; R moves inward by Width on every side.
    void DrawFrame(TCanvas* Canvas, TRect& R, bool Raised, bool Fill, TColor FillColor) const;
    // Paints the rectangular bevel over R; R becomes the content rectangle (Thickness inward,
    // then the offsets), empty or inverted when R is too small.
    void DrawBevel(TCanvas* Canvas, TRect& R) const;
    // Paints the round bevel into the square R (nothing below 5 pixels, without RoundMode or
    // before the shade exists); R becomes the content rectangle. DX, DY shift every clip region.
    // With a visible surface gradient the canvas stays clipped to the face ellipse.
    void DrawRoundBevel(TCanvas* Canvas, TRect& R, int DX, int DY);

    // Recomputes Thickness, repaints the round shade in RoundMode, then reports the change.
    void Changed() override;

protected:
    // Copies every property (Offset and SurfaceGrad by Assign), then calls Dest's Changed once.
    void AssignTo(TPersistent* Dest) const override;

private:
    int ComputeThickness() const;
    void PaintRoundShade();

    std::unique_ptr<TQuOffset> offset_;
    TBevelStyle style_ = bsRaised;
    int spacing_ = 5;
    TBevelLine bevelLine_ = blNone;
    int width_ = 2;
    TColor color_ = clBtnFace;
    TColor colorShadowFrom_ = clBtnShadow;
    TColor colorShadowTo_ = clBtnShadow;
    TColor colorHighLightFrom_ = clBtnHighlight;
    TColor colorHighLightTo_ = clBtnHighlight;
    TColor penColor_ = clBlack;
    std::unique_ptr<TQuGradSettings> surfaceGrad_;
    int thickness_ = 0;
    bool roundMode_ = false;
    std::unique_ptr<TBitmap> roundShade_;
};

} // namespace qu

#include "platform/forms/StdControls.h"

#include "platform/graphics/Canvas.h"
#include "platform/rtl/Enums.h"
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

namespace qu {

// --- TLabel ----------------------------------------------------------------------------------

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    SetBounds(0, 0, 65, 17);
}

void TLabel::Loaded()
{
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TLabel::SetAutoSize(bool value)
{
    if (autoSize_ == value)
        return;
    autoSize_ = value;
    AdjustBounds();
}

void TLabel::SetTransparent(bool value)
{
    if (transparent_ == value)
        return;
    transparent_ = value;
    Invalidate();
}

void TLabel::SetAlignment(TTextAlignment value)
{
    CheckedEnum(value);
    if (alignment_ == value)
        return;
    alignment_ = value;
    Invalidate();
}

void TLabel::SetWordWrap(bool value)
{
    if (wordWrap_ == value)
        return;
    wordWrap_ = value;
    AdjustBounds();
    Invalidate();
}

void TLabel::TextChanged()
{
    AdjustBounds();
    Invalidate();
}

void TLabel::FontChanged()
{
    AdjustBounds();
    Invalidate();
}

// The caption broken into the lines drawn: at line feeds, and with WordWrap at blanks so
// that each line fits the width.
QStringList TLabel::Lines() const
{
    QString text = Caption();
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!wordWrap_ || autoSize_)
        return lines;
    const QFontMetrics metrics(Font()->Handle());
    QStringList wrapped;
    for (const QString& line : lines) {
        QString current;
        for (const QString& word : line.split(QLatin1Char(' '))) {
            const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (!current.isEmpty() && metrics.horizontalAdvance(candidate) > Width()) {
                wrapped << current;
                current = word;
            } else
                current = candidate;
        }
        wrapped << current;
    }
    return wrapped;
}

void TLabel::AdjustBounds()
{
    if (!autoSize_ || IsLoading())
        return;
    const QFontMetrics metrics(Font()->Handle());
    int width = 0;
    const QStringList lines = Lines();
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const int height = metrics.height() * int(lines.size());
    // Right-aligned labels grow to the left, centred ones both ways.
    int left = Left();
    if (alignment_ == taRightJustify)
        left += Width() - width;
    else if (alignment_ == taCenter)
        left += (Width() - width) / 2;
    SetBounds(left, Top(), width, height);
}

void TLabel::Paint()
{
    TCanvas* c = Canvas();
    if (!transparent_) {
        c->Brush()->SetColor(Color());
        c->FillRect(Rect(0, 0, Width(), Height()));
    }
    c->SetFont(Font());
    c->Brush()->SetStyle(bsClear);
    if (!Enabled())
        c->Font()->SetColor(clGrayText);
    const int lineHeight = c->TextHeight(QStringLiteral("Ag"));
    int y = 0;
    for (const QString& line : Lines()) {
        const int w = c->TextWidth(line);
        const int x = alignment_ == taRightJustify ? Width() - w : alignment_ == taCenter ? (Width() - w) / 2 : 0;
        c->TextOut(x, y, line);
        y += lineHeight;
        if (y >= Height())
            break;
    }
}

// --- TGroupBox -------------------------------------------------------------------------------

TGroupBox::TGroupBox(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetTabStop(false);
    SetBounds(0, 0, 185, 105);
}

void TGroupBox::Paint()
{
    TCanvas* c = Canvas();
    c->SetFont(Font());
    const int textHeight = c->TextHeight(QStringLiteral("0"));
    // An etched frame whose top edge runs through the middle of the caption.
    TRect r = Rect(0, textHeight / 2 - 1, Width(), Height());
    TRect outer = r;
    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetColor(clBtnHighlight);
    c->Rectangle(r.Left + 1, r.Top + 1, r.Right, r.Bottom);
    c->Pen()->SetColor(clBtnShadow);
    c->Rectangle(outer.Left, outer.Top, outer.Right - 1, outer.Bottom - 1);
    if (Caption().isEmpty())
        return;
    c->Brush()->SetColor(Color());
    if (!Enabled())
        c->Font()->SetColor(clGrayText);
    c->TextOut(8, 0, Caption());
}

// --- TMemo -----------------------------------------------------------------------------------

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner), editor_(new QPlainTextEdit(this))
{
    SetTabStop(true);
    SetColor(clWindow);
    editor_->setFrameShape(QFrame::StyledPanel);
    editor_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusProxy(editor_);
    SetBounds(0, 0, 185, 89);
    ApplyLook();
}

TMemo::~TMemo()
{
    Destroying();
}

QStringList TMemo::Lines() const
{
    const QString text = editor_->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TMemo::SetLines(const QStringList& value)
{
    editor_->setPlainText(value.join(QLatin1Char('\n')));
}

bool TMemo::ReadOnly() const
{
    return editor_->isReadOnly();
}

void TMemo::SetReadOnly(bool value)
{
    editor_->setReadOnly(value);
}

void TMemo::SetWordWrap(bool value)
{
    wordWrap_ = value;
    editor_->setLineWrapMode(value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SetScrollBars(TScrollStyle value)
{
    CheckedEnum(value);
    scrollBars_ = value;
    const bool h = value == ssHorizontal || value == ssBoth;
    const bool v = value == ssVertical || value == ssBoth;
    editor_->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    editor_->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::ColorChanged()
{
    TWinControl::ColorChanged();
    ApplyLook();
}

void TMemo::FontChanged()
{
    TWinControl::FontChanged();
    ApplyLook();
}

void TMemo::ApplyLook()
{
    QPalette palette = editor_->palette();
    palette.setColor(QPalette::Base, ToQColor(Color()));
    palette.setColor(QPalette::Text, ToQColor(Font()->Color()));
    editor_->setPalette(palette);
    editor_->setFont(Font()->Handle());
    editor_->document()->setDocumentMargin(1);
}

void TMemo::resizeEvent(QResizeEvent* e)
{
    TWinControl::resizeEvent(e);
    editor_->setGeometry(0, 0, Width(), Height());
}

} // namespace qu

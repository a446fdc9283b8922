#include "platform/forms/StdControls.h"

#include "platform/graphics/Canvas.h"
#include "platform/rtl/Enums.h"
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cstdint>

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
// that each line fits the width. Each word is measured once, so a long caption on a wide label
// costs its length and not its square, and nothing is broken beyond the lines asked for.
QStringList TLabel::Lines(qsizetype maxLines) const
{
    QString text = Caption();
    text.remove(QLatin1Char('\r'));
    const bool wrap = wordWrap_ && !autoSize_;
    const QFontMetrics metrics(Font()->Handle());
    const int space = metrics.horizontalAdvance(QLatin1Char(' '));
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (lines.size() >= maxLines)
            break;
        if (!wrap) {
            lines << line;
            continue;
        }
        QString current;
        int64_t currentWidth = 0;
        for (const QString& word : line.split(QLatin1Char(' '))) {
            const int wordWidth = metrics.horizontalAdvance(word);
            if (current.isEmpty()) {
                current = word;
                currentWidth = wordWidth;
            } else if (currentWidth + space + wordWidth > Width()) {
                lines << current;
                if (lines.size() >= maxLines)
                    return lines;
                current = word;
                currentWidth = wordWidth;
            } else {
                current += QLatin1Char(' ');
                current += word;
                currentWidth += space + wordWidth;
            }
        }
        lines << current;
    }
    return lines;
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
    const qsizetype visibleLines = lineHeight > 0 ? Height() / lineHeight + 1 : std::numeric_limits<qsizetype>::max();
    int y = 0;
    for (const QString& line : Lines(visibleLines)) {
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

namespace {

// Qt wraps a word wider than the line by measuring the rest of the word again for every line it
// fills: the square of the word's length (minutes for a line of a million letters). A memo that
// holds a run this long without a place to break wraps anywhere instead, which costs its length.
constexpr qsizetype LongestUnbrokenRun = 1000;

bool HasLongUnbrokenRun(const QString& text)
{
    if (text.size() <= LongestUnbrokenRun)
        return false;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype last = 0;
    for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
        if (at - last > LongestUnbrokenRun)
            return true;
        last = at;
    }
    return text.size() - last > LongestUnbrokenRun;
}

} // namespace

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner), editor_(new QPlainTextEdit(this))
{
    SetTabStop(true);
    SetColor(clWindow);
    editor_->setFrameShape(QFrame::StyledPanel);
    editor_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusProxy(editor_);
    QObject::connect(editor_->document(), &QTextDocument::contentsChange, this,
                     [this](int position, int, int added) { TextEdited(position, added); });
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
    const QString text = value.join(QLatin1Char('\n'));
    const bool anywhere = HasLongUnbrokenRun(text);
    const QScopedValueRollback<bool> setting(settingLines_, true);
    // The old text goes first, so that a change of wrapping does not lay it out again.
    if (anywhere != breakAnywhere_) {
        editor_->clear();
        SetBreakAnywhere(anywhere);
    }
    editor_->setPlainText(text);
}

// An edit that makes a long unbroken run switches to wrapping anywhere before the text is laid
// out again. Only the blocks edited are looked at, which the layout goes over anyway.
void TMemo::TextEdited(int position, int added)
{
    if (settingLines_ || breakAnywhere_)
        return;
    const QTextDocument* document = editor_->document();
    const QTextBlock last = document->findBlock(position + added);
    for (QTextBlock block = document->findBlock(position); block.isValid(); block = block.next()) {
        if (HasLongUnbrokenRun(block.text())) {
            SetBreakAnywhere(true);
            return;
        }
        if (block == last)
            break;
    }
}

void TMemo::SetBreakAnywhere(bool value)
{
    breakAnywhere_ = value;
    editor_->setWordWrapMode(value ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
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

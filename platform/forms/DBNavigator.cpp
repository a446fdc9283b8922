/*
 * Turns button clicks into dataset calls, and the dataset's events back into button states. A
 * click runs BtnClick, which acts on the dataset behind the data link; the link's callbacks run
 * UpdateButtons, so BtnClick updates no button itself. A button's enum value is also its index in
 * buttons_, in the hint table and in the enabled table, so these orders must change together.
 * Layout and enabling index all ten buttons, which is why the constructor creates them before it
 * does either.
 */
#include "platform/forms/DBNavigator.h"

#include "platform/components/Application.h"
#include "platform/forms/DBGrid.h"
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QResizeEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>
#include <cstdint>

namespace qu {

// Each callback overridden here recomputes all the button states, so none has to work out which
// buttons its event affects. The pointer back is plain: the navigator owns the link.
class TNavDataLink : public TDataLink {
public:
    explicit TNavDataLink(TDBNavigator* navigator) : navigator_(navigator) {}

protected:
    void ActiveChanged() override { navigator_->UpdateButtons(); }
    void EditingChanged() override { navigator_->UpdateButtons(); }
    void DataSetChanged() override { navigator_->UpdateButtons(); }
    void DataSetScrolled(int) override { navigator_->UpdateButtons(); }
    void RecordChanged(TField*) override { navigator_->UpdateButtons(); }

private:
    TDBNavigator* navigator_;
};

namespace {

// Beyond this many pixels a button's face is drawn over the part that can be seen only: the style
// renders a face as a picture of the whole button, which for a navigator millions of pixels high
// takes minutes. Below it the face is drawn whole, so ordinary buttons look exactly as Qt draws them.
constexpr int64_t LargestWholeFace = int64_t(1) << 20;

class TNavButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        // The product is taken in 64 bits because 70000 by 70000 pixels would overflow an int. An
        // ordinary 24 by 25 button has 600 pixels and takes this path.
        if (int64_t(width()) * height() <= LargestWholeFace) {
            QToolButton::paintEvent(e);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        // The face over the visible part, widened so that its cut edges lie out of sight; the same
        // for every partial update, so no seams show. The glyph stays centred on the whole button.
        QRect seen = visibleRegion().boundingRect();
        // A widget rendered while hidden has no visible region, so the area asked for stands in.
        if (seen.isEmpty())
            seen = e->rect();
        constexpr int margin = 8;
        QStyleOptionToolButton face = option;
        // Clipping to rect() keeps the button's true borders where they are near. If rows 0 to 599
        // of a button two million pixels high are seen, the face ends at row 607 and its false
        // bottom edge stays out of view.
        face.rect = rect() & seen.adjusted(-margin, -margin, margin, margin);
        // Drawing the complex control also draws the label, centred on the face's rectangle.
        // Without icon and text only the panel appears here, and the glyph is drawn once, below.
        face.icon = QIcon();
        face.text.clear();
        painter.drawComplexControl(QStyle::CC_ToolButton, face);
        QStyleOptionToolButton label = option;
        const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
        label.rect = rect().adjusted(frame, frame, -frame, -frame);
        painter.drawControl(QStyle::CE_ToolButtonLabel, label);
    }
};

// The button pictures: small black glyphs, drawn here so that every style shows the same.
QIcon Glyph(TDBNavigator::TNavigateBtn button)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // x is the left edge. The triangle is 4 wide, runs from y 2 to 10 and has its point halfway,
    // at y 6.
    auto triangle = [&p](int x, bool left) {
        QPolygon t;
        if (left)
            t << QPoint(x + 4, 2) << QPoint(x + 4, 10) << QPoint(x, 6);
        else
            t << QPoint(x, 2) << QPoint(x, 10) << QPoint(x + 4, 6);
        p.drawPolygon(t);
    };
    switch (button) {
    case TDBNavigator::nbFirst: p.drawRect(2, 2, 1, 9); triangle(5, true); break;
    case TDBNavigator::nbPrior: triangle(4, true); break;
    case TDBNavigator::nbNext: triangle(4, false); break;
    case TDBNavigator::nbLast: triangle(3, false); p.drawRect(9, 2, 1, 9); break;
    case TDBNavigator::nbInsert: p.drawRect(5, 1, 2, 10); p.drawRect(1, 5, 10, 2); break;
    case TDBNavigator::nbDelete: p.drawRect(1, 5, 10, 2); break;
    case TDBNavigator::nbEdit: {
        QPolygon pencil;
        pencil << QPoint(2, 10) << QPoint(3, 7) << QPoint(8, 2) << QPoint(10, 4) << QPoint(5, 9);
        p.drawPolygon(pencil);
        break;
    }
    case TDBNavigator::nbPost: {
        p.setPen(QPen(Qt::black, 2));
        p.drawPolyline(QPolygon({QPoint(2, 6), QPoint(5, 9), QPoint(10, 3)}));
        break;
    }
    case TDBNavigator::nbCancel:
        p.setPen(QPen(Qt::black, 2));
        p.drawLine(3, 3, 9, 9);
        p.drawLine(9, 3, 3, 9);
        break;
    case TDBNavigator::nbRefresh: {
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This
        // one starts at the top and runs 270 degrees round to the right, leaving the upper right
        // quarter open; the arrowhead sits at the top end.
        p.drawArc(QRect(2, 2, 8, 8), 90 * 16, 270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygon({QPoint(5, 0), QPoint(8, 2), QPoint(5, 5)}));
        break;
    }
    }
    // The painter has to release the pixmap before the icon takes its copy.
    p.end();
    return QIcon(pixmap);
}

} // namespace

QString TDBNavigator::ButtonHint(TNavigateBtn button)
{
    static const char* const hints[ButtonCount] = {"First record", "Prior record", "Next record",  "Last record",
                                                   "Insert record", "Delete record", "Edit record", "Post edit",
                                                   "Cancel edit", "Refresh data"};
    return QString::fromLatin1(hints[button]);
}

TDBNavigator::TDBNavigator(TComponent* AOwner) : TCustomControl(AOwner), link_(std::make_unique<TNavDataLink>(this))
{
    SetTabStop(false);
    for (int i = 0; i < ButtonCount; ++i) {
        const auto button = TNavigateBtn(i);
        // The navigator is the Qt parent and deletes the buttons; buttons_ only refers to them.
        auto* b = new TNavButton(this);
        b->setIcon(Glyph(button));
        b->setToolTip(ButtonHint(button));
        // Without focus of its own, a clicked button leaves the focus in the control the user was
        // editing.
        b->setFocusPolicy(Qt::NoFocus);
        // Holding Prior or Next down keeps stepping through the records; the other actions run
        // once per click.
        b->setAutoRepeat(button == nbPrior || button == nbNext);
        QObject::connect(b, &QToolButton::clicked, this, [this, button] { GuardEventEntry(this, [&] { BtnClick(button); }); });
        buttons_.push_back(b);
    }
    SetShowHint(true);
    // Sizing can reach LayoutButtons through resizeEvent, so it must follow the loop. At 240
    // pixels each of the ten buttons gets 24.
    SetBounds(0, 0, 240, 25);
    UpdateButtons();
}

TDBNavigator::~TDBNavigator()
{
    Destroying();
    // Detaching here, while buttons_ still exists, matters because members are destroyed in
    // reverse order: buttons_ goes before link_, and a late callback would index a dead vector.
    link_->SetDataSource(nullptr);
}

TDataSource* TDBNavigator::DataSource() const
{
    return link_->DataSource();
}

void TDBNavigator::SetDataSource(TDataSource* value)
{
    link_->SetDataSource(value);
    // Asks the source to announce its destruction, which Notification answers by clearing the
    // link.
    if (value)
        value->FreeNotification(this);
    UpdateButtons();
}

void TDBNavigator::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    // Drops a source that is going away, so that the link does not keep a dangling pointer.
    if (Operation == opRemove && link_ && AComponent == static_cast<TComponent*>(link_->DataSource()))
        link_->SetDataSource(nullptr);
}

void TDBNavigator::SetVisibleButtons(TButtonSet value)
{
    visibleButtons_ = value;
    LayoutButtons();
}

void TDBNavigator::SetFlat(bool value)
{
    flat_ = value;
    // Auto-raise buttons show their frame only under the mouse or when pressed.
    for (QToolButton* b : buttons_)
        b->setAutoRaise(value);
}

void TDBNavigator::BtnClick(TNavigateBtn button)
{
    // With no active dataset a click does nothing. The enabled state is not consulted here, so a
    // direct call from code reaches the dataset even when the button is disabled.
    TDataSet* ds = link_->Active() ? link_->DataSet() : nullptr;
    if (!ds)
        return;
    switch (button) {
    case nbFirst: ds->First(); break;
    case nbPrior: ds->Prior(); break;
    case nbNext: ds->Next(); break;
    case nbLast: ds->Last(); break;
    case nbInsert: ds->Insert(); break;
    case nbDelete:
        // ConfirmDeletion() returns the replaceable function and the second pair of parentheses
        // calls it. With confirmDelete_ off, nothing is asked.
        if (!confirmDelete_ || ConfirmDeletion()(window(), QStringLiteral("Delete record?")))
            ds->Delete();
        break;
    case nbEdit: ds->Edit(); break;
    case nbPost: ds->Post(); break;
    case nbCancel: ds->Cancel(); break;
    case nbRefresh: ds->Refresh(); break;
    }
}

void TDBNavigator::UpdateButtons()
{
    TDataSet* ds = link_->Active() ? link_->DataSet() : nullptr;
    const bool active = ds != nullptr;
    // Inserting counts as editing, so Post and Cancel work for a new record too.
    const bool editing = active && (ds->State() == dsEdit || ds->State() == dsInsert);
    const bool canModify = active && ds->CanModify();
    const bool upEnabled = active && !ds->Bof();
    const bool downEnabled = active && !ds->Eof();
    // In TNavigateBtn order. On the first of several records in a modifiable dataset that is not
    // being edited, Bof turns First and Prior off, Post and Cancel are off, and the other six are
    // on. Each test starts from active, directly or through canModify, so a null dataset is never
    // asked.
    const bool enabled[ButtonCount] = {upEnabled,
                                       upEnabled,
                                       downEnabled,
                                       downEnabled,
                                       canModify,
                                       canModify && !ds->IsEmpty(),
                                       canModify && !editing,
                                       canModify && editing,
                                       canModify && editing,
                                       active};
    for (int i = 0; i < ButtonCount; ++i)
        buttons_[size_t(i)]->setEnabled(enabled[i]);
}

void TDBNavigator::LayoutButtons()
{
    int count = 0;
    for (int i = 0; i < ButtonCount; ++i)
        count += visibleButtons_.Contains(TNavigateBtn(i));
    // Leaving early also avoids dividing by zero below.
    if (count == 0) {
        for (QToolButton* b : buttons_)
            b->hide();
        return;
    }
    // Equal widths; the pixels left over go to the first buttons, one each.
    const int width = Width() / count;
    // For example, 243 pixels over ten buttons give a width of 24 with 3 left over: three buttons
    // of 25 and seven of 24 fill the row exactly.
    int extra = Width() - width * count;
    int x = 0;
    for (int i = 0; i < ButtonCount; ++i) {
        QToolButton* b = buttons_[size_t(i)];
        if (!visibleButtons_.Contains(TNavigateBtn(i))) {
            b->hide();
            continue;
        }
        // Hidden buttons have been skipped by now, so only shown ones use up the spare pixels.
        // Once extra is spent it just runs negative.
        const int w = width + (extra-- > 0 ? 1 : 0);
        b->setGeometry(x, 0, w, Height());
        b->show();
        x += w;
    }
}

void TDBNavigator::resizeEvent(QResizeEvent* e)
{
    TCustomControl::resizeEvent(e);
    LayoutButtons();
}

} // namespace qu

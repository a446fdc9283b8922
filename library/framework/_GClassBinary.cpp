// The binary control base: checked state, status word and bit, groups, mouse modes, flashing.
#include "library/framework/_GClass.h"
#include "library/services/QuFlashT.h"
#include <QPointer>
#include <vector>

namespace qu {

namespace {

// True while a status word is being copied to a group: the members take it without copying it
// on themselves.
bool GroupPropagating = false;

// Clears the flag however the copying ends (a member's event may raise).
struct TPropagationScope {
    // The flag is a plain bool, so scopes must not nest: the inner one would clear it for the
    // outer. Copying is disabled for the same reason.
    TPropagationScope() { GroupPropagating = true; }
    ~TPropagationScope() { GroupPropagating = false; }
    TPropagationScope(const TPropagationScope&) = delete;
    TPropagationScope& operator=(const TPropagationScope&) = delete;
};

} // namespace

TQuBinGControl::TQuBinGControl(TComponent* AOwner) : TGraphicControl(AOwner)
{
    connect(this, &TQuBinGControl::checkedChanged, this, [this] { NotifyAccessibleChecked(this); });
    quInfo_ = SharedQuInfo();
}

TQuBinGControl::~TQuBinGControl()
{
    // Leave the owner (and with it every group) while this object is still whole.
    Destroying();
    // The flash timer is given this object's pointer, so the entry has to go before the object
    // does.
    FlashTimerRemove(this);
}

void TQuBinGControl::Loaded()
{
    TGraphicControl::Loaded();
    settingsHooks_.Open();
}

// --- Status model --------------------------------------------------------------------------------

void TQuBinGControl::SetChecked(bool V)
{
    // SetChecked and SetStatusInt call each other. Each stores its own field first, and this early
    // return ends the round. With word 1 and a StatusMask() of 4, checking sets word 5, and
    // SetStatusInt(5) comes back here with nothing left to do.
    if (V == checked_)
        return;
    checked_ = V;
    UpdateFlashEntry();
    const uint32_t word = static_cast<uint32_t>(statusInt_);
    // A radio member replaces the whole word by its own bit, so word 1 becomes 4 and the member on
    // bit 0 is unchecked when the group takes it over. The other modes change their own bit only.
    if (checked_)
        SetStatusInt(static_cast<int>(mode_ == mRadioButton ? StatusMask() : word | StatusMask()));
    else if (mode_ != mRadioButton) // unchecking a radio member leaves the word alone
        SetStatusInt(static_cast<int>(word & ~StatusMask()));
    PaintStatus();
    if (OnStatusChanged)
        OnStatusChanged(this);
    emit checkedChanged(checked_);
    // checkedEdited is for changes made by the user; a change from code emits checkedChanged
    // alone.
    if (HandlingUserInput())
        emit checkedEdited(checked_);
}

void TQuBinGControl::SetStatusInt(int S)
{
    if (S == statusInt_)
        return;
    statusInt_ = S;
    SetChecked((static_cast<uint32_t>(S) & StatusMask()) != 0);
    StatusIntChanged();
    if (OnStatusIntChanged)
        OnStatusIntChanged(this);
    emit statusIntChanged(statusInt_);
    // Index 0 means no group. A member that is just receiving the word does not send it on.
    if (groupIndex_ != 0 && !GroupPropagating)
        PropagateToGroup();
}

void TQuBinGControl::PropagateToGroup()
{
    // A group exists only among the components of one owner.
    TComponent* owner = Owner();
    if (!owner)
        return;
    // Members' events may free components: walk a guarded snapshot of the owner's list.
    std::vector<QPointer<TQuBinGControl>> members;
    for (TComponent* c : owner->ComponentList())
        if (auto* member = dynamic_cast<TQuBinGControl*>(c))
            members.emplace_back(member);
    // A member's handler may also free this control, so it is checked before its own fields are
    // read again in the loop.
    QPointer<TQuBinGControl> self(this);
    TPropagationScope scope;
    for (const QPointer<TQuBinGControl>& member : members) {
        if (!self)
            return;
        if (member && member->groupIndex_ == groupIndex_)
            member->SetStatusInt(statusInt_);
    }
}

void TQuBinGControl::SetStatusBit(int B)
{
    // The status word has 32 bits, so other bit numbers are ignored.
    if (B < 0 || B > 31 || B == statusBit_)
        return;
    statusBit_ = B;
    // The same word is now read through another bit, so the checked state may turn without a new
    // word coming in.
    SetChecked((static_cast<uint32_t>(statusInt_) & StatusMask()) != 0);
}

void TQuBinGControl::SetGroupIndex(int G)
{
    if (G == groupIndex_ || G < 0)
        return;
    groupIndex_ = G;
    AdoptGroupStatus();
    GroupIndexChanged();
}

void TQuBinGControl::AdoptGroupStatus()
{
    TComponent* owner = Owner();
    // Without a group or an owner the control keeps its own word.
    if (groupIndex_ == 0 || !owner)
        return;
    for (TComponent* c : owner->ComponentList())
        if (auto* member = dynamic_cast<TQuBinGControl*>(c); member && member->groupIndex_ == groupIndex_) {
            SetStatusInt(member->statusInt_);
            return;
        }
}

void TQuBinGControl::SetMode(TMode M)
{
    CheckedEnum(M);
    // Stored before the word is set, because SetChecked, reached from SetStatusInt, behaves
    // differently for a radio button.
    mode_ = M;
    // A button starts released. Switch and indicator keep the word they have.
    if (M == mButton)
        SetStatusInt(0);
    else if (M == mRadioButton)
        SetStatusInt(1); // bit 0: the member with StatusBit 0 is the selected one
}

// --- Flashing ------------------------------------------------------------------------------------

void TQuBinGControl::SetFrequency(TFlashFreq F)
{
    CheckedEnum(F);
    frequency_ = F;
    // A running flash is entered again with the new divider; otherwise the frequency waits until
    // flashing starts.
    if (checked_ && flashing_)
        StartFlash();
}

void TQuBinGControl::SetFlashing(bool B)
{
    if (B == flashing_)
        return;
    flashing_ = B;
    UpdateFlashEntry();
    PaintStatus();
    if (OnStatusChanged)
        OnStatusChanged(this);
    // Flashing is reported through the events of the checked state, although checked_ itself has
    // not moved.
    emit checkedChanged(checked_);
    if (HandlingUserInput())
        emit checkedEdited(checked_);
}

void TQuBinGControl::StartFlash()
{
    FlashTimerAdd(this, FlashDivider(frequency_));
}

void TQuBinGControl::UpdateFlashEntry()
{
    // The timer holds this control only while it is both checked and flashing, so every change of
    // either flag has to come through here.
    if (checked_ && flashing_)
        StartFlash();
    else
        FlashTimerRemove(this);
}

// --- Hooks ---------------------------------------------------------------------------------------

void TQuBinGControl::SettingsChanged(TObject* /*Sender*/) {}
void TQuBinGControl::PaintStatus() {}
void TQuBinGControl::GroupIndexChanged() {}
void TQuBinGControl::StatusIntChanged() {}
void TQuBinGControl::FlashPhase(bool /*LightOn*/) {}

// --- Platform notifications ----------------------------------------------------------------------

void TQuBinGControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || mode_ == mIndicator)
        return;
    // Set before the status changes, so the painting that this triggers already sees the pressed
    // state.
    pressed_ = true;
    switch (mode_) {
    case mButton: SetChecked(true); break;
    case mSwitch: SetChecked(!checked_); break;
    // Goes through the word rather than toggling: clicking the selected member again gives the
    // same word and changes nothing.
    case mRadioButton: SetStatusInt(static_cast<int>(StatusMask())); break;
    case mIndicator: break;
    }
}

void TQuBinGControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft || mode_ == mIndicator)
        return;
    pressed_ = false;
    if (mode_ == mButton)
        SetChecked(false);
    // Switch and radio modes do not change state on release, so the released look needs its own
    // repaint.
    PaintStatus();
}

void TQuBinGControl::TextChanged()
{
    SettingsChanged(this);
}

void TQuBinGControl::WndProc(TMessage& Message)
{
    // A timer tick is fully handled here and not passed on; a non-zero LParam is the lit phase.
    if (Message.Msg == WM_FLASHTICK) {
        FlashPhase(Message.LParam != 0);
        Message.Result = 0;
        return;
    }
    TGraphicControl::WndProc(Message);
}

} // namespace qu

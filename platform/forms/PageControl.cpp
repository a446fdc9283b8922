/*
 * Shows one of several sheets at a time under a row of tabs. A sheet joins or leaves through its
 * SetParent, and InsertPage and RemovePage keep its pageControl_ in step with the control's
 * pages_. Changes of caption, visibility or active page go through UpdateTabs, which matches the
 * tab bar to pages_; a click on a tab comes back through currentChanged to SetActivePage.
 */
#include "platform/forms/PageControl.h"

#include "platform/components/Collections.h"
#include "platform/graphics/Canvas.h"
#include <QResizeEvent>
#include <QTabBar>
#include <algorithm>

namespace qu {

// --- TTabSheet -------------------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetTabStop(false);
}

TTabSheet::~TTabSheet()
{
    Destroying();
    if (pageControl_)
        pageControl_->RemovePage(this);
}

void TTabSheet::SetParent(QWidget* parent)
{
    // The old control drops the sheet before the parent changes, and the new one takes it
    // afterwards. Setting the same control again does neither, so the sheet is not listed twice.
    if (pageControl_ && pageControl_ != parent)
        pageControl_->RemovePage(this);
    TCustomControl::SetParent(parent);
    if (auto* pc = qobject_cast<TPageControl*>(parent); pc && pc != pageControl_)
        pc->InsertPage(this);
}

int TTabSheet::PageIndex() const
{
    if (!pageControl_)
        return -1;
    const auto& pages = pageControl_->pages_;
    return int(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetTabVisible(bool value)
{
    if (tabVisible_ == value)
        return;
    tabVisible_ = value;
    if (pageControl_)
        pageControl_->UpdateTabs();
}

void TTabSheet::TextChanged()
{
    if (pageControl_)
        pageControl_->UpdateTabs();
}

// --- TPageControl ----------------------------------------------------------------------------

TPageControl::TPageControl(TComponent* AOwner) : TCustomControl(AOwner), tabBar_(new QTabBar(this))
{
    SetTabStop(true);
    tabBar_->setDrawBase(false);
    tabBar_->setExpanding(false);
    tabBar_->setFocusPolicy(Qt::TabFocus);
    tabBar_->setFont(Font()->Handle());
    QObject::connect(tabBar_, &QTabBar::currentChanged, this, [this](int tab) {
        // The bar also signals while UpdateTabs adds, removes or selects tabs; those changes are
        // not the user's choice.
        if (updatingTabs_)
            return;
        Guarded([&] {
            // Tabs of hidden pages are left out, so the tab index is not the page index.
            for (TTabSheet* page : pages_)
                if (page->tabVisible_ && tab-- == 0) {
                    SetActivePage(page);
                    break;
                }
        });
    });
    SetBounds(0, 0, 289, 193);
}

TPageControl::~TPageControl()
{
    Destroying();
    // Sheets that outlive the control must not call RemovePage on it from their destructors.
    for (TTabSheet* page : pages_)
        page->pageControl_ = nullptr;
}

TTabSheet* TPageControl::Pages(int index) const
{
    if (index < 0 || index >= PageCount())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return pages_[size_t(index)];
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    if (page && page->pageControl_ != this)
        throw EInvalidOperation(QStringLiteral("%1 is not a page of %2").arg(page->Name(), Name()));
    if (page == active_)
        return;
    // Set before ShowActive and UpdateTabs, which both read it. OnChange comes last, when the
    // display already matches; a null page hides all sheets.
    active_ = page;
    if (page)
        page->FreeNotification(this);
    ShowActive();
    UpdateTabs();
    if (OnChange)
        OnChange(this);
}

int TPageControl::ActivePageIndex() const
{
    return active_ ? active_->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int index)
{
    // Unlike Pages, an index out of range does not throw but clears the active page.
    SetActivePage(index >= 0 && index < PageCount() ? pages_[size_t(index)] : nullptr);
}

TRect TPageControl::DisplayRect() const
{
    const int top = tabBar_->sizeHint().height();
    // The max calls keep the rectangle from turning inside out in a tiny control: at width 6 the
    // right edge is 4, not 2.
    return Rect(4, top + 4, std::max(4, Width() - 4), std::max(top + 4, Height() - 4));
}

void TPageControl::InsertPage(TTabSheet* page)
{
    pages_.push_back(page);
    page->pageControl_ = this;
    UpdateTabs();
    LayoutPages();
    if (!active_)
        SetActivePage(page);
    else
        page->QWidget::setVisible(false);
}

void TPageControl::RemovePage(TTabSheet* page)
{
    pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
    page->pageControl_ = nullptr;
    if (active_ == page) {
        // Cleared first, so that the switch to the first remaining page starts without the removed
        // one. A control being destroyed selects nothing.
        active_ = nullptr;
        if (!IsDestroying() && !pages_.empty())
            SetActivePage(pages_.front());
    }
    if (!IsDestroying())
        UpdateTabs();
}

void TPageControl::UpdateTabs()
{
    updatingTabs_ = true;
    int tab = 0;
    int current = -1;
    for (TTabSheet* page : pages_) {
        if (!page->tabVisible_)
            continue;
        // Existing tabs are reused in place and only the surplus is removed, from the end.
        if (tab >= tabBar_->count())
            tabBar_->addTab(page->Caption());
        else
            tabBar_->setTabText(tab, page->Caption());
        if (page == active_)
            current = tab;
        ++tab;
    }
    while (tabBar_->count() > tab)
        tabBar_->removeTab(tabBar_->count() - 1);
    tabBar_->setCurrentIndex(current);
    tabBar_->resize(std::min(tabBar_->sizeHint().width(), Width()), tabBar_->sizeHint().height());
    updatingTabs_ = false;
    LayoutPages();
    Invalidate();
}

void TPageControl::ShowActive()
{
    for (TTabSheet* page : pages_)
        page->QWidget::setVisible(page == active_);
}

void TPageControl::LayoutPages()
{
    const TRect r = DisplayRect();
    for (TTabSheet* page : pages_)
        page->SetBounds(r.Left, r.Top, r.Width(), r.Height());
}

void TPageControl::resizeEvent(QResizeEvent* e)
{
    TCustomControl::resizeEvent(e);
    tabBar_->resize(std::min(tabBar_->sizeHint().width(), Width()), tabBar_->sizeHint().height());
    LayoutPages();
}

void TPageControl::FontChanged()
{
    TCustomControl::FontChanged();
    tabBar_->setFont(Font()->Handle());
    UpdateTabs();
}

void TPageControl::Paint()
{
    // A raised frame around the page area, open towards the tabs.
    TCanvas* c = Canvas();
    TRect r = DisplayRect();
    // Undoes the margins of DisplayRect: the frame spans the full width and reaches the bottom
    // edge.
    r = Rect(r.Left - 4, r.Top - 2, r.Right + 4, r.Bottom + 4);
    c->Frame3D(r, clBtnHighlight, cl3DDkShadow, 1);
    c->Frame3D(r, clBtnFace, clBtnShadow, 1);
}

} // namespace qu

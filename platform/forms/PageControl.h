#pragma once
// Pages behind tabs: a page control shows one of its tab sheets at a time, chosen through a
// Qt tab bar along its top edge.
#include "platform/components/Controls.h"
#include <vector>

class QTabBar;

namespace qu {

class TPageControl;

// One page; its Caption is the tab's text. Placing it into a page control (SetParent) adds
// the page there.
class TTabSheet : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(qu::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool TabVisible READ TabVisible WRITE SetTabVisible)

public:
    explicit TTabSheet(TComponent* AOwner = nullptr);
    ~TTabSheet() override;

    TPageControl* PageControl() const { return pageControl_; }
    void SetParent(QWidget* parent) override;
    // Position among the pages, -1 outside a page control.
    int PageIndex() const;
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool value);

protected:
    void TextChanged() override;

private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
};

class TPageControl : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(qu::TTabSheet* ActivePage READ ActivePage WRITE SetActivePage)
    Q_PROPERTY(qu::TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(bool ParentFont READ ParentFont WRITE SetParentFont)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)

public:
    explicit TPageControl(TComponent* AOwner = nullptr);
    ~TPageControl() override;

    int PageCount() const { return int(pages_.size()); }
    // Raises EListError outside 0..PageCount-1.
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const { return active_; }
    // A sheet of another control (or of none) is refused with EInvalidOperation; null shows no page.
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    // The area that the pages fill.
    TRect DisplayRect() const;
    QTabBar* TabBar() const { return tabBar_; }

    TNotifyEvent OnChange;

protected:
    void Paint() override;
    void resizeEvent(QResizeEvent* e) override;
    void FontChanged() override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void UpdateTabs();
    void ShowActive();
    void LayoutPages();

    QTabBar* tabBar_;
    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
    bool updatingTabs_ = false;
};

} // namespace qu

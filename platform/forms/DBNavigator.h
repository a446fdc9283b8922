#pragma once
// A row of buttons that move through a dataset and edit it: First, Prior, Next, Last, Insert,
// Delete, Edit, Post, Cancel, Refresh. Each button is enabled when the dataset's state allows
// its action and explains itself in a hint.
#include "platform/components/Controls.h"
#include "platform/graphics/Font.h"
#include "platform/data/DB.h"
#include "platform/rtl/Sets.h"
#include <memory>
#include <vector>

class QToolButton;

namespace qu {

class TNavDataLink;

class TDBNavigator : public TCustomControl {
    Q_OBJECT
public:
    enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
    Q_ENUM(TNavigateBtn)
    using TButtonSet = TSet<TNavigateBtn>;

private:
    Q_PROPERTY(qu::TDataSource* DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(qu::TDBNavigator::TButtonSet VisibleButtons READ VisibleButtons WRITE SetVisibleButtons)
    Q_PROPERTY(bool ConfirmDelete READ ConfirmDelete WRITE SetConfirmDelete)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)

public:
    static constexpr int ButtonCount = 10;
    static constexpr TButtonSet AllButtons()
    {
        return {nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh};
    }

    explicit TDBNavigator(TComponent* AOwner = nullptr);
    ~TDBNavigator() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* value);
    TButtonSet VisibleButtons() const { return visibleButtons_; }
    void SetVisibleButtons(TButtonSet value);
    bool ConfirmDelete() const { return confirmDelete_; }
    void SetConfirmDelete(bool value) { confirmDelete_ = value; }
    bool Flat() const { return flat_; }
    void SetFlat(bool value);

    // Runs the button's action as a click does.
    void BtnClick(TNavigateBtn button);
    QToolButton* Button(TNavigateBtn button) const { return buttons_[size_t(button)]; }
    // The hint of each button, in button order.
    static QString ButtonHint(TNavigateBtn button);

    // Enables the buttons for the dataset's state.
    void UpdateButtons();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void LayoutButtons();

    std::unique_ptr<TNavDataLink> link_;
    std::vector<QToolButton*> buttons_;
    TButtonSet visibleButtons_ = AllButtons();
    bool confirmDelete_ = true;
    bool flat_ = false;
};

} // namespace qu

Q_DECLARE_METATYPE(qu::TDBNavigator::TButtonSet)

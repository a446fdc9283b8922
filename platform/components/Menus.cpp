#include "platform/components/Menus.h"
#include <QMenu>
#include <QPoint>

namespace qu {

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner) {}

TPopupMenu::~TPopupMenu()
{
    Destroying();
}

QMenu* TPopupMenu::Menu()
{
    if (!menu_)
        menu_ = std::make_unique<QMenu>();
    return menu_.get();
}

void TPopupMenu::Popup(int X, int Y)
{
    if (OnPopup)
        OnPopup(this);
    Menu()->popup(QPoint(X, Y));
}

void TPopupMenu::SetPopupComponent(TComponent* component)
{
    // The link stays after a change: the component may hold this menu as its PopupMenu.
    popupComponent_ = component;
    if (component)
        component->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == popupComponent_)
        popupComponent_ = nullptr;
}

} // namespace qu

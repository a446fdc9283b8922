#pragma once
#include "platform/components/Classes.h"
#include <QObject>
#include <memory>

class QMenu;

namespace qu {

// A context menu component. Controls show it for a context request that OnContextPopup did not
// handle. Its items are the actions of Menu().
class TPopupMenu : public QObject, public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(bool AutoPopup READ AutoPopup WRITE SetAutoPopup)

public:
    explicit TPopupMenu(TComponent* AOwner = nullptr);
    ~TPopupMenu() override;

    // The Qt menu holding the items (made on first use).
    QMenu* Menu();

    // Fires OnPopup, then shows the menu at the screen point (X, Y).
    virtual void Popup(int X, int Y);

    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool on) { autoPopup_ = on; }
    // The component that asked for the menu last (cleared when it is destroyed).
    TComponent* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(TComponent* component);

    TNotifyEvent OnPopup;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    const QObject* PersistentObject() const override { return this; }

private:
    std::unique_ptr<QMenu> menu_;
    TComponent* popupComponent_ = nullptr;
    bool autoPopup_ = true;
};

} // namespace qu

#pragma once
// The demonstration's one window. Everything it shows and does comes from its form file
// (Unit1.dfm): the components, their settings, the table and the bindings.
#include "platform/forms/Form.h"
#include <functional>

class TForm1 : public qu::TForm {
    Q_OBJECT
public:
    // beforeLoaded runs after the form file is read and before its components are loaded (the
    // table opens at Loaded): the place to point the table at another database.
    explicit TForm1(qu::TComponent* AOwner = nullptr, const std::function<void(TForm1*)>& beforeLoaded = {});
    ~TForm1() override;

    // Asked when a change cannot be saved as the window closes: retry, discard it, or stay.
    qu::TPendingChangeAction AskAboutPendingChange(const QString& message);
};

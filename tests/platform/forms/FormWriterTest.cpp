/*
 * Tests that text written from a form built in code can be read back and written again unchanged.
 * RoundTrip does both writes and compares them, and two of the tests add checks on the text or on
 * a fresh copy read from it. They cover a reference between components, the registered classes,
 * and components that the reader could not create. Names are set before writing, because
 * references and lookups go by name.
 */
#include "platform/forms/FormWriter.h"

#include "platform/components/Controls.h"
#include "platform/components/Menus.h"
#include "platform/forms/ClassRegistry.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormReader.h"
#include <QObject>
#include <gtest/gtest.h>
#include <memory>

namespace qu {

// A control that publishes its popup menu, as the instruments do.
class TMenuProbe : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(qu::TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
public:
    explicit TMenuProbe(TComponent* owner = nullptr) : TCustomControl(owner) {}
};

// A control of a class that forms cannot make: it is never registered.
class TUnregisteredProbe : public TCustomControl {
    Q_OBJECT
public:
    explicit TUnregisteredProbe(TComponent* owner = nullptr) : TCustomControl(owner) {}
};

namespace {

class FormWriter : public ::testing::Test {
protected:
    // The reader can create a TMenuProbe only once the class is registered.
    void SetUp() override { RegisterClass<TMenuProbe>(); }

    // Writes the form, reads the text back and writes that again: both texts must agree.
    static QString RoundTrip(const TComponent* root)
    {
        const QString written = WriteComponent(root);
        std::unique_ptr<TComponent> back;
        try {
            back.reset(ReadComponent(written));
        } catch (const std::exception& e) {
            // A failed read is recorded together with the text that caused it. The text is still
            // returned, so the caller's own checks run too.
            ADD_FAILURE() << e.what() << "\n" << written.toStdString();
            return written;
        }
        EXPECT_EQ(WriteComponent(back.get()).toStdString(), written.toStdString());
        return written;
    }
};

TEST_F(FormWriter, APopupMenuThatAControlRefersToReadsBack)
{
    TForm form;
    form.SetName(QStringLiteral("Form1"));
    auto* menu = new TPopupMenu(&form);
    menu->SetName(QStringLiteral("PopupMenu1"));
    menu->SetAutoPopup(false);
    auto* probe = new TMenuProbe(&form);
    probe->SetName(QStringLiteral("Probe1"));
    probe->SetParent(&form);
    probe->SetPopupMenu(menu);

    const QString written = RoundTrip(&form);
    EXPECT_TRUE(written.contains(QStringLiteral("object PopupMenu1: TPopupMenu"))) << written.toStdString();
    std::unique_ptr<TComponent> back(ReadComponent(written));
    auto* readMenu = dynamic_cast<TPopupMenu*>(back->FindComponent(QStringLiteral("PopupMenu1")));
    ASSERT_NE(readMenu, nullptr);
    EXPECT_FALSE(readMenu->AutoPopup());
    // The reference must lead to the menu in the new tree, not to the one it was written from.
    EXPECT_EQ(dynamic_cast<TMenuProbe*>(back->FindComponent(QStringLiteral("Probe1")))->PopupMenu(), readMenu);
}

TEST_F(FormWriter, EveryRegisteredClassOnAFormReadsBack)
{
    TForm form;
    form.SetName(QStringLiteral("Form1"));
    int n = 0;
    // Goes through the registry instead of a fixed list, so a newly registered class is covered
    // without a change here.
    for (const TRegisteredClass& entry : RegisteredComponentClasses()) {
        if (entry.MetaObject->inherits(&TForm::staticMetaObject))
            continue; // a form is a root, never a component of another
        TComponent* component = entry.Create(&form);
        // Gives each component its own name, C1, C2 and so on, so that they stay apart when read
        // back under one owner.
        component->SetName(QStringLiteral("C%1").arg(++n));
        // A component that is not a TControl has the form as owner but gets no parent.
        if (auto* control = dynamic_cast<TControl*>(component))
            control->SetParent(&form);
    }
    RoundTrip(&form);
}

TEST_F(FormWriter, WhatTheReaderCannotMakeIsLeftOutWithEveryReferenceToIt)
{
    // Declared before form and so destroyed after it, which keeps the menu that Inside1 points at
    // alive for as long as Inside1 exists.
    TForm other;
    auto* foreignMenu = new TPopupMenu(&other);
    foreignMenu->SetName(QStringLiteral("Foreign"));

    TForm form;
    form.SetName(QStringLiteral("Form1"));
    auto* hidden = new TUnregisteredProbe(&form);
    hidden->SetName(QStringLiteral("Hidden1"));
    hidden->SetParent(&form);
    auto* inside = new TMenuProbe(&form); // inside the left-out control: written under the form
    inside->SetName(QStringLiteral("Inside1"));
    inside->SetParent(hidden);
    inside->SetPopupMenu(foreignMenu); // a menu of another form: no reference
    auto* menu = new TPopupMenu(&form);
    menu->SetName(QStringLiteral("PopupMenu1"));

    const QString written = RoundTrip(&form);
    EXPECT_FALSE(written.contains(QStringLiteral("Hidden1"))) << written.toStdString();
    EXPECT_FALSE(written.contains(QStringLiteral("Foreign"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("  object Inside1: TMenuProbe"))) << written.toStdString();
}

} // namespace
} // namespace qu

#include "FormWriterTest.moc"

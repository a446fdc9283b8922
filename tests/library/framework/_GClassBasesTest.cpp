/*
 * Tests the two control base classes, graphic and windowed, and how settings objects notify a
 * control. Small probes replace the settings hook with a counter or a list of senders, so a test
 * can see when a change gets through. BeginUpdate and EndUpdate form a nested bracket that holds
 * changes back, and settings are heard from Loaded until the control is destroyed. The controls
 * also share one library info object that outlives them.
 */
#include "library/framework/_GClass.h"
#include <QMetaProperty>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace qu;

namespace {

class TGraphicProbe : public TQuGraphicControl {
public:
    using TQuGraphicControl::Change;
    using TQuGraphicControl::TQuGraphicControl;
    int settingsChanged = 0;
    // Kept just to compare the address; the probe does not own it.
    TObject* lastSender = nullptr;

protected:
    void SettingsChanged(TObject* Sender) override
    {
        ++settingsChanged;
        lastSender = Sender;
    }
};

class TCustomProbe : public TQuCustomControl {
public:
    using TQuCustomControl::Change;
    using TQuCustomControl::TQuCustomControl;
    int invalidated = 0;
    int settingsChanged = 0;
    void Invalidate() override
    {
        ++invalidated;
        TQuCustomControl::Invalidate();
    }

protected:
    void SettingsChanged(TObject*) override { ++settingsChanged; }
};

TEST(QuGraphicControl, EndUpdateWithoutBeginStaysAtZeroAndRunsChange)
{
    TGraphicProbe c;
    // The count stops at 0 instead of going negative; at -1 a later BeginUpdate would bring it to
    // 0 and its bracket would hold nothing back.
    c.EndUpdate();
    EXPECT_EQ(c.UpdateCount(), 0);
    EXPECT_EQ(c.settingsChanged, 1);
    EXPECT_EQ(c.lastSender, &c);
}

TEST(QuGraphicControl, NestedBracketsChangeOnceAtTheOutermostEnd)
{
    TGraphicProbe c;
    c.BeginUpdate();
    c.BeginUpdate();
    c.Change(); // bracket open: nothing
    c.EndUpdate();
    EXPECT_EQ(c.UpdateCount(), 1);
    EXPECT_EQ(c.settingsChanged, 0);
    // The count goes 2, 1, 0, and the hook runs once on reaching 0, however many changes were
    // asked for inside.
    c.EndUpdate();
    EXPECT_EQ(c.settingsChanged, 1);
    c.Change();
    EXPECT_EQ(c.settingsChanged, 2);
}

TEST(QuGraphicControl, InvalidateMarksTheBackgroundDirty)
{
    TGraphicProbe c;
    // Cleared first so that the later check proves Invalidate set it.
    c.SetBackgroundDirty(false);
    c.Invalidate();
    EXPECT_TRUE(c.BackgroundDirty());
    EXPECT_TRUE(c.PaintPending());
}

TEST(QuGraphicControl, WindowedOwnerBecomesTheParent)
{
    TWinControl form;
    auto* c = new TGraphicProbe(&form);
    EXPECT_EQ(c->Parent(), &form);
    EXPECT_EQ(c->Owner(), &form);
    // With no owner to free it, the test has to delete this one itself.
    auto* orphan = new TGraphicProbe(nullptr);
    EXPECT_EQ(orphan->Parent(), nullptr);
    delete orphan;
}

TEST(QuGraphicControl, NonWindowedOwnerIsAnInvalidCast)
{
    TComponent plainOwner;
    EXPECT_THROW(TGraphicProbe probe(&plainOwner), EInvalidCast);
    // The failed constructor must not leave a half-built control registered with its owner.
    EXPECT_EQ(plainOwner.ComponentCount(), 0);
    TGraphicProbe graphicOwner;
    EXPECT_THROW(TGraphicProbe probe(&graphicOwner), EInvalidCast);
}

TEST(QuCustomControl, EndUpdateInvalidatesAndDoesNotSetTheParent)
{
    TWinControl form;
    // Unlike the graphic base, the owner here does not become the parent; a caller has to set the
    // parent separately.
    auto* c = new TCustomProbe(&form);
    EXPECT_EQ(c->Parent(), nullptr);
    c->BeginUpdate();
    c->BeginUpdate();
    c->EndUpdate();
    EXPECT_EQ(c->invalidated, 0);
    c->EndUpdate();
    c->EndUpdate(); // unmatched: stays 0, invalidates again
    EXPECT_EQ(c->UpdateCount(), 0);
    EXPECT_EQ(c->invalidated, 2);
    // Closing a bracket on the windowed base repaints but does not run the settings hook; calling
    // Change does.
    EXPECT_EQ(c->settingsChanged, 0);
    c->Change();
    EXPECT_EQ(c->settingsChanged, 1);
}

TEST(QuControlBases, ShareOneLibraryInfoThatOutlivesTheControls)
{
    auto* graphic = new TGraphicProbe;
    auto* custom = new TCustomProbe;
    TQuInfo* info = graphic->QuInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(custom->QuInfo(), info);
    EXPECT_EQ(info, SharedQuInfo());
    delete graphic;
    delete custom;
    EXPECT_EQ(SharedQuInfo(), info);
    EXPECT_EQ(info->pName(), QStringLiteral("Quendal VCL"));
}

TEST(QuControlBases, QuInfoIsPublishedButNotStoredAndPopupMenuIsPublished)
{
    TGraphicProbe graphic;
    TCustomProbe custom;
    // The casts give both entries one type, which the braced list needs.
    for (const QObject* o : {static_cast<const QObject*>(&graphic), static_cast<const QObject*>(&custom)}) {
        const QMetaObject* mo = o->metaObject();
        const QMetaProperty info = mo->property(mo->indexOfProperty("QuInfo"));
        // An unknown name gives index -1 and so an invalid property, which stops the test here.
        ASSERT_TRUE(info.isValid());
        EXPECT_FALSE(info.isStored());
        EXPECT_EQ(info.read(o).value<TQuInfo*>(), SharedQuInfo());
        const QMetaProperty menu = mo->property(mo->indexOfProperty("PopupMenu"));
        ASSERT_TRUE(menu.isValid());
        EXPECT_TRUE(menu.isWritable());
    }
}

// Listens to settings that live outside it, so that they can outlive it.
class THookProbe : public TQuGraphicControl {
public:
    // Listening is set up in the constructor but takes effect from Loaded. The settings belong to
    // the caller, so the control has to detach itself when it is destroyed.
    THookProbe(TQuPersistent* Settings, TFont* Font)
    {
        ListenTo(Settings);
        ListenTo(Font);
    }
    std::vector<TObject*> heard;

protected:
    void SettingsChanged(TObject* Sender) override { heard.push_back(Sender); }
};

TEST(SettingsHooks, ChangesReachTheControlFromLoadedOnAndNotOnceItIsGone)
{
    TSectorSettings sectors;
    TFont font;
    auto probe = std::make_unique<THookProbe>(&sectors, &font);
    sectors.SetOffset(3);
    font.SetSize(12);
    EXPECT_TRUE(probe->heard.empty()) << "before Loaded, settings change silently";
    probe->Loaded();
    sectors.SetOffset(4);
    font.SetSize(14);
    // The sender is the settings object that changed, not the control.
    EXPECT_EQ(probe->heard, (std::vector<TObject*>{&sectors, &font}));
    probe.reset();
    sectors.SetOffset(5); // nobody is left to hear it: no call into the freed control
    font.SetSize(16);
    EXPECT_EQ(sectors.Offset(), 5);
}

TEST(SettingsHooks, TheUsersHandlerHearsBesideTheControlAndAMuteSilencesBoth)
{
    TSectorSettings sectors;
    TFont font;
    THookProbe probe(&sectors, &font);
    probe.Loaded();
    std::vector<TObject*> user;
    sectors.OnChange = [&](TObject* sender) { user.push_back(sender); };
    {
        // Silences the object until the end of this block. The change to 1 is dropped, not
        // delivered late: afterwards both lists hold a single entry, from the change to 2.
        const TQuPersistent::TMute mute(sectors);
        sectors.SetOffset(1);
    }
    EXPECT_TRUE(probe.heard.empty());
    EXPECT_TRUE(user.empty());
    sectors.SetOffset(2);
    EXPECT_EQ(probe.heard, std::vector<TObject*>{&sectors});
    EXPECT_EQ(user, std::vector<TObject*>{&sectors});
}

} // namespace

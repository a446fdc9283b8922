/*
 * Checks the component model: who owns whom, in which order components are freed, who is told
 * about it, how names are found and kept unique, and how loading and designing states spread. Most
 * tests build small trees of probes that write creation, removal notices and destruction into one
 * journal, then clear it and compare what a single action adds. A journal has to outlive its
 * probes, since they write to it while being destroyed. The last part covers copying between
 * persistent objects, where a refused copy must change nothing.
 */
#include "platform/components/Classes.h"
#include <gtest/gtest.h>
#include <QString>
#include <string>
#include <vector>

using namespace qu;

namespace {

// Every component of a test writes its life events into one shared journal.
using Journal = std::vector<std::string>;

// Makes the life of a component visible as text. The label is separate from the component's Name,
// so journal entries stay the same while names are tested.
class Probe : public TComponent {
public:
    Probe(TComponent* owner, const char* name, Journal& journal)
        : TComponent(owner), journal_(journal), label_(name)
    {
        journal_.push_back("create " + label_);
    }
    ~Probe() override
    {
        // Runs while this object is still a Probe, so listeners can cast it and read its label,
        // and owned components write their entries before this one. In the base destructor the
        // same cast would give null.
        Destroying();
        journal_.push_back("free " + label_);
    }
    const std::string& Label() const { return label_; }
    // A reference to another component that must be cleared when it goes away.
    TComponent* Link = nullptr;

protected:
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        if (operation == opRemove) {
            const auto* other = dynamic_cast<Probe*>(component);
            // The question mark stands for a component that is not a Probe and therefore has no
            // label.
            journal_.push_back(label_ + " told remove " + (other ? other->Label() : std::string("?")));
            // Without this the link would point at freed memory once the other component is gone.
            if (component == Link)
                Link = nullptr;
        }
    }

private:
    Journal& journal_;
    std::string label_;
};

// Returns the journal's size when the entry is missing, so tests compare with size() to tell
// present from absent.
size_t IndexOf(const Journal& journal, const std::string& entry)
{
    for (size_t i = 0; i < journal.size(); ++i)
        if (journal[i] == entry)
            return i;
    return journal.size();
}

} // namespace

TEST(ComponentOwnership, ComponentsKeepCreationOrderAndOwner)
{
    Journal journal;
    auto* form = new Probe(nullptr, "form", journal);
    auto* a = new Probe(form, "a", journal);
    auto* b = new Probe(form, "b", journal);
    auto* c = new Probe(form, "c", journal);
    ASSERT_EQ(form->ComponentCount(), 3);
    EXPECT_EQ(form->Components(0), a);
    EXPECT_EQ(form->Components(1), b);
    EXPECT_EQ(form->Components(2), c);
    EXPECT_EQ(b->Owner(), form);
    EXPECT_EQ(c->ComponentIndex(), 2);
    // With 3 components the last valid index is 2; an index equal to the count raises.
    EXPECT_THROW(form->Components(3), EComponentError);
    delete form;
}

TEST(ComponentOwnership, OwnerFreesOwnedInReverseCreationOrderBeforeItself)
{
    Journal journal;
    auto* form = new Probe(nullptr, "form", journal);
    new Probe(form, "a", journal);
    auto* b = new Probe(form, "b", journal);
    new Probe(b, "b1", journal);
    new Probe(form, "c", journal);
    journal.clear();
    // The expected journal holds no remove notices: components freed along with their owner are
    // not announced to their siblings.
    delete form;
    // c, then b (whose own b1 goes first), then a; the owner's body finishes last.
    EXPECT_EQ(journal, (Journal{"free c", "free b1", "free b", "free a", "free form"}));
}

TEST(ComponentOwnership, FreeingOneComponentTellsOwnerAndSiblingsAndLeavesTheList)
{
    Journal journal;
    auto* form = new Probe(nullptr, "form", journal);
    auto* a = new Probe(form, "a", journal);
    auto* b = new Probe(form, "b", journal);
    // No FreeNotification is needed for this link, because both components have the same owner,
    // which passes the notice on.
    a->Link = b;
    journal.clear();
    delete b;
    EXPECT_NE(IndexOf(journal, "form told remove b"), journal.size());
    EXPECT_NE(IndexOf(journal, "a told remove b"), journal.size());
    EXPECT_EQ(a->Link, nullptr);
    ASSERT_EQ(form->ComponentCount(), 1);
    EXPECT_EQ(form->Components(0), a);
    delete form;
}

TEST(ComponentOwnership, FreeNotificationReachesPartnersUnderOtherOwners)
{
    Journal journal;
    auto* form1 = new Probe(nullptr, "form1", journal);
    auto* form2 = new Probe(nullptr, "form2", journal);
    auto* user = new Probe(form1, "user", journal);
    auto* used = new Probe(form2, "used", journal);
    user->Link = used;
    // The two components have different owners, so this registration is what brings the notice to
    // user.
    used->FreeNotification(user);
    journal.clear();
    delete form2; // frees `used` on the way
    EXPECT_NE(IndexOf(journal, "user told remove used"), journal.size());
    EXPECT_EQ(user->Link, nullptr);
    delete form1;
}

TEST(ComponentOwnership, PartnerLinksWorkBothWaysAndCanBeRemoved)
{
    Journal journal;
    auto* x = new Probe(nullptr, "x", journal);
    auto* y = new Probe(nullptr, "y", journal);
    auto* z = new Probe(nullptr, "z", journal);
    x->FreeNotification(y);
    x->FreeNotification(z);
    // The link is cut from the side that did not make it, which works because both partners hold
    // it. Afterwards y alone hears of the end of x.
    z->RemoveFreeNotification(x);
    journal.clear();
    delete x;
    EXPECT_EQ(journal, (Journal{"y told remove x", "free x"}));
    journal.clear();
    delete y; // its link to x is gone: nothing dangling is touched
    EXPECT_EQ(journal, (Journal{"free y"}));
    delete z;
}

TEST(ComponentOwnership, PartnerFreedByAnotherPartnersNotificationIsNotVisited)
{
    // x dies; y's Notification frees z, which is x's other partner.
    class Freeing : public Probe {
    public:
        using Probe::Probe;
        TComponent* Victim = nullptr;

    protected:
        void Notification(TComponent* component, TOperation operation) override
        {
            Probe::Notification(component, operation);
            if (operation == opRemove && Victim) {
                // Victim is cleared before the delete, so a remove notice arriving during it
                // cannot free the same object twice.
                TComponent* v = Victim;
                Victim = nullptr;
                delete v;
            }
        }
    };
    Journal journal;
    auto* x = new Probe(nullptr, "x", journal);
    auto* z = new Probe(nullptr, "z", journal);
    auto* y = new Freeing(nullptr, "y", journal);
    // The order of these two registrations matters: y must be visited while z is still waiting in
    // the list, or there would be nothing to skip.
    x->FreeNotification(z);
    x->FreeNotification(y); // visited first (the list runs from the last partner)
    y->Victim = z;
    journal.clear();
    delete x;
    // z was freed before its turn, so a notice to it would have been a call on a dead object.
    EXPECT_EQ(IndexOf(journal, "z told remove x"), journal.size());
    EXPECT_NE(IndexOf(journal, "free z"), journal.size());
    delete y;
}

TEST(ComponentOwnership, OwnedPartnerOfItsOwnerLeavesNothingDangling)
{
    Journal journal;
    auto* form = new Probe(nullptr, "form", journal);
    auto* child = new Probe(form, "child", journal);
    // The form can now be reached in two ways, as owner and as partner, yet it must hear of the
    // removal once.
    child->FreeNotification(form);
    journal.clear();
    delete child;
    // The owner hears it once, and its partner list no longer holds the child.
    EXPECT_EQ(journal, (Journal{"form told remove child", "free child"}));
    journal.clear();
    delete form;
    EXPECT_EQ(journal, (Journal{"free form"}));
}

TEST(ComponentOwnership, InsertComponentMovesBetweenOwners)
{
    Journal journal;
    auto* first = new Probe(nullptr, "first", journal);
    auto* second = new Probe(nullptr, "second", journal);
    auto* item = new Probe(first, "item", journal);
    journal.clear();
    // Inserting a component that already has an owner takes it out of the old one first, which is
    // the notice seen in the journal.
    second->InsertComponent(item);
    EXPECT_EQ(journal, (Journal{"first told remove item"}));
    EXPECT_EQ(first->ComponentCount(), 0);
    EXPECT_EQ(item->Owner(), second);
    // A removed component belongs to nobody, so the test has to delete it itself.
    second->RemoveComponent(item);
    EXPECT_EQ(item->Owner(), nullptr);
    delete item;
    delete first;
    delete second;
}

TEST(ComponentNames, AreFoundInAnyCaseThroughRenamesAndMovesAndStayUniqueUnderOneOwner)
{
    Journal journal;
    // This form lives on the stack and frees a and b at the end of the test; the journal is
    // declared first and so is destroyed after it.
    Probe form(nullptr, "form", journal);
    auto* a = new Probe(&form, "a", journal);
    auto* b = new Probe(&form, "b", journal);
    a->SetName(QStringLiteral("Meter1"));
    b->SetName(QStringLiteral("Meter2"));
    EXPECT_EQ(form.FindComponent(QStringLiteral("METER1")), a);
    a->SetName(QStringLiteral("Gauge"));
    EXPECT_EQ(form.FindComponent(QStringLiteral("meter1")), nullptr);
    EXPECT_EQ(form.FindComponent(QStringLiteral("gauge")), a);
    b->SetName(QStringLiteral("meter1")); // a name given up is free again
    EXPECT_EQ(form.FindComponent(QStringLiteral("Meter1")), b);
    // The comparison ignores case, so GAUGE collides with Gauge, and the refused rename leaves the
    // old name in force.
    EXPECT_THROW(b->SetName(QStringLiteral("GAUGE")), EComponentError);
    EXPECT_EQ(b->Name(), QStringLiteral("meter1"));
    EXPECT_EQ(form.FindComponent(QString()), nullptr);

    // A component of another owner under a taken name is refused and stays where it was.
    Probe other(nullptr, "other", journal);
    auto* c = new Probe(&other, "c", journal);
    c->SetName(QStringLiteral("Gauge"));
    // The name must be checked before the component leaves its old owner, or a refusal would
    // strand it between the two.
    EXPECT_THROW(form.InsertComponent(c), EComponentError);
    EXPECT_EQ(c->Owner(), &other);
    EXPECT_EQ(other.FindComponent(QStringLiteral("gauge")), c);
    EXPECT_EQ(form.FindComponent(QStringLiteral("gauge")), a);

    // Once the name is free the move goes through, and the name moves with the component.
    delete a;
    EXPECT_EQ(form.FindComponent(QStringLiteral("gauge")), nullptr);
    form.InsertComponent(c);
    EXPECT_EQ(form.FindComponent(QStringLiteral("gauge")), c);
    EXPECT_EQ(other.FindComponent(QStringLiteral("gauge")), nullptr);
    form.RemoveComponent(c);
    EXPECT_EQ(form.FindComponent(QStringLiteral("gauge")), nullptr);
    delete c;
}

// Counts the insert notices that reach it.
class InsertCounter : public TComponent {
public:
    using TComponent::TComponent;
    int inserts = 0;

protected:
    void Notification(TComponent* component, TOperation operation) override
    {
        TComponent::Notification(component, operation);
        // The comparison counts as 1 or 0, so removals add nothing.
        inserts += operation == opInsert;
    }
};

TEST(ComponentOwnership, InsertNoticesReachTheOwnedComponentsExceptWhileTheOwnerLoads)
{
    InsertCounter form;
    auto* first = new InsertCounter(&form);
    new InsertCounter(&form);
    // The 1 comes from the second component; a component is not told of its own arrival.
    EXPECT_EQ(first->inserts, 1);
    EXPECT_EQ(form.inserts, 2) << "the owner hears of every arrival";

    // A form being read: every component arrives loading, so the others are not told, which
    // would cost the square of their number.
    form.SetLoading(true);
    for (int i = 0; i < 10; ++i)
        new InsertCounter(&form);
    EXPECT_EQ(first->inserts, 1);
    // 2 from before plus the 10 just added: the owner is still told while it loads.
    EXPECT_EQ(form.inserts, 12);
    form.Loaded();
    new InsertCounter(&form);
    // Loaded() ended the loading state, so the next arrival is announced to the siblings again.
    EXPECT_EQ(first->inserts, 2);
}

TEST(ComponentState, LoadingEndsWithLoadedAndDesigningReachesOwnedComponents)
{
    Journal journal;
    Probe form(nullptr, "form", journal);
    auto* early = new Probe(&form, "early", journal);
    form.SetLoading(true);
    EXPECT_TRUE(form.IsLoading());
    form.Loaded();
    EXPECT_FALSE(form.IsLoading());

    // Setting the state on the owner passes it down to components already there, and clearing it
    // below takes it back from them as well.
    form.SetDesigning(true);
    EXPECT_TRUE(early->IsDesigning());
    auto* late = new Probe(&form, "late", journal);
    EXPECT_TRUE(late->IsDesigning()); // inherited on insertion
    form.SetDesigning(false);
    EXPECT_FALSE(late->ComponentState().Contains(csDesigning));
}

TEST(ComponentNames, NamesAreIdentifiersUniqueUnderTheOwner)
{
    Journal journal;
    Probe form(nullptr, "form", journal);
    auto* a = new Probe(&form, "a", journal);
    auto* b = new Probe(&form, "b", journal);
    a->SetName("Meter1");
    EXPECT_EQ(form.FindComponent("meter1"), a);
    EXPECT_THROW(b->SetName("METER1"), EComponentError);
    // A refused first name leaves the component unnamed.
    EXPECT_EQ(b->Name(), QString());
    // A leading digit, a space and a hyphen each break the identifier rule; a leading underscore,
    // used below, does not.
    for (const char* bad : {"1abc", "a b", "x-y"})
        EXPECT_THROW(b->SetName(QString::fromLatin1(bad)), EComponentError) << bad;
    b->SetName("_ok2");
    a->SetName(""); // unnamed is allowed, and found by nobody
    EXPECT_EQ(form.FindComponent(""), nullptr);
    EXPECT_EQ(form.FindComponent("_OK2"), b);
}

namespace {

// A settings-like object that takes copies only from its own class.
class Setting : public TPersistent {
public:
    int Value = 0;
    void Assign(const TPersistent* source) override
    {
        // The cast gives null for a foreign class and for a null source alike, so both go on to
        // the base class, which raises.
        if (const auto* s = dynamic_cast<const Setting*>(source)) {
            Value = s->Value;
            return;
        }
        TPersistent::Assign(source);
    }
};

class Foreign : public TPersistent {};

} // namespace

TEST(PersistentAssign, RefusedAssignmentRaisesAndChangesNothing)
{
    Setting target;
    target.Value = 7;
    Foreign foreign;
    try {
        target.Assign(&foreign);
        // Reached if Assign returns normally, so a missing exception cannot pass unnoticed.
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        // The message names source and target by their bare class names, without the namespace.
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot assign a Foreign to a Setting"));
    }
    EXPECT_EQ(target.Value, 7);
    EXPECT_THROW(target.Assign(nullptr), EConvertError);
    EXPECT_EQ(target.Value, 7);

    Setting source;
    source.Value = 3;
    target.Assign(&source);
    EXPECT_EQ(target.Value, 3);
}

/*
 * Tests reading form text into components, using probe classes whose properties cover many kinds
 * of value. The fixture registers those classes, ReadComponent builds a tree from text, and the
 * tests inspect the result or write it back with WriteComponent and compare. Two globals carry
 * evidence out of the components: Loaded appends names to LoadedOrder, and the constructor and
 * destructor of TProbe keep LiveProbes. A table of broken texts checks the place and wording of
 * the errors, and the last tests cover deep nesting and reading into a root that the caller owns.
 */
#include "platform/forms/FormReader.h"

#include "platform/components/Collections.h"
#include "platform/components/Controls.h"
#include "platform/forms/ClassRegistry.h"
#include "platform/forms/FormTypes.h"
#include "platform/forms/FormWriter.h"
#include "platform/graphics/Font.h"
#include <QObject>
#include <QPointer>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace qu {
namespace {

// Filled by the Loaded overrides below and cleared in SetUp, because it outlives a single test.
std::vector<QString> LoadedOrder;
// Goes up in the constructors of TProbe and down in its destructor. It is not reset between tests,
// so a test compares the value before with the value after.
int LiveProbes = 0;

// An item of the Columns collection, made by the factory that TProbe hands to TCollection. Width
// starts at 64, so an item whose text gives no Width can be told from one that sets it: in
// FullForm the first item keeps 64 and the second gets 160.
class TProbeItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
public:
    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& v) { fieldName_ = v; }
    int Width() const { return width_; }
    void SetWidth(int v) { width_ = v; }

private:
    QString fieldName_;
    int width_ = 64;
};

// A nested object reached by a dotted name. Settings.Font.Style leads from the probe to this
// object, on to its font and to the property there.
class TProbeSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Steps READ Steps WRITE SetSteps)
    Q_PROPERTY(qu::TFont* Font READ Font)
public:
    TProbeSettings() : font_(new TFont(this)) {}
    int Steps() const { return steps_; }
    void SetSteps(int v) { steps_ = v; }
    TFont* Font() const { return font_; }

private:
    int steps_ = 5;
    TFont* font_;
};

// QObject has to be the first base for moc to accept the class. Owner and name come from
// TComponent, so Name is published below as a property.
class TProbe : public QObject, public TComponent {
    Q_OBJECT
public:
    enum TShapeKind : int { skSquare, skCircle, skArrow };
    // Q_ENUM puts the member names into the meta-object, where text such as skArrow can be looked
    // up.
    Q_ENUM(TShapeKind)
    enum TOption : int { opA, opB, opC };
    Q_ENUM(TOption)
    using TOptions = TSet<TOption>;

private:
    // Settings and Columns have no WRITE: the reader fills the objects that their getters return,
    // and the text "Settings = 3" is an error. Partner has one and takes another component by
    // name. Hidden is STORED false, so its value stays out of written text. The type names are
    // qualified because moc records a type as it is spelled.
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Count READ Count WRITE SetCount)
    Q_PROPERTY(bool Active READ Active WRITE SetActive STORED true)
    Q_PROPERTY(float Ratio READ Ratio WRITE SetRatio)
    Q_PROPERTY(double Precise READ Precise WRITE SetPrecise)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QStringList Lines READ Lines WRITE SetLines)
    Q_PROPERTY(QByteArray Data READ Data WRITE SetData)
    Q_PROPERTY(qu::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(qu::TProbe::TShapeKind Shape READ Shape WRITE SetShape)
    Q_PROPERTY(qu::TProbe::TOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(qu::TProbeSettings* Settings READ Settings)
    Q_PROPERTY(qu::TProbe* Partner READ Partner WRITE SetPartner)
    Q_PROPERTY(qu::TCollection* Columns READ Columns)
    Q_PROPERTY(int Hidden READ Hidden WRITE SetHidden STORED false)

public:
    // The lambda is the collection's factory: each item it makes is a TProbeItem.
    explicit TProbe(TComponent* owner = nullptr)
        : TComponent(owner), columns_([](TCollection*) { return new TProbeItem; })
    {
        ++LiveProbes;
    }
    ~TProbe() override
    {
        // Called from the destructor body, so the members of the probe still exist while it runs.
        Destroying();
        --LiveProbes;
    }

    // Records the name after the base class has done its part. The name has to be set by then, or
    // LoadedOrder would hold empty entries.
    void Loaded() override
    {
        TComponent::Loaded();
        LoadedOrder.push_back(Name());
    }

    int Count() const { return count_; }
    void SetCount(int v)
    {
        // The check comes before the assignment, so a refused value leaves count_ as it was. The
        // reader turns this exception into an EFormError at the property name: for "  Count = -1"
        // that is column 3, while a number too large for int is reported at the value, column 11.
        if (v < 0)
            throw EInvalidOp(QStringLiteral("Count must not be negative"));
        count_ = v;
    }
    bool Active() const { return active_; }
    void SetActive(bool v) { active_ = v; }
    // Q_INVOKABLE makes it callable by name through the meta-object. It returns the value of
    // Active itself, so an inactive probe gets no Active line.
    Q_INVOKABLE bool IsActiveStored() const { return active_; }
    float Ratio() const { return ratio_; }
    void SetRatio(float v) { ratio_ = v; }
    double Precise() const { return precise_; }
    void SetPrecise(double v) { precise_ = v; }
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& v) { caption_ = v; }
    const QStringList& Lines() const { return lines_; }
    void SetLines(const QStringList& v) { lines_ = v; }
    const QByteArray& Data() const { return data_; }
    void SetData(const QByteArray& v) { data_ = v; }
    TColor Color() const { return color_; }
    void SetColor(TColor v) { color_ = v; }
    TShapeKind Shape() const { return shape_; }
    void SetShape(TShapeKind v) { shape_ = v; }
    TOptions Options() const { return options_; }
    void SetOptions(TOptions v) { options_ = v; }
    TProbeSettings* Settings() { return &settings_; }
    TProbe* Partner() const { return partner_; }
    void SetPartner(TProbe* v) { partner_ = v; }
    TCollection* Columns() { return &columns_; }
    int Hidden() const { return hidden_; }
    void SetHidden(int v) { hidden_ = v; }

private:
    int count_ = 0;
    bool active_ = false;
    float ratio_ = 0.5f;
    double precise_ = 0;
    QString caption_;
    QStringList lines_;
    QByteArray data_;
    TColor color_ = clBtnFace;
    TShapeKind shape_ = skSquare;
    // Starts non-empty, so reading [opB, opC] has to replace the set; merely adding to it would
    // leave opA in.
    TOptions options_{opA};
    TProbeSettings settings_;
    // A plain pointer that owns nothing, so two probes may point at each other.
    TProbe* partner_ = nullptr;
    TCollection columns_;
    int hidden_ = 0;
};

// A windowed control that holds other controls.
class TProbePanel : public TCustomControl {
    Q_OBJECT
public:
    explicit TProbePanel(TComponent* owner = nullptr) : TCustomControl(owner) {}
    void Loaded() override
    {
        TCustomControl::Loaded();
        LoadedOrder.push_back(Name());
    }
};

// Used as the root in several texts. It publishes the Caption inherited from TCustomControl so
// that the text can set it.
class TProbeForm : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    explicit TProbeForm(TComponent* owner = nullptr) : TCustomControl(owner) {}
    void Loaded() override
    {
        TCustomControl::Loaded();
        LoadedOrder.push_back(Name());
    }
};

// Registration must come before a read, since the reader finds a class by the name in the text.
// SetUp runs before each test, so registering the same class again has to be harmless. The set
// type of TOption is registered apart from the class that uses it.
class FormReader : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterClasses<TProbe, TProbePanel, TProbeForm>();
        RegisterSetType<TProbe::TOption>();
        LoadedOrder.clear();
    }
};

// Inside quotes '' stands for one quote, and #n for the character with that code, so 'caf'#233'
// '#13#10'ok' is nine characters with a line break before ok. Probe1 names Probe2 before it
// exists, and Probe2 points back, so the first reference has to wait until both are created. The
// order of the objects is also the expected order in LoadedOrder.
const char* const FullForm = R"(object Form1: TProbeForm
  Caption = 'Main ''window'''
  Width = 300
  object Panel1: TProbePanel
    Left = 8
    Top = 16
    Width = 100
    Height = 50
    object Inner: TProbePanel
      Left = 2
    end
  end
  object Probe1: TProbe
    Count = 42
    Active = True
    Ratio = 0.25
    Precise = -1.5e+20
    Caption = 'caf'#233' '#13#10'ok'
    Lines.Strings = (
      'first'
      ''
      'it''s "quoted"')
    Data = {
      00FF10AB}
    Color = clLime
    Shape = skArrow
    Options = [opB, opC]
    Settings.Steps = 10
    Settings.Font.Name = 'Arial'
    Settings.Font.Style = [fsBold]
    Partner = Probe2
    Columns = <
      item
        FieldName = 'Integer'
      end
      item
        FieldName = 'Float'
        Width = 160
      end>
  end
  object Probe2: TProbe
    Color = 14540253
    Partner = Probe1
  end
end
)";

TEST_F(FormReader, ReadsEveryKindOfValueAndResolvesReferences)
{
    // The smart pointer owns the root and the root owns the components found below, so the plain
    // pointers are valid only while root lives.
    std::unique_ptr<TComponent> root(ReadComponent(QString::fromUtf8(FullForm)));
    auto* form = dynamic_cast<TProbeForm*>(root.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Name(), QStringLiteral("Form1"));
    EXPECT_EQ(form->Caption(), QStringLiteral("Main 'window'"));
    EXPECT_EQ(form->Width(), 300);

    auto* panel = dynamic_cast<TProbePanel*>(form->FindComponent(QStringLiteral("Panel1")));
    auto* inner = dynamic_cast<TProbePanel*>(form->FindComponent(QStringLiteral("Inner")));
    ASSERT_TRUE(panel && inner);
    EXPECT_EQ(panel->parentWidget(), form);
    // Nesting in the text decides the visual parent, but the owner is the root, even for a
    // component two levels down.
    EXPECT_EQ(inner->parentWidget(), panel);
    EXPECT_EQ(inner->Owner(), form);
    EXPECT_EQ(panel->BoundsRect(), Bounds(8, 16, 100, 50));

    auto* p1 = dynamic_cast<TProbe*>(form->FindComponent(QStringLiteral("Probe1")));
    // Lower case here, Probe2 in the text: lookup by name ignores case.
    auto* p2 = dynamic_cast<TProbe*>(form->FindComponent(QStringLiteral("probe2")));
    ASSERT_TRUE(p1 && p2);
    EXPECT_EQ(p1->Count(), 42);
    EXPECT_TRUE(p1->Active());
    EXPECT_FLOAT_EQ(p1->Ratio(), 0.25f);
    EXPECT_DOUBLE_EQ(p1->Precise(), -1.5e20);
    EXPECT_EQ(p1->Caption(), QString::fromUtf8("caf\u00e9 \r\nok"));
    EXPECT_EQ(p1->Lines(), (QStringList{QStringLiteral("first"), QString(), QStringLiteral("it's \"quoted\"")}));
    EXPECT_EQ(p1->Data(), QByteArray::fromHex("00FF10AB"));
    EXPECT_EQ(p1->Color(), clLime);
    EXPECT_EQ(p1->Shape(), TProbe::skArrow);
    EXPECT_EQ(p1->Options(), (TProbe::TOptions{TProbe::opB, TProbe::opC}));
    EXPECT_EQ(p1->Settings()->Steps(), 10);
    EXPECT_EQ(p1->Settings()->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(p1->Settings()->Font()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(p1->Partner(), p2); // a reference forward in the file
    EXPECT_EQ(p2->Partner(), p1);
    EXPECT_EQ(p2->Color(), TColor(14540253));
    ASSERT_EQ(p1->Columns()->Count(), 2);
    EXPECT_EQ(p1->Columns()->Item(1)->property("FieldName").toString(), QStringLiteral("Float"));
    EXPECT_EQ(p1->Columns()->Item(1)->property("Width").toInt(), 160);
    EXPECT_EQ(p1->Columns()->Item(0)->property("Width").toInt(), 64);

    // Loaded once each, the root first, then in creation order; loading is over.
    EXPECT_EQ(LoadedOrder, (std::vector<QString>{"Form1", "Panel1", "Inner", "Probe1", "Probe2"}));
    EXPECT_FALSE(p1->IsLoading());
}

TEST_F(FormReader, WritesWhatIsStoredAndReadsBackToTheSameText)
{
    std::unique_ptr<TComponent> root(ReadComponent(QString::fromUtf8(FullForm)));
    // The layout may differ from FullForm, so later rounds are compared with this text and not
    // with the constant.
    const QString written = WriteComponent(root.get());
    // Defaults, STORED false and IsXStored() == false stay out.
    EXPECT_FALSE(written.contains(QStringLiteral("Hidden")));
    // FullForm sets only the name and style of the font; the height it leaves alone is not
    // written.
    EXPECT_FALSE(written.contains(QStringLiteral("Settings.Font.Height")));
    EXPECT_EQ(written.count(QStringLiteral("Active = True")), 1); // Probe2 is not active
    EXPECT_TRUE(written.contains(QStringLiteral("Caption = 'caf'#233' '#13#10'ok'")));
    EXPECT_TRUE(written.contains(QStringLiteral("Color = 14540253")));

    std::unique_ptr<TComponent> again(ReadComponent(written));
    // Writing, reading and writing again must give the same text. The objects are checked as well,
    // since a value lost in the first write would be missing from both texts.
    EXPECT_EQ(WriteComponent(again.get()), written);
    auto* p1 = dynamic_cast<TProbe*>(again->FindComponent(QStringLiteral("Probe1")));
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->Partner(), again->FindComponent(QStringLiteral("Probe2")));
    EXPECT_EQ(p1->Data(), QByteArray::fromHex("00FF10AB"));
    EXPECT_EQ(p1->Columns()->Count(), 2);
}

TEST_F(FormReader, NonFiniteAndExtremeFloatsRoundTrip)
{
    TProbe probe;
    probe.SetName(QStringLiteral("P"));
    // NaN and the infinities are not ordinary numerals. 3.4028235e38f is the largest finite float,
    // 1e-45f rounds to the smallest positive one, and 0.1f has no exact binary form, so too few
    // digits in the text would give back a different float.
    for (float ratio : {std::nanf(""), INFINITY, -INFINITY, 3.4028235e38f, 1e-45f, 0.1f}) {
        probe.SetRatio(ratio);
        std::unique_ptr<TComponent> back(ReadComponent(WriteComponent(&probe)));
        const float got = dynamic_cast<TProbe*>(back.get())->Ratio();
        // NaN is unequal to itself, so it cannot go through the exact comparison used for the
        // other values.
        if (std::isnan(ratio))
            EXPECT_TRUE(std::isnan(got));
        else
            EXPECT_EQ(got, ratio);
    }
}

struct TBrokenCase {
    const char* Text;
    int Line;
    int Column;
    // The dotted name as written, such as Settings.Bogus. It is empty when the error lies in the
    // syntax or in a class name, even if the bad token stands in a property's value.
    const char* Property;
    // A part of the expected message, searched for without regard to case.
    const char* Message;
};

// Each file breaks one rule; the error names where and what.
const TBrokenCase BrokenFiles[] = {
    {"", 1, 1, "", "'object' expected"},
    {"object P: TNoSuchClass\nend", 1, 1, "", "unknown class TNoSuchClass"},
    {"object F: TProbeForm\n  object P: TMissing\n  end\nend", 2, 3, "", "unknown class TMissing"},
    {"object P: TProbe\n  Bogus = 1\nend", 2, 3, "Bogus", "unknown property Bogus of TProbe"},
    {"object P: TProbe\n  Settings.Bogus = 1\nend", 2, 3, "Settings.Bogus", "unknown property Bogus of TProbeSettings"},
    {"object P: TProbe\n  Count.Steps = 1\nend", 2, 3, "Count.Steps", "Count has no sub-properties"},
    {"object P: TProbe\n  Shape = skTriangle\nend", 2, 11, "Shape", "unknown member skTriangle of TShapeKind"},
    {"object P: TProbe\n  Options = [opA, opZ]\nend", 2, 13, "Options", "unknown set member opZ"},
    {"object P: TProbe\n  Color = clPlaid\nend", 2, 11, "Color", "unknown colour clPlaid"},
    {"object P: TProbe\n  Count = 'ten'\nend", 2, 11, "Count", "integer expected"},
    {"object P: TProbe\n  Count = 99999999999\nend", 2, 11, "Count", "value 99999999999 out of range"},
    {"object P: TProbe\n  Count = -1\nend", 2, 3, "Count", "Count must not be negative"},
    {"object P: TProbe\n  Active = Yes\nend", 2, 12, "Active", "True or False expected"},
    {"object P: TProbe\n  Ratio = 1e300\nend", 2, 11, "Ratio", "value out of range"},
    {"object P: TProbe\n  Caption = 12\nend", 2, 13, "Caption", "string expected"},
    {"object P: TProbe\n  Lines.Strings = ('a' 5)\nend", 2, 24, "Lines.Strings", "string expected"},
    {"object P: TProbe\n  Data = 'abc'\nend", 2, 10, "Data", "binary data expected"},
    {"object P: TProbe\n  Partner = Nobody\nend", 2, 13, "Partner", "unresolved reference Nobody"},
    {"object F: TProbeForm\n  object A: TProbePanel\n  end\n  object P: TProbe\n    Partner = A\n  end\nend", 5, 15,
     "Partner", "A is not a TProbe"},
    {"object P: TProbe\n  Settings = 3\nend", 2, 14, "Settings", "component name or collection expected"},
    {"object P: TProbe\n  Columns = <item Bogus = 1 end>\nend", 2, 19, "Bogus", "unknown property Bogus of TProbeItem"},
    {"object F: TProbeForm\n  object A: TProbe\n  end\n  object a: TProbe\n  end\nend", 4, 3, "Name", "already exists"},
    {"object F: TProbeForm\n  object P: TProbe\n  Count = 1\nend", 4, 4, "", "'end' expected for object F"},
    {"object P: TProbe\n  Count 1\nend", 2, 9, "", "'=' expected"},
    {"object P: TProbe\n  Caption = 'open\nend", 2, 13, "", "unterminated string"},
    {"object P: TProbe\n  Data = {0F1}\nend", 2, 10, "", "odd number of digits in binary data"},
    {"object P: TProbe\n  Data = {0G}\nend", 2, 12, "", "hexadecimal digit expected in binary data"},
    {"object P: TProbe\n  Caption = #70000\nend", 2, 13, "", "character code out of range"},
    {"object P: TProbe\n  Count = 12abc\nend", 2, 11, "", "invalid number"},
    {"object P: TProbe\nend\nend", 3, 1, "", "end of file expected after the last end"},
    {"object P: TProbe\n  Count = @\nend", 2, 11, "", "unexpected character '@'"},
};

TEST_F(FormReader, BrokenFilesRaiseErrorsThatNameLineColumnAndProperty)
{
    for (const TBrokenCase& c : BrokenFiles) {
        SCOPED_TRACE(c.Text);
        // The count is compared after the try block, so a root returned by mistake has been freed
        // too by then.
        const int liveBefore = LiveProbes;
        try {
            std::unique_ptr<TComponent> root(ReadComponent(QString::fromUtf8(c.Text)));
            ADD_FAILURE() << "no error";
        } catch (const EFormError& e) {
            EXPECT_EQ(e.Line(), c.Line) << e.what();
            EXPECT_EQ(e.Column(), c.Column) << e.what();
            EXPECT_EQ(e.Property(), QString::fromUtf8(c.Property)) << e.what();
            EXPECT_TRUE(e.Text().contains(QString::fromUtf8(c.Message), Qt::CaseInsensitive)) << e.what();
            // Message holds the position in front of the description, while Text is checked for
            // the description.
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Line %1, column %2").arg(c.Line).arg(c.Column)));
        }
        EXPECT_EQ(LiveProbes, liveBefore) << "everything created is freed";
    }
}

TEST_F(FormReader, DeepNestingIsRefusedWithoutExhaustingTheStack)
{
    QString text;
    // The headers give a class but no name, and none is closed. A reader that recursed without a
    // limit could run out of stack here, which would end the test program instead of raising an
    // EFormError.
    for (int i = 0; i < 5000; ++i)
        text += QStringLiteral("object TProbePanel\n");
    EXPECT_THROW(ReadComponent(text), EFormError);
    // The same for values: 5000 opening brackets in a single list.
    QString lists = QStringLiteral("object P: TProbe\n  Lines.Strings = ") + QString(5000, QLatin1Char('(')) + QStringLiteral("\nend");
    EXPECT_THROW(ReadComponent(lists), EFormError);
}

TEST_F(FormReader, ReadingIntoAnExistingRootFreesOnlyWhatItCreatedOnError)
{
    TProbeForm form;
    // The form lives on the stack, so the reader must not delete it. The QPointer turns null if
    // the form is destroyed.
    QPointer<TProbeForm> alive(&form);
    // Since references may point forward, Missing is known to be unresolved only after A and B
    // have been created. Both must be freed again, which the component count of 0 confirms.
    EXPECT_THROW(ReadComponentInto(QStringLiteral("object Form1: TProbeForm\n  object A: TProbe\n  end\n  object B: TProbe\n"
                                                  "    Partner = Missing\n  end\nend"),
                                   &form),
                 EFormError);
    EXPECT_TRUE(alive);
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_FALSE(form.IsLoading()) << "a failed read leaves the root usable";
    // The class in the text must fit the root passed in, and a TProbe header does not fit a
    // TProbeForm.
    EXPECT_THROW(ReadComponentInto(QStringLiteral("object Form1: TProbe\nend"), &form), EFormError);
    EXPECT_FALSE(form.IsLoading());

    // The same form is read into once more, so two failed reads must have left nothing behind that
    // blocks a good one.
    ReadComponentInto(QStringLiteral("object Form1: TProbeForm\n  Caption = 'x'\n  object A: TProbe\n  end\nend"), &form);
    EXPECT_EQ(form.Caption(), QStringLiteral("x"));
    EXPECT_EQ(form.ComponentCount(), 1);
}

} // namespace
} // namespace qu

// The macro specialises a Qt template, so it has to stand at global scope, outside qu. It lets a
// QVariant hold the set, which is how the property system carries Options.
Q_DECLARE_METATYPE(qu::TProbe::TOptions)

#include "FormReaderTest.moc"

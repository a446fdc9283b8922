// Every registered control driven through the meta-object system with extreme property values,
// sizes, value changes, input and flash ticks: nothing may crash, hang or exhaust memory, and the
// control must still paint afterwards. New controls are covered as soon as they are registered.
#include "library/framework/_GClass.h"
#include "library/services/QuFlashT.h"
#include "platform/components/Application.h"
#include "platform/components/Controls.h"
#include "platform/forms/ClassRegistry.h"
#include "platform/forms/FormReader.h"
#include "platform/forms/FormWriter.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Exceptions.h"

#include <QApplication>
#include <QMetaProperty>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace qu {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 StepLimitMs = 4000; // the sanitizers slow everything down several times
#else
constexpr qint64 StepLimitMs = 1000;
#endif
constexpr int StepsPerClass = 260;
constexpr uint32_t Seed = 20261215;

// A writable property of the control or of one of its sub-objects.
struct Target {
    QPointer<QObject> object;
    QMetaProperty property;
    QString path;
};

// The time this thread has run: unlike the wall clock, it does not grow while other programs
// have the processor.
qint64 ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

bool IsObjectPointer(const QMetaProperty& p)
{
    return (p.metaType().flags() & QMetaType::PointerToQObject) != 0;
}

// The writable properties of object and, through its object-valued properties, of its
// sub-objects (each object once).
void CollectTargets(QObject* object, const QString& path, int depth, std::set<QObject*>& seen,
                    std::vector<Target>& out)
{
    if (object == nullptr || depth > 3 || !seen.insert(object).second)
        return;
    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        const QString name = path + QLatin1String(p.name());
        if (IsObjectPointer(p) && QByteArray(p.enclosingMetaObject()->className()).startsWith("qu::")) {
            if (auto* sub = p.read(object).value<QObject*>())
                CollectTargets(sub, name + QLatin1Char('.'), depth + 1, seen, out);
        }
        // The published properties: those of the library and its platform, not Qt's own.
        const bool published = QByteArray(p.enclosingMetaObject()->className()).startsWith("qu::");
        if (published && p.isWritable())
            out.push_back({object, p, name});
    }
}

// What every published property of a control and of its settings reads: a refused write must
// leave all of it as it was.
struct TSnapshot {
    std::vector<QVariant> values;

    static TSnapshot Of(const std::vector<Target>& targets)
    {
        TSnapshot s;
        for (const Target& t : targets)
            s.values.push_back(t.object && t.property.isReadable() ? t.property.read(t.object) : QVariant());
        return s;
    }
    static bool Same(const QVariant& a, const QVariant& b)
    {
        const auto isNaN = [](const QVariant& v) {
            return (v.metaType().id() == QMetaType::Float || v.metaType().id() == QMetaType::Double) &&
                   std::isnan(v.toDouble());
        };
        return a == b || (isNaN(a) && isNaN(b));
    }
    // The paths whose values differ, with both values.
    QStringList DifferencesTo(const TSnapshot& after, const std::vector<Target>& targets) const
    {
        QStringList out;
        for (size_t i = 0; i < values.size() && i < after.values.size(); ++i)
            if (!Same(values[i], after.values[i]))
                out << QStringLiteral("%1: %2 -> %3").arg(targets[i].path, values[i].toString().left(20),
                                                             after.values[i].toString().left(20));
        return out;
    }
};

QString LongText(int length, QChar c)
{
    return QString(length, c);
}

// Chaos values by property type.
class ValueMaker {
public:
    explicit ValueMaker(std::mt19937& rng) : rng_(rng) {}

    template <typename T>
    T Pick(std::initializer_list<T> values)
    {
        return *(values.begin() + Below(int(values.size())));
    }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    uint32_t Bits() { return rng_(); }

    QVariant For(const Target& t, const std::vector<Target>& all)
    {
        const QMetaProperty& p = t.property;
        if (p.isEnumType() && !p.isFlagType()) {
            const QMetaEnum e = p.enumerator();
            if (Below(2) == 0 && e.keyCount() > 0)
                return e.value(Below(e.keyCount()));
            return Pick<int>({99, -1, e.keyCount(), std::numeric_limits<int>::max(), std::numeric_limits<int>::min()});
        }
        switch (p.metaType().id()) {
        case QMetaType::Bool: return Below(2) == 0;
        case QMetaType::Int:
            return Pick<int>({0, -1, 1, 2, 7, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
                              100000000, -200000, 56827, -705494919, int(Bits())});
        case QMetaType::UInt: return Pick<uint>({0u, 1u, 0xFFFFFFFFu, 0x80000000u, Bits()});
        case QMetaType::Float:
        case QMetaType::Double: {
            const double inf = std::numeric_limits<double>::infinity();
            const double v = Pick<double>({0.0, -1.0, 1.0, std::nan(""), inf, -inf, 1e30, -1e30, 3e6, 1e-40,
                                           double(std::numeric_limits<float>::max()), 12.5,
                                           std::uniform_real_distribution<double>(-1e4, 1e4)(rng_)});
            return p.metaType().id() == QMetaType::Float ? QVariant(float(v)) : QVariant(v);
        }
        case QMetaType::QString:
            return Pick<QString>({QString(), QStringLiteral("A"), LongText(10000, QLatin1Char('W')),
                                  LongText(10000, QChar(0x05D0)), QStringLiteral("&&\n\t&"),
                                  QStringLiteral("#,##0.000E+00;(0);zero"), QStringLiteral("0e-0")});
        default: break;
        }
        if (IsObjectPointer(p)) {
            // Another object of the same class, or none.
            std::vector<QObject*> same;
            for (const Target& other : all)
                if (IsObjectPointer(other.property) && other.property.metaType() == p.metaType() && other.object)
                    if (QObject* o = other.property.read(other.object).value<QObject*>())
                        same.push_back(o);
            if (same.empty() || Below(3) == 0)
                return QVariant(p.metaType(), nullptr);
            QObject* o = same[size_t(Below(int(same.size())))];
            return QVariant(p.metaType(), &o);
        }
        // Plain value types (colours, sets): any bit pattern.
        const QMetaType type = p.metaType();
        const auto flags = type.flags();
        if (type.sizeOf() <= 8 && !(flags & QMetaType::NeedsConstruction) && !(flags & QMetaType::NeedsDestruction)) {
            const uint64_t bits = Pick<uint64_t>({0, ~uint64_t(0), 0x80000000u, 0x8000000Fu, 0x1FFFFFFFu, 0x7FFFFFFFu,
                                                  (uint64_t(Bits()) << 32) | Bits()});
            return QVariant(type, &bits);
        }
        return {};
    }

private:
    std::mt19937& rng_;
};

// Records what reaches the application's exception report.
struct ExceptionLog {
    int platformErrors = 0;
    QString lastPlatformError;
    QStringList foreign; // anything that is not one of the platform's documented errors
};

class PropertyChaos : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousHandler_ = Application()->OnException;
        Application()->OnException = [this](TObject*, const std::exception& e) { Record(e); };
        previousClock_ = SetFlashClock([this] { return clock_; });
        form_ = std::make_unique<TWinControl>();
        form_->SetBounds(0, 0, 640, 480);
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }
    void TearDown() override
    {
        form_.reset();
        SetFlashClock(previousClock_);
        Application()->OnException = previousHandler_;
    }

    void Record(const std::exception& e)
    {
        if (dynamic_cast<const Exception*>(&e) != nullptr) {
            ++log_.platformErrors;
            log_.lastPlatformError = ExceptionClassName(e) + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
        else
            log_.foreign << ExceptionClassName(e) + QStringLiteral(": ") + QString::fromLocal8Bit(e.what());
    }

    // Runs one operation: documented errors are fine, anything else fails, and so does an
    // operation that takes more than the limit.
    // Returns whether the operation raised a platform error, directly or through an event entry.
    template <typename Op>
    bool Step(const QString& what, Op&& op)
    {
        const int errorsBefore = log_.platformErrors;
        const qint64 start = ThreadCpuMs();
        try {
            op();
        } catch (const Exception& e) {
            Record(e);
        } catch (const std::exception& e) {
            ADD_FAILURE() << qPrintable(what) << " raised " << e.what();
        }
        const qint64 ms = ThreadCpuMs() - start;
        EXPECT_LT(ms, StepLimitMs) << qPrintable(what) << " took " << ms << " ms";
        if (!log_.foreign.isEmpty()) {
            ADD_FAILURE() << qPrintable(what) << " reported " << qPrintable(log_.foreign.join(QStringLiteral("; ")));
            log_.foreign.clear();
        }
        return log_.platformErrors != errorsBefore;
    }

    // An operation that no accepted setting may make fail: a paint, input, a flash tick.
    template <typename Op>
    void Quiet(const QString& what, Op&& op)
    {
        if (Step(what, std::forward<Op>(op)))
            ADD_FAILURE() << qPrintable(what) << " raised " << qPrintable(log_.lastPlatformError);
    }

    // A write that may be refused; refused, it leaves every published property as it was.
    template <typename Op>
    void Refusable(const QString& what, const std::vector<Target>& targets, Op&& op)
    {
        const TSnapshot before = TSnapshot::Of(targets);
        if (Step(what, std::forward<Op>(op))) {
            const QStringList changed = before.DifferencesTo(TSnapshot::Of(targets), targets);
            EXPECT_TRUE(changed.isEmpty()) << qPrintable(what) << " raised " << qPrintable(log_.lastPlatformError)
                                           << " yet changed " << qPrintable(changed.join(QStringLiteral("; ")));
        }
    }

    // The control written as a form reads back.
    void ExpectRoundTrip(const QString& what, TControl* control)
    {
        QString text;
        Step(what + QStringLiteral(" write"), [&] { text = WriteComponent(control); });
        std::unique_ptr<TComponent> copy;
        if (Step(what + QStringLiteral(" read back"), [&] { copy.reset(ReadComponent(text)); }))
            ADD_FAILURE() << qPrintable(what) << ": the written form does not read back: "
                          << qPrintable(log_.lastPlatformError) << "\n" << qPrintable(text.left(2000));
    }

    static void Paint(TControl* c)
    {
        c->Repaint();
        QApplication::processEvents();
    }

    void Flash(int ticks, uint32_t step)
    {
        for (int i = 0; i < ticks; ++i) {
            clock_ += step;
            FlashTimerTick();
        }
    }

    TControl* Create(const TRegisteredClass& entry)
    {
        TComponent* component = entry.Create(form_.get());
        auto* control = dynamic_cast<TControl*>(component);
        if (control == nullptr) {
            delete component;
            return nullptr;
        }
        control->Loaded();
        control->SetBounds(20, 20, control->Width(), control->Height());
        return control;
    }

    std::unique_ptr<TWinControl> form_;
    ExceptionLog log_;
    uint32_t clock_ = 1000;

private:
    TExceptionEvent previousHandler_;
    TFlashClock previousClock_;
};

// The looks the controls are shaken in: classic at ratio 1, and smooth edges at ratio 2, where
// the pictures hold four times the pixels and shapes go through the coverage rasteriser.
struct TChaosLook {
    int scale;
    bool smooth;
};

class PropertyChaosInLook : public PropertyChaos, public ::testing::WithParamInterface<TChaosLook> {
protected:
    void SetUp() override
    {
        SetPictureScale(GetParam().scale);
        SetSmoothDrawing(GetParam().smooth);
        PropertyChaos::SetUp();
    }
    void TearDown() override
    {
        PropertyChaos::TearDown();
        SetPictureScale(0);
        SetSmoothDrawing(false);
    }
};

INSTANTIATE_TEST_SUITE_P(Looks, PropertyChaosInLook, ::testing::Values(TChaosLook{1, false}, TChaosLook{2, true}),
                         [](const ::testing::TestParamInfo<TChaosLook>& info) {
                             return std::string(info.param.smooth ? "Smooth" : "Classic") + "Ratio" +
                                    std::to_string(info.param.scale);
                         });

TEST_P(PropertyChaosInLook, RegisteredControlsSurviveExtremeValuesAndStillPaint)
{
    ASSERT_FALSE(RegisteredComponentClasses().empty());
    for (const TRegisteredClass& entry : RegisteredComponentClasses()) {
        SCOPED_TRACE(qPrintable(entry.Name));
        std::mt19937 rng(Seed ^ uint32_t(qHash(entry.Name)));
        ValueMaker values(rng);
        TControl* control = nullptr;
        Step(entry.Name + QStringLiteral(" create"), [&] { control = Create(entry); });
        if (control == nullptr)
            continue; // not a control: nothing to paint
        QPointer<TControl> alive(control);
        Step(entry.Name + QStringLiteral(" first paint"), [&] { Paint(control); });

        std::vector<Target> targets;
        std::set<QObject*> seen;
        CollectTargets(control, QString(), 0, seen, targets);
        ASSERT_FALSE(targets.empty());

        for (int step = 0; step < StepsPerClass && alive; ++step) {
            const int op = values.Below(100);
            if (op < 55) {
                const Target& t = targets[size_t(values.Below(int(targets.size())))];
                if (!t.object)
                    continue;
                const QVariant v = values.For(t, targets);
                const QString what = QStringLiteral("%1.%2 := %3").arg(entry.Name, t.path,
                                                                       v.toString().left(40));
                Refusable(what, targets, [&] { t.property.write(t.object, v); });
                if (t.property.isEnumType() && !t.property.isFlagType() && t.property.isReadable()) {
                    const int stored = t.property.read(t.object).toInt();
                    EXPECT_NE(t.property.enumerator().valueToKey(stored), nullptr)
                        << qPrintable(what) << " stored the unnamed value " << stored;
                }
                if (values.Below(2) == 0)
                    Quiet(what + QStringLiteral(", then paint"), [&] { Paint(control); });
            } else if (op < 65) {
                Quiet(entry.Name + QStringLiteral(" paint"), [&] { Paint(control); });
            } else if (op < 75) {
                const int size = values.Pick<int>({0, 1, 5000, 30, 100});
                const int other = values.Pick<int>({0, 1, 30, 100, size});
                Quiet(QStringLiteral("%1 resize %2 x %3").arg(entry.Name).arg(size).arg(other), [&] {
                    control->SetBounds(control->Left(), control->Top(), size, other);
                    Paint(control);
                });
            } else if (op < 85) {
                const float v = values.Pick<float>({0.0f, 50.0f, -1.0f, 1e30f, -1e30f, 99.5f, 1e-30f,
                                                    std::numeric_limits<float>::quiet_NaN()});
                const bool checked = values.Below(2) == 0;
                Refusable(QStringLiteral("%1 value %2").arg(entry.Name).arg(v), targets,
                          [&] { control->setProperty("Value", v); });
                Refusable(QStringLiteral("%1 checked %2").arg(entry.Name).arg(checked), targets,
                          [&] { control->setProperty("Checked", checked); });
            } else if (op < 93) {
                Quiet(entry.Name + QStringLiteral(" flash ticks"), [&] {
                    Flash(values.Pick<int>({1, 8, 40}), values.Pick<uint32_t>({50, 55, 1000, 0x7FFFFFFF}));
                });
            } else {
                const QPoint at(values.Below(std::max(control->Width(), 1)), values.Below(std::max(control->Height(), 1)));
                Quiet(entry.Name + QStringLiteral(" click"), [&] {
                    QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, at);
                    QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, at);
                });
            }
        }
        ASSERT_TRUE(alive);
        ExpectRoundTrip(entry.Name, control);

        // Still usable: at an ordinary size it paints to completion without an error.
        control->setProperty("AutoSize", false); // a size that the values asked for may be beyond any surface
        if (control->Parent() != form_.get()) // a property may have taken it off the form
            control->SetParent(form_.get());
        control->SetVisible(true);
        Step(entry.Name + QStringLiteral(" resize back"), [&] { control->SetBounds(10, 10, 120, 120); });
        const int errorsBefore = log_.platformErrors;
        Step(entry.Name + QStringLiteral(" final paint"), [&] { Paint(control); });
        ASSERT_FALSE(control->visibleRegion().isEmpty());
        EXPECT_FALSE(control->PaintPending());
        QStringList state;
        for (const Target& t : targets)
            if (t.object)
                state << t.path + QLatin1Char('=') + t.property.read(t.object).toString().left(20);
        EXPECT_EQ(log_.platformErrors, errorsBefore) << "the final paint raised " << qPrintable(log_.lastPlatformError)
                                                     << " with " << qPrintable(state.join(QLatin1Char(' ')));
        // A minimum size that a property forces (the plain bar's) may still exceed the largest
        // surface; then the control paints nothing and goes on working.
        EXPECT_TRUE(!control->Surface().isNull() || !PictureSizeAllowed(control->Width(), control->Height()))
            << control->Width() << " x " << control->Height();
        delete control;
    }
}

// Every control painted, then resized and given a new value before the next paint: a control
// that keeps pictures for its value path must not use those of the old size.
TEST_F(PropertyChaos, ValueChangeBetweenAResizeAndTheNextPaint)
{
    const QSize sizes[] = {{252, 252}, {30, 20}, {1, 1}, {400, 60}, {0, 0}, {120, 300}};
    for (const TRegisteredClass& entry : RegisteredComponentClasses()) {
        SCOPED_TRACE(qPrintable(entry.Name));
        TControl* control = Create(entry);
        if (control == nullptr)
            continue;
        Step(entry.Name + QStringLiteral(" first paint"), [&] { Paint(control); });
        float value = 10;
        for (const QSize size : sizes) {
            value += 13;
            Step(QStringLiteral("%1 resize %2 x %3, value").arg(entry.Name).arg(size.width()).arg(size.height()), [&] {
                control->SetBounds(control->Left(), control->Top(), size.width(), size.height());
                control->setProperty("Value", value);
                control->setProperty("Checked", !control->property("Checked").toBool());
                Paint(control);
            });
        }
        EXPECT_EQ(log_.platformErrors, 0) << qPrintable(log_.lastPlatformError);
        delete control;
    }
}

// Every colour property of a control and of its settings at once without an RGB value: clNone
// and clDefault paint as their low 24 bits, in every path (paint, value change, flash, input).
TEST_F(PropertyChaos, ColoursWithoutAnRgbValuePaintEverywhere)
{
    for (const TColor colour : {clNone, clDefault}) {
        for (const TRegisteredClass& entry : RegisteredComponentClasses()) {
            SCOPED_TRACE(qPrintable(entry.Name + QLatin1Char(' ') + ColorToString(colour)));
            TControl* control = Create(entry);
            if (control == nullptr)
                continue;
            std::vector<Target> targets;
            std::set<QObject*> seen;
            CollectTargets(control, QString(), 0, seen, targets);
            for (const Target& t : targets)
                if (t.object && t.property.metaType() == QMetaType::fromType<TColor>())
                    Step(entry.Name + QLatin1Char('.') + t.path, [&] { t.property.write(t.object, QVariant::fromValue(colour)); });
            Step(entry.Name + QStringLiteral(" paint"), [&] { Paint(control); });
            for (const float value : {0.f, 50.f, 95.f, 100.f}) {
                Step(QStringLiteral("%1 value %2").arg(entry.Name).arg(value), [&] {
                    control->setProperty("Value", value);
                    control->setProperty("Checked", !control->property("Checked").toBool());
                });
            }
            Step(entry.Name + QStringLiteral(" flash"), [&] { Flash(8, 300); });
            Step(entry.Name + QStringLiteral(" click"), [&] {
                const QPoint centre(control->Width() / 2, control->Height() / 2);
                QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, centre);
                QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, centre);
            });
            Step(entry.Name + QStringLiteral(" paint again"), [&] { Paint(control); });
            EXPECT_EQ(log_.platformErrors, 0) << qPrintable(log_.lastPlatformError);
            delete control;
        }
    }
}

// Every integer property of every control and of its settings at the ends of its type, at 0 and
// at -1, each followed by a paint. Sizes, offsets and counts are computed in 64 bits and saturate:
// nothing overflows (the sanitized build checks) and no paint fails.
TEST_F(PropertyChaos, EveryIntegerPropertyAtItsExtremesStillPaints)
{
    const int extremes[] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0, -1};
    for (const TRegisteredClass& entry : RegisteredComponentClasses()) {
        SCOPED_TRACE(qPrintable(entry.Name));
        TControl* control = Create(entry);
        if (control == nullptr)
            continue;
        QPointer<TControl> alive(control);
        // Small: the layout arithmetic is what is shaken, and thousands of paints stay quick.
        control->SetBounds(control->Left(), control->Top(), 64, 48);
        Quiet(entry.Name + QStringLiteral(" first paint"), [&] { Paint(control); });
        std::vector<Target> targets;
        std::set<QObject*> seen;
        CollectTargets(control, QString(), 0, seen, targets);
        for (const Target& t : targets) {
            if (!t.object || t.property.metaType().id() != QMetaType::Int || t.property.isEnumType())
                continue;
            const QVariant original = t.property.read(t.object);
            for (const int v : extremes) {
                const QString what = QStringLiteral("%1.%2 := %3").arg(entry.Name, t.path).arg(v);
                Refusable(what, targets, [&] { t.property.write(t.object, v); });
                Quiet(what + QStringLiteral(", then paint"), [&] { Paint(control); });
            }
            Step(entry.Name + QLatin1Char('.') + t.path + QStringLiteral(" back"),
                 [&] { t.property.write(t.object, original); });
            ASSERT_TRUE(alive);
        }
        delete control;
    }
}

// Ranges that the setters accept and a form may hold, for a while or for good: an empty digital
// range, reversed ranges and ends at the limits of Single. Paints, input and flashing never fail
// with them; a value change may be refused, and then changes nothing.
struct TRangeCase {
    const char* property; // under SignalSettings
    QVariant value;
};

TEST_F(PropertyChaos, AnyAcceptedRangePaintsAndTakesInputWithoutRaising)
{
    const float single = std::numeric_limits<float>::max();
    const TRangeCase cases[] = {
        {"DigitalFrom", 1000}, {"DigitalTo", 0}, {"DigitalFrom", 2000}, {"DigitalTo", std::numeric_limits<int>::max()},
        {"DigitalFrom", std::numeric_limits<int>::min()}, {"ValueFrom", single}, {"ValueFrom", -single},
        {"ValueTo", -single}, {"ValueTo", single}, {"ValueFrom", 1e30f}, {"ValueTo", 1e-30f}, {"ValueFrom", 150.0f},
    };
    const Qt::Key keys[] = {Qt::Key_End, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_Up};
    for (const TRegisteredClass& entry : RegisteredComponentClasses()) {
        if (entry.MetaObject->indexOfProperty("SignalSettings") < 0)
            continue;
        for (const bool logScale : {false, true}) {
            if (logScale && entry.MetaObject->indexOfProperty("LogScale") < 0)
                continue;
            for (const TRangeCase& c : cases) {
                const QString name = QStringLiteral("%1%2 SignalSettings.%3 = %4")
                                         .arg(entry.Name, logScale ? QStringLiteral(" (log)") : QString(),
                                              QLatin1String(c.property), c.value.toString());
                SCOPED_TRACE(qPrintable(name));
                TControl* control = Create(entry);
                ASSERT_NE(control, nullptr);
                control->setProperty("LogScale", logScale);
                std::vector<Target> targets;
                std::set<QObject*> seen;
                CollectTargets(control, QString(), 0, seen, targets);
                Quiet(name + QStringLiteral(" first paint"), [&] { Paint(control); });
                auto* signal = control->property("SignalSettings").value<QObject*>();
                Refusable(name, targets, [&] { signal->setProperty(c.property, c.value); });
                Quiet(name + QStringLiteral(", paint"), [&] { Paint(control); });
                for (const float v : {0.0f, 50.0f, -1.0f, 1e30f, single}) {
                    Refusable(QStringLiteral("%1, value %2").arg(name).arg(v), targets,
                              [&] { control->setProperty("Value", v); });
                    Quiet(QStringLiteral("%1, value %2, paint").arg(name).arg(v), [&] { Paint(control); });
                }
                Quiet(name + QStringLiteral(", input"), [&] {
                    for (const Qt::Key key : keys)
                        QTest::keyClick(control, key);
                    const QPoint centre(control->Width() / 2, control->Height() / 2);
                    QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, centre);
                    QTest::mouseMove(control, centre + QPoint(7, -9));
                    QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, centre + QPoint(7, -9));
                    for (const int delta : {120, -360, 40}) {
                        QWheelEvent wheel(QPointF(centre), QPointF(control->mapToGlobal(centre)), QPoint(),
                                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                        QApplication::sendEvent(control, &wheel);
                    }
                    Flash(8, 300);
                    Paint(control);
                });
                ExpectRoundTrip(name, control);
                delete control;
            }
        }
    }
}

// The cases an outside review found: each once crashed, hung or allocated without bound.
struct ReviewedCase {
    const char* className;
    const char* property; // dotted path from the control
    QVariant value;
    int width, height; // 0: the control's own size
};

void PrintTo(const ReviewedCase& c, std::ostream* os)
{
    *os << c.className << "." << c.property << " = " << qPrintable(c.value.toString().left(20));
}

class ReviewedExtremes : public PropertyChaos, public ::testing::WithParamInterface<ReviewedCase> {};

QVariant LongName() { return QString(100000, QLatin1Char('M')); }

bool WritePath(QObject* object, const QString& path, const QVariant& value)
{
    const QStringList parts = path.split(QLatin1Char('.'));
    for (int i = 0; i + 1 < parts.size() && object != nullptr; ++i)
        object = object->property(parts[i].toLatin1().constData()).value<QObject*>();
    return object != nullptr && object->setProperty(parts.last().toLatin1().constData(), value);
}

TEST_P(ReviewedExtremes, PaintsInBoundedTimeAndStaysUsable)
{
    const ReviewedCase& c = GetParam();
    const TRegisteredClass& entry = GetComponentClass(QLatin1String(c.className));
    TControl* control = Create(entry);
    ASSERT_NE(control, nullptr);
    if (c.width > 0)
        control->SetBounds(10, 10, c.width, c.height);
    Paint(control);
    Step(QStringLiteral("write"), [&] { ASSERT_TRUE(WritePath(control, QLatin1String(c.property), c.value)); });
    Step(QStringLiteral("paint"), [&] { Paint(control); });
    Step(QStringLiteral("value"), [&] { control->setProperty("Value", 75.0f); });
    Step(QStringLiteral("flash"), [&] { Flash(8, 50); });
    Step(QStringLiteral("paint again"), [&] { Paint(control); });
    if (!control->visibleRegion().isEmpty()) { // a control moved out of sight does not paint
        EXPECT_FALSE(control->PaintPending());
    }
    // A surface exists whenever the size allows one, and never beyond the largest picture.
    const bool allowed = PictureSizeAllowed(control->Width(), control->Height()) && control->Width() > 0 && control->Height() > 0;
    EXPECT_EQ(!control->Surface().isNull(), allowed) << control->Width() << " x " << control->Height();
    EXPECT_EQ(log_.platformErrors, 0);
    delete control;
}

constexpr int IntMax = std::numeric_limits<int>::max();

INSTANTIATE_TEST_SUITE_P(
    Review, ReviewedExtremes,
    ::testing::Values(
        // Overflowing rectangle arithmetic and pictures sized to the whole needle area.
        ReviewedCase{"TQuVMeter", "BevelInner.Offset.Right", -705494919, 100, 100},
        ReviewedCase{"TQu270Meter", "BevelInner.Offset.Left", -91918314, 0, 0},
        ReviewedCase{"TQu120Meter", "BevelOuter.Offset.Top", -807392295, 0, 0},
        ReviewedCase{"TQuHMeter", "BevelInner.Offset.Bottom", IntMax, 0, 0},
        ReviewedCase{"TQuVMeter", "BevelInner.Offset.Left", -200000, 0, 0},
        ReviewedCase{"TQu180Meter", "BevelInner.Offset.Top", -200000, 0, 0},
        // Frames of many rings: only the visible ones are drawn.
        ReviewedCase{"TQuRockerSwitch", "BevelOuter.Width", 100000000, 0, 0},
        ReviewedCase{"TQuColBitBtn", "ButtonBevel.Width", 100000000, 0, 0},
        ReviewedCase{"TQuColBitBtn", "ButtonBevel.Width", IntMax, 0, 0},
        ReviewedCase{"TQuToggleSwitch", "BevelOuter.Width", IntMax, 0, 0},
        ReviewedCase{"TQuVMeter", "BevelOuter.Spacing", IntMax, 0, 0},
        // Long texts.
        ReviewedCase{"TQu270Meter", "SignalSettings.Name1", LongName(), 0, 0},
        ReviewedCase{"TQuVMeter", "SignalSettings.ValueUnit", LongName(), 0, 0},
        ReviewedCase{"TQuLED", "Caption", LongName(), 0, 0},
        // A size beyond any surface.
        ReviewedCase{"TQu270Meter", "BevelInner.Width", 56827, 0, 0},
        ReviewedCase{"TQuVMeter", "Width", IntMax, 0, 0},
        ReviewedCase{"TQuLED", "Left", IntMax, 0, 0}));

TEST_F(PropertyChaos, ControlsDestroyedInAnyOrderLeaveNothingBehind)
{
    std::mt19937 rng(Seed);
    ValueMaker values(rng);
    std::vector<QPointer<TControl>> controls;
    for (int round = 0; round < 2; ++round)
        for (const TRegisteredClass& entry : RegisteredComponentClasses())
            if (TControl* c = Create(entry)) {
                // Alarm and flashing states put the controls on the flash list.
                Step(QStringLiteral("alarm"), [&] {
                    c->setProperty("Flashing", true);
                    c->setProperty("Checked", true);
                    c->setProperty("Value", 1e30f);
                });
                controls.emplace_back(c);
            }
    Paint(form_.get());
    std::shuffle(controls.begin(), controls.end(), rng);
    for (size_t i = 0; i < controls.size() / 2; ++i) {
        Step(QStringLiteral("delete"), [&] { delete controls[i].data(); });
        Step(QStringLiteral("flash ticks"), [&] { Flash(values.Pick<int>({1, 5}), 50); });
    }
    // The rest go with their owner, in the middle of flashing.
    Step(QStringLiteral("delete owner"), [&] { form_.reset(); });
    Step(QStringLiteral("flash ticks"), [&] { Flash(20, 50); });
    for (const QPointer<TControl>& c : controls)
        EXPECT_TRUE(c.isNull());
    EXPECT_EQ(FlashEntryCount(), 0);
}

} // namespace
} // namespace qu

#pragma once
// A shown form for the meter tests: meters are created on it, loaded as streaming loads them and
// painted; pixels are read from their surfaces.
#include "platform/components/Controls.h"
#include "platform/graphics/Color.h"
#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>

namespace qu::testing {

class MeterForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.SetBounds(0, 0, 700, 500);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // A meter owned by the form, configured before loading, then painted (twice when AutoSize
    // changed its size in the first paint).
    template <typename T>
    T* Make(const std::function<void(T*)>& configure = {})
    {
        auto* m = new T(&form);
        m->SetBounds(10, 10, m->Width(), m->Height());
        if (configure)
            configure(m);
        m->Loaded();
        PaintNow(m);
        return m;
    }

    static void PaintNow(TControl* m)
    {
        for (int i = 0; i < 3 && m->PaintPending(); ++i) {
            m->Repaint();
            QApplication::processEvents();
        }
    }

    TWinControl form;
};

inline QRgb Rgb(TColor c) { return ToQRgb(c); }
// Outside the surface: 0 (no colour of a picture).
inline QRgb At(const TControl* m, int x, int y)
{
    return m->Surface().valid(x, y) ? m->Surface().pixel(x, y) | 0xFF000000u : 0;
}
inline QRgb At(const TControl* m, TPoint p) { return At(m, p.X, p.Y); }

// The point at Distance from Centre towards Bearing (degrees clockwise from 12 o'clock).
inline TPoint Towards(TPoint Centre, double Bearing, double Distance)
{
    const double a = Bearing * M_PI / 180.0;
    return TPoint(Centre.X + static_cast<int>(std::lround(std::sin(a) * Distance)),
                  Centre.Y - static_cast<int>(std::lround(std::cos(a) * Distance)));
}

// The pixels where two pictures differ, as their bounding box (empty when equal).
inline QRect DifferenceBox(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace qu::testing

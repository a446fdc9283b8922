#pragma once
// A shown form for the input tests: inputs are placed on it, loaded as streaming loads them and
// painted; mouse and keys arrive through the window; pixels are read from the surfaces.
#include "platform/components/Controls.h"
#include "platform/graphics/Color.h"
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <functional>

namespace qu::testing {

class InputForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.SetBounds(0, 0, 700, 500);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // An input owned by and placed on the form, configured before loading, then painted.
    template <typename T>
    T* Make(const std::function<void(T*)>& configure = {}, int left = 10, int top = 10)
    {
        auto* c = new T(&form);
        c->SetParent(&form);
        c->SetBounds(left, top, c->Width(), c->Height());
        if (configure)
            configure(c);
        c->Loaded();
        PaintNow(c);
        return c;
    }

    static void PaintNow(TControl* c)
    {
        c->Repaint();
        QApplication::processEvents();
    }

    QWindow* Window() { return form.windowHandle(); }
    QPoint OnWindow(const TControl* c, int x, int y) const { return c->mapTo(&form, QPoint(x, y)); }
    void Press(const TControl* c, int x, int y) { QTest::mousePress(Window(), Qt::LeftButton, {}, OnWindow(c, x, y)); }
    void Move(const TControl* c, int x, int y) { QTest::mouseMove(Window(), OnWindow(c, x, y)); }
    void Release(const TControl* c, int x, int y) { QTest::mouseRelease(Window(), Qt::LeftButton, {}, OnWindow(c, x, y)); }
    void Key(Qt::Key key) { QTest::keyClick(Window(), key); }

    TWinControl form;
};

inline QRgb Rgb(TColor c) { return ToQRgb(c) | 0xFF000000u; }
// Outside the surface: 0 (no colour of a picture).
inline QRgb At(const TControl* c, int x, int y)
{
    return c->Surface().valid(x, y) ? c->Surface().pixel(x, y) | 0xFF000000u : 0;
}
inline QRgb At(const TControl* c, TPoint p) { return At(c, p.X, p.Y); }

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

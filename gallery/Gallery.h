#pragma once
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace gallery {

// One picture of the gallery: a control (or a small group) built in one state.
struct Shot {
    QString name;       // file-name friendly: "default", "over-range-flash-on"
    QSize hostSize;     // size of the host panel the shot is built in
    // Builds the control(s) as children of host. Runs before the host is first painted.
    std::function<void(QWidget* host)> build;
    // Optional: runs after the first paint (value changes, flash ticks, hover, presses).
    std::function<void(QWidget* host)> afterPaint = {};
};

// A page groups the shots of one control family ("VMeter", "LED").
struct Page {
    QString name;
    std::function<std::vector<Shot>()> shots;
};

// Pages register themselves from their own source file:
//   static gallery::Registration reg{{"LED", &ledShots}};
std::vector<Page>& Pages();
struct Registration {
    explicit Registration(Page page) { Pages().push_back(std::move(page)); }
};

} // namespace gallery

#include "gallery/CanvasPicture.h"
#include "gallery/Gallery.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Color.h"
#include <QApplication>
#include <QStyleFactory>
#include <QCommandLineParser>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace {

// A host panel in the classic button face colour, as a form would give the controls; while the
// system colours follow the palette, in the palette's window colour.
QWidget* makeHost(const gallery::Shot& shot, QWidget* parent)
{
    auto* host = new QWidget(parent);
    host->setAutoFillBackground(true);
    if (!qu::SystemColorsFollowPalette()) {
        QPalette palette = host->palette();
        palette.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
        host->setPalette(palette);
    }
    host->setFixedSize(shot.hostSize);
    shot.build(host);
    return host;
}

QImage renderShot(const gallery::Shot& shot)
{
    QWidget* host = makeHost(shot, nullptr);
    host->grab(); // first paint: full Paint of every control
    if (shot.afterPaint) {
        shot.afterPaint(host);
        QApplication::processEvents();
    }
    const QImage image = host->grab().toImage();
    delete host;
    return image;
}

QString fileName(const gallery::Page& page, const gallery::Shot& shot)
{
    return QStringLiteral("%1-%2.png").arg(page.name.toLower(), shot.name);
}

int writeAll(const QString& dir)
{
    QDir().mkpath(dir);
    int failures = 0;
    const QImage canvas = qu::PaintCanvasPicture();
    if (!canvas.save(QDir(dir).filePath("canvas-primitives.png")))
        ++failures;
    for (const gallery::Page& page : gallery::Pages())
        for (const gallery::Shot& shot : page.shots()) {
            const QString path = QDir(dir).filePath(fileName(page, shot));
            if (!renderShot(shot).save(path)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                ++failures;
            }
        }
    return failures == 0 ? 0 : 1;
}

QWidget* canvasPage()
{
    // The canvas test picture, enlarged twice without smoothing so single pixels show.
    const QImage picture = qu::PaintCanvasPicture();
    auto* label = new QLabel;
    label->setPixmap(QPixmap::fromImage(picture.scaled(picture.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    return label;
}

QWidget* shotsPage(const gallery::Page& page)
{
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    const std::vector<gallery::Shot> shots = page.shots();
    const int columns = 4;
    for (size_t i = 0; i < shots.size(); ++i) {
        auto* cell = new QWidget;
        auto* column = new QVBoxLayout(cell);
        QWidget* host = makeHost(shots[i], cell);
        if (shots[i].afterPaint) {
            host->grab();
            shots[i].afterPaint(host);
        }
        column->addWidget(host);
        column->addWidget(new QLabel(shots[i].name));
        column->addStretch(1); // the caption stays under its picture, however tall the row
        grid->addWidget(cell, int(i) / columns, int(i) % columns, Qt::AlignTop | Qt::AlignLeft);
    }
    // The content takes the size its layout asks for, so every column can be scrolled to.
    content->adjustSize();
    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    return scroll;
}

// A dark Fusion palette, as dark desktop themes give.
QPalette darkPalette()
{
    QPalette p;
    const QColor window(45, 48, 54), base(30, 32, 36), text(225, 228, 232);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(58, 62, 70));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Light, QColor(96, 102, 114));
    p.setColor(QPalette::Midlight, QColor(76, 81, 91));
    p.setColor(QPalette::Mid, QColor(40, 43, 48));
    p.setColor(QPalette::Dark, QColor(24, 26, 30));
    p.setColor(QPalette::Shadow, QColor(8, 8, 10));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(90, 160, 240));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(110, 114, 120));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(110, 114, 120));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(110, 114, 120));
    return p;
}

// The value of an option given as "--name VALUE" before the application exists.
QByteArray earlyOption(int argc, char** argv, const char* name)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == name)
            return argv[i + 1];
    return {};
}

} // namespace

// Shows every control of the library in the states that show its features.
// --out DIR writes one PNG per control and state; --screenshot FILE writes the window; both work
// without a display. --scale N shows everything at device pixel ratio N, --smooth with smooth
// edges, --dark in a dark Fusion palette that the system colours follow.
int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if ((arg == "--screenshot" || arg == "--out") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Qt takes the ratio of its screens when the application starts.
    if (const QByteArray scale = earlyOption(argc, argv, "--scale"); !scale.isEmpty())
        qputenv("QT_SCALE_FACTOR", scale);
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption screenshot("screenshot", "Write a PNG of the window to FILE and exit.", "FILE");
    QCommandLineOption out("out", "Write one PNG per control and state into DIR and exit.", "DIR");
    QCommandLineOption scale("scale", "Show everything at device pixel ratio N (1 to 4).", "N");
    QCommandLineOption smooth("smooth", "Draw shapes with smooth (antialiased) edges.");
    QCommandLineOption dark("dark", "A dark Fusion palette, followed by the system colours.");
    parser.addOption(screenshot);
    parser.addOption(out);
    parser.addOption(scale);
    parser.addOption(smooth);
    parser.addOption(dark);
    parser.process(app);
    qu::SetSmoothDrawing(parser.isSet(smooth));
    if (parser.isSet(dark)) {
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        QApplication::setPalette(darkPalette());
        qu::SetSystemColorsFollowPalette(true);
    }

    if (parser.isSet(out))
        return writeAll(parser.value(out));

    // The instruments first, then the binary controls and the drawing kit; new pages by name.
    static const QStringList preferred{"RMeter", "VMeter", "HMeter", "LED", "Switch", "ColBitBtn", "DrawingKit"};
    const auto rank = [](const gallery::Page& p) {
        const qsizetype i = preferred.indexOf(p.name);
        return i < 0 ? preferred.size() : i;
    };
    std::stable_sort(gallery::Pages().begin(), gallery::Pages().end(), [&](const gallery::Page& a, const gallery::Page& b) {
        return rank(a) != rank(b) ? rank(a) < rank(b) : a.name < b.name;
    });
    QTabWidget window;
    window.setWindowTitle("Quendal gallery");
    for (const gallery::Page& page : gallery::Pages())
        window.addTab(shotsPage(page), page.name);
    window.addTab(canvasPage(), "Canvas");
    window.resize(1100, 760);

    window.show();
    if (parser.isSet(screenshot)) {
        QApplication::processEvents(); // lay out and paint the shown window first
        return window.grab().save(parser.value(screenshot)) ? 0 : 1;
    }
    return app.exec();
}

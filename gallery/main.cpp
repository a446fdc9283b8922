#include "gallery/CanvasPicture.h"
#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

// Shows what the library can draw so far; --screenshot FILE writes a PNG without a display.
int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--screenshot" && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption screenshot("screenshot", "Write a PNG of the window to FILE and exit.", "FILE");
    parser.addOption(screenshot);
    parser.process(app);

    QWidget window;
    window.setWindowTitle("Quendal gallery");
    auto* layout = new QVBoxLayout(&window);
    // The canvas test picture, enlarged twice without smoothing so single pixels show.
    const QImage picture = qu::PaintCanvasPicture();
    auto* canvasPicture = new QLabel;
    canvasPicture->setPixmap(QPixmap::fromImage(picture.scaled(picture.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    layout->addWidget(canvasPicture);
    window.adjustSize();

    if (parser.isSet(screenshot))
        return window.grab().save(parser.value(screenshot)) ? 0 : 1;
    window.show();
    return app.exec();
}

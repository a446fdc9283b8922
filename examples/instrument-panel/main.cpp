// A small process panel: tank level, pump set-point and pump switch of each tank, read from and
// written to an SQLite table through Qt's model classes. The form is panel.ui.
//   instrument-panel                     the window
//   instrument-panel --screenshot FILE   a picture of the window (works without a display)
#include "ui_panel.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDataWidgetMapper>
#include <QDir>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStandardPaths>

namespace {

// The table of the example, made on the first run.
bool OpenTanks(const QString& path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(path);
    if (!db.open())
        return false;
    if (db.tables().contains(QStringLiteral("tanks")))
        return true;
    QSqlQuery q(db);
    return q.exec(QStringLiteral("CREATE TABLE tanks (id INTEGER PRIMARY KEY, name TEXT, level REAL, "
                                 "setpoint REAL, pump BOOLEAN)"))
        && q.exec(QStringLiteral("INSERT INTO tanks (name, level, setpoint, pump) VALUES "
                                 "('Tank 1', 72.5, 60, 1), ('Tank 2', 31, 45, 0), ('Tank 3', 88, 80, 1)"));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({QStringLiteral("screenshot"), QStringLiteral("Write a picture of the window to <file>."),
                       QStringLiteral("file")});
    options.addOption({QStringLiteral("database"), QStringLiteral("The SQLite file (made when missing)."),
                       QStringLiteral("file")});
    options.process(app);

    QString path = options.value(QStringLiteral("database"));
    if (path.isEmpty()) {
        const QDir data(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
        path = data.filePath(QStringLiteral("quendal-instrument-panel.db"));
    }
    if (!OpenTanks(path)) {
        QMessageBox::critical(nullptr, QStringLiteral("Instrument panel"), QSqlDatabase::database().lastError().text());
        return 1;
    }

    QWidget window;
    Ui::InstrumentPanel ui;
    ui.setupUi(&window);

    QSqlTableModel model;
    model.setTable(QStringLiteral("tanks"));
    model.select();

    // Each instrument's USER property (Value, Checked) follows its column; the user's changes
    // go back at once.
    QDataWidgetMapper mapper;
    mapper.setModel(&model);
    mapper.setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    mapper.addMapping(ui.tankName, model.fieldIndex(QStringLiteral("name")), "text");
    mapper.addMapping(ui.level, model.fieldIndex(QStringLiteral("level")));
    mapper.addMapping(ui.setpoint, model.fieldIndex(QStringLiteral("setpoint")));
    mapper.addMapping(ui.pump, model.fieldIndex(QStringLiteral("pump")));
    QObject::connect(ui.setpoint, &qu::TQuVSlider::valueEdited, &mapper, &QDataWidgetMapper::submit);
    QObject::connect(ui.pump, &qu::TQuToggleSwitch::checkedEdited, &mapper, &QDataWidgetMapper::submit);

    QObject::connect(ui.previous, &QPushButton::clicked, &mapper, &QDataWidgetMapper::toPrevious);
    QObject::connect(ui.next, &QPushButton::clicked, &mapper, &QDataWidgetMapper::toNext);
    QObject::connect(&mapper, &QDataWidgetMapper::currentIndexChanged, &window, [&](int row) {
        ui.previous->setEnabled(row > 0);
        ui.next->setEnabled(row < model.rowCount() - 1);
    });
    mapper.toFirst();

    const QString screenshot = options.value(QStringLiteral("screenshot"));
    if (!screenshot.isEmpty()) {
        window.adjustSize();
        return window.grab().save(screenshot) ? 0 : 1;
    }
    window.show();
    return app.exec();
}

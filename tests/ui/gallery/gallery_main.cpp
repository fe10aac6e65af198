// Shows the components under a real display so their look can be checked by eye; not a test.
// Arguments (read by Gallery.qml): light|dark, an accent colour such as #2196f3, and optionally
// dialog, iconPicker, colorPicker, ordinary, warning or importFailure to open that overlay.
#include "app_scope_fixture.h"
#include "ui/application.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(TamselPlugin)

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    AppScopeFixture fixture;
    Application application(fixture.scope());

    QQmlApplicationEngine engine;
    application.attachTo(engine);
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl::fromLocalFile(QStringLiteral(TAMSEL_GALLERY_QML)));
    return QGuiApplication::exec();
}

#include "app_context.h"
#include "app_scope_fixture.h"

#include <QObject>
#include <QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(TamselPlugin)

// Gives every tst_*.qml file the state the interface expects: one scope over a throw-away
// preference store, installed before any engine loads. The files share it, so a test that changes
// a preference puts it back.
class QmlTestSetup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() {
        _fixture = std::make_unique<AppScopeFixture>();
        AppContext::install(_fixture->scope());
    }

    void qmlEngineAvailable(QQmlEngine* engine) { engine->addImportPath(QStringLiteral("qrc:/")); }

private:
    std::unique_ptr<AppScopeFixture> _fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(tamsel_qml, QmlTestSetup)

#include "qml_test_setup.moc"

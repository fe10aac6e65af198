/*
 * Loads the start-up error window in a bare QQmlApplicationEngine given only a message and a
 * colour scheme, once light and once dark. It checks that the window shows, displays the message
 * and takes the scheme's background colour, and that nothing is logged from load to teardown.
 */
#include "domain/theme_state.h"
#include "log_capture.h"
#include "ui/app_theme.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(TamselPlugin)

// After a failed start-up only the error window is loaded, by an engine that was given no
// application: it must draw, say what failed, and reach for nothing of the application.
class StartupErrorWindowTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheFailureWithoutTheApplication_data();
    void showsTheFailureWithoutTheApplication();
};

void StartupErrorWindowTest::showsTheFailureWithoutTheApplication_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void StartupErrorWindowTest::showsTheFailureWithoutTheApplication() {
    QFETCH(bool, dark);
    const QString message = QStringLiteral("Exception: Cannot read preferences.json");
    const QVariantMap scheme = AppTheme::getTheme(ThemeState{}.accentColor, dark);
    LogCapture log;
    {
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        engine.setInitialProperties(
            {{QStringLiteral("message"), message}, {QStringLiteral("scheme"), scheme}});
        engine.load(QUrl(QStringLiteral("qrc:/Tamsel/StartupErrorWindow.qml")));
        // value(0) gives null when the load produced no root object, and the cast gives null when
        // that object is not a window; either fails the next check.
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
        QVERIFY(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        const auto* shown = window->findChild<QObject*>(QStringLiteral("startupErrorMessage"));
        QVERIFY(shown);
        QCOMPARE(shown->property("text").toString(), message);
        QCOMPARE(window->color(), scheme.value(QStringLiteral("background")).value<QColor>());
    }
    QCOMPARE(log.take(), QStringList{});
}

QTEST_MAIN(StartupErrorWindowTest)
#include "startup_error_window_test.moc"

/*
 * Tests LifecycleReporter, which turns window visibility changes, application state changes and
 * quitting into one AppLifecycleState and emits reported when that state changes. The helper play
 * feeds a script of space-separated event words straight into the reporter's handlers. The helper
 * reportsOf turns the recorded emissions into one space-separated string, so a whole sequence is
 * checked with a single comparison. The table test first brings the reporter to a shown, active
 * window and only then attaches the spy, so the set-up reports are not counted. Two tests with a
 * real QWindow check that an unshown window counts as hidden without a report, and that hiding a
 * shown window is reported.
 */
#include "platform/lifecycle_reporter.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace {
QString nameOf(AppLifecycleState state) {
    switch (state) {
    case AppLifecycleState::detached:
        return QStringLiteral("detached");
    case AppLifecycleState::resumed:
        return QStringLiteral("resumed");
    case AppLifecycleState::inactive:
        return QStringLiteral("inactive");
    case AppLifecycleState::hidden:
        return QStringLiteral("hidden");
    case AppLifecycleState::paused:
        return QStringLiteral("paused");
    }
    // Reached only for a value outside the listed cases; it then shows up as "?" in the compared
    // string rather than crashing.
    return QStringLiteral("?");
}

QString reportsOf(const QSignalSpy& spy) {
    QStringList names;
    for (const QList<QVariant>& arguments : spy)
        names.append(nameOf(arguments.at(0).value<AppLifecycleState>()));
    return names.join(QLatin1Char(' '));
}

// Plays what the window system says: "minimized", "windowed", "hidden" are window visibilities;
// "active", "inactive", "suspended", "apphidden" application states; "quit" the end.
void play(LifecycleReporter& reporter, const QString& script) {
    // SkipEmptyParts keeps an empty script or doubled spaces from reaching the unknown-event
    // failure.
    for (const QString& event : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (event == QLatin1String("minimized"))
            reporter.onVisibilityChanged(QWindow::Minimized);
        else if (event == QLatin1String("windowed"))
            reporter.onVisibilityChanged(QWindow::Windowed);
        else if (event == QLatin1String("maximized"))
            reporter.onVisibilityChanged(QWindow::Maximized);
        else if (event == QLatin1String("hidden"))
            reporter.onVisibilityChanged(QWindow::Hidden);
        else if (event == QLatin1String("active"))
            reporter.onApplicationStateChanged(Qt::ApplicationActive);
        else if (event == QLatin1String("inactive"))
            reporter.onApplicationStateChanged(Qt::ApplicationInactive);
        else if (event == QLatin1String("suspended"))
            reporter.onApplicationStateChanged(Qt::ApplicationSuspended);
        else if (event == QLatin1String("apphidden"))
            reporter.onApplicationStateChanged(Qt::ApplicationHidden);
        else if (event == QLatin1String("quit"))
            reporter.onAboutToQuit();
        else
            QFAIL(qPrintable(QStringLiteral("unknown event ") + event));
    }
}
} // namespace

class LifecycleReporterTest : public QObject {
    Q_OBJECT

private slots:
    // Starting from a shown, active window.
    void reportsChangesOnly_data() {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("reports");

        // Traced: minimized gives hidden; inactive while the window is hidden gives nothing;
        // windowed with the application inactive gives inactive; active gives resumed.
        QTest::newRow("minimised and restored on X11") << "minimized inactive windowed active"
                                                       << "hidden inactive resumed";
        QTest::newRow("restored while the application is already active") << "minimized windowed"
                                                                          << "hidden resumed";
        // Becoming active while minimised gives nothing, because the hidden window wins; showing
        // it with the application already active gives resumed.
        QTest::newRow("activated before the window is shown again")
            << "minimized inactive active windowed"
            << "hidden resumed";
        QTest::newRow("hidden by the program or the window manager") << "hidden windowed"
                                                                     << "hidden resumed";
        QTest::newRow("focus lost and back") << "inactive active"
                                             << "inactive resumed";
        QTest::newRow("maximised while active: no change") << "maximized"
                                                           << "";
        // A repeated state gives no second report.
        QTest::newRow("the same state twice is one report") << "inactive inactive active active"
                                                            << "inactive resumed";
        QTest::newRow("suspended by the system") << "suspended active"
                                                 << "paused resumed";
        QTest::newRow("the whole application hidden") << "apphidden active"
                                                      << "hidden resumed";
        // After quit the reporter stays detached: the later window and application events give no
        // report.
        QTest::newRow("quitting while minimised") << "minimized quit windowed active"
                                                  << "hidden detached";
    }

    void reportsChangesOnly() {
        QFETCH(QString, events);
        QFETCH(QString, reports);
        LifecycleReporter reporter;
        // Played before the spy exists, so only the row's own events are counted.
        play(reporter, QStringLiteral("windowed active"));
        QSignalSpy spy(&reporter, &LifecycleReporter::reported);

        play(reporter, events);

        QCOMPARE(reportsOf(spy), reports);
    }

    // At start-up the window exists before it is shown: that is no trip to the background.
    void aWindowNotYetShownIsTheStartingPoint() {
        LifecycleReporter reporter;
        play(reporter, QStringLiteral("active"));
        QSignalSpy spy(&reporter, &LifecycleReporter::reported);
        QWindow window;

        // Attaching a window that has never been shown sets the current state to hidden without
        // emitting.
        reporter.setWindow(&window);

        QCOMPARE(reporter.current(), AppLifecycleState::hidden);
        QCOMPARE(spy.count(), 0);
    }

    void followsTheWindowsVisibility() {
        LifecycleReporter reporter;
        play(reporter, QStringLiteral("active"));
        QWindow window;
        reporter.setWindow(&window);
        window.show();
        // Waits until the window is really on screen, so the hide that follows is a change away
        // from a shown window.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy spy(&reporter, &LifecycleReporter::reported);

        window.hide();

        // QTRY_COMPARE keeps the event loop running until the hide reaches the reporter through
        // the window, or the wait times out.
        QTRY_COMPARE(reportsOf(spy), QStringLiteral("hidden"));
    }
};

QTEST_MAIN(LifecycleReporterTest)
#include "lifecycle_reporter_test.moc"

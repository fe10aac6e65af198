/*
 * Tests AutostartEntry, which writes or removes a login entry file in a given folder and reports
 * whether it is there. Each test works in a fresh temporary folder. The first test checks that
 * enabling writes a file whose first line is the [Desktop Entry] header, with a Type=Application
 * line and an Exec line holding the quoted program path. The others check that switching off
 * leaves no file, whether or not one existed, and that a folder that cannot be made makes enabling
 * fail.
 */
#include "platform/autostart_entry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class AutostartEntryTest : public QObject {
    Q_OBJECT

private slots:
    // The entry must start the very program that wrote it, wherever it lies.
    void startsTheProgramOnLogin_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("expectedExec");

        QTest::newRow("plain path") << "/usr/bin/tamsel"
                                    << "\"/usr/bin/tamsel\"";
        QTest::newRow("path with a space") << "/opt/My Apps/tamsel"
                                           << "\"/opt/My Apps/tamsel\"";
        // Worked example: /home/a"b\c/tamsel is expected as "/home/a\"b\\c/tamsel". The quote and
        // the backslash each get a backslash put before them, then the whole path is wrapped in
        // quotes.
        QTest::newRow("path with a quote and a backslash") << "/home/a\"b\\c/tamsel"
                                                           << "\"/home/a\\\"b\\\\c/tamsel\"";
    }

    void startsTheProgramOnLogin() {
        QFETCH(QString, program);
        QFETCH(QString, expectedExec);
        QTemporaryDir home;
        // The folder is made when the entry is first written.
        const AutostartEntry entry(home.filePath(QStringLiteral("config/autostart")));
        QVERIFY(!entry.isEnabled());

        QVERIFY(entry.setEnabled(true, program));

        QVERIFY(entry.isEnabled());
        QFile file(entry.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Only the first line is pinned to a place; the Type and Exec lines are looked for
        // anywhere in the list.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), QStringLiteral("[Desktop Entry]"));
        QVERIFY(lines.contains(QStringLiteral("Type=Application")));
        // On failure the message shows the whole file, its lines joined by |.
        QVERIFY2(lines.contains(QStringLiteral("Exec=") + expectedExec),
                 qPrintable(lines.join(u'|')));
    }

    void switchingOffRemovesTheEntry_data() {
        QTest::addColumn<bool>("enabledBefore");

        QTest::newRow("entry there") << true;
        // Nothing to remove is no failure.
        QTest::newRow("no entry") << false;
    }

    void switchingOffRemovesTheEntry() {
        QFETCH(bool, enabledBefore);
        QTemporaryDir home;
        const AutostartEntry entry(home.filePath(QStringLiteral("autostart")));
        if (enabledBefore)
            QVERIFY(entry.setEnabled(true, QStringLiteral("/usr/bin/tamsel")));

        // Expected to return true even in the "no entry" row, where there is nothing to remove.
        QVERIFY(entry.setEnabled(false, QStringLiteral("/usr/bin/tamsel")));

        QVERIFY(!entry.isEnabled());
        QVERIFY(!QFile::exists(entry.filePath()));
    }

    void aFolderThatCannotBeMadeFails() {
        QTemporaryDir home;
        // An ordinary file is put where the entry's folder should go, so the folder cannot be made
        // there.
        QFile blocker(home.filePath(QStringLiteral("autostart")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const AutostartEntry entry(blocker.fileName());
        QVERIFY(!entry.setEnabled(true, QStringLiteral("/usr/bin/tamsel")));
        QVERIFY(!entry.isEnabled());
    }
};

QTEST_GUILESS_MAIN(AutostartEntryTest)
#include "autostart_entry_test.moc"

/*
 * DesktopSettings is constructed over a PreferenceStore, a CodeClipboard and an IdleLock. It reads
 * the stored choices at construction and pushes them into the clipboard's clear delay and the idle
 * lock's timeout. Each setter applies, stores and signals a value only if it is one of the offered
 * choices; any other value changes nothing. The tests check both the settings' getters and the
 * objects they drive, and reread the preference file through a new store to see what was kept. The
 * start-on-login test points XDG_CONFIG_HOME at a temporary folder so that the autostart entry is
 * written there.
 */
#include "platform/autostart_entry.h"
#include "platform/code_clipboard.h"
#include "services/biometric_service.h"
#include "services/preference_store.h"
#include "state/idle_lock.h"
#include "ui/desktop_settings.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The settings over a throw-away preference file, the objects they drive, and a clock that
// stands still.
struct SettingsFixture {
    QTemporaryDir folder;
    // Declaration order matters: the file path needs the folder, the store needs the path, and the
    // service needs the store.
    QString file = folder.filePath(QStringLiteral("preferences.json"));
    // It is held by pointer so a test can destroy it and then reread the file with a new store.
    std::unique_ptr<PreferenceStore> preferences = std::make_unique<PreferenceStore>(file);
    BiometricService service{*preferences, secureRandomBytes, Argon2Cost{8, 1, 1}};
    CodeClipboard clipboard{[] { return qint64{1'700'000'000'000}; }};
    IdleLock idleLock{[] { return qint64{1'700'000'000'000}; }, service};
};
} // namespace

class DesktopSettingsTest : public QObject {
    Q_OBJECT

private slots:
    // -1: the key is absent.
    void readsTheStoredChoices_data() {
        QTest::addColumn<qint64>("storedSeconds");
        QTest::addColumn<qint64>("storedMinutes");
        QTest::addColumn<int>("clearSeconds");
        QTest::addColumn<int>("lockMinutes");

        // With nothing stored, the defaults are 30 s for clearing and 5 min for locking.
        QTest::newRow("nothing stored: the defaults") << -1LL << -1LL << 30 << 5;
        QTest::newRow("stored choices") << 60LL << 15LL << 60 << 15;
        // Zero is a real choice ("never") and is kept, not replaced by a default.
        QTest::newRow("never and never") << 0LL << 0LL << 0 << 0;
        // A hand-edited or damaged file is no reason to clear at once or never lock.
        QTest::newRow("values that are not choices: the defaults") << 45LL << 7LL << 30 << 5;
        // Negative values fall back to the defaults as well.
        QTest::newRow("negative values: the defaults") << -15LL << -5LL << 30 << 5;
    }

    void readsTheStoredChoices() {
        QFETCH(qint64, storedSeconds);
        QFETCH(qint64, storedMinutes);
        QFETCH(int, clearSeconds);
        QFETCH(int, lockMinutes);
        SettingsFixture fixture;
        // Keys are written only for rows that store something; the result of setInt is not needed.
        if (storedSeconds != -1)
            (void)fixture.preferences->setInt(QStringLiteral("clipboard_clear_seconds"),
                                              storedSeconds);
        if (storedMinutes != -1)
            (void)fixture.preferences->setInt(QStringLiteral("auto_lock_minutes"), storedMinutes);

        const DesktopSettings settings(*fixture.preferences, fixture.clipboard, fixture.idleLock);

        QCOMPARE(settings.clipboardClearSeconds(), clearSeconds);
        // Construction alone is enough to push the choice into the clipboard and the idle lock.
        QCOMPARE(fixture.clipboard.clearAfterSeconds(), clearSeconds);
        QCOMPARE(settings.autoLockMinutes(), lockMinutes);
        QCOMPARE(fixture.idleLock.idleMinutes(), lockMinutes);
        // Both switches are off when nothing has been stored for them.
        QVERIFY(!settings.keepRunningInTray());
        QVERIFY(!settings.startOnLogin());
    }

    void appliesAndStoresOnlyTheOfferedChoices_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("taken");

        // 15 and 0 are offered clearing delays, and 45 is not; 1, 60 and 0 are offered lock times,
        // and 2 is not.
        QTest::newRow("clear after 15 s") << "clipboard" << 15 << true;
        QTest::newRow("never clear") << "clipboard" << 0 << true;
        QTest::newRow("clear after 45 s: no choice") << "clipboard" << 45 << false;
        QTest::newRow("lock after 1 min") << "lock" << 1 << true;
        QTest::newRow("lock after an hour") << "lock" << 60 << true;
        QTest::newRow("never lock") << "lock" << 0 << true;
        QTest::newRow("lock after 2 min: no choice") << "lock" << 2 << false;
    }

    void appliesAndStoresOnlyTheOfferedChoices() {
        QFETCH(QString, setting);
        QFETCH(int, value);
        QFETCH(bool, taken);
        SettingsFixture fixture;
        DesktopSettings settings(*fixture.preferences, fixture.clipboard, fixture.idleLock);
        const bool clipboard = setting == QLatin1String("clipboard");
        // The spy watches whichever signal belongs to the setting in the row.
        QSignalSpy changed(&settings, clipboard ? &DesktopSettings::clipboardClearSecondsChanged
                                                : &DesktopSettings::autoLockMinutesChanged);
        // Nothing is stored beforehand, so the values start at the defaults.
        const int before = clipboard ? 30 : 5;

        if (clipboard)
            settings.setClipboardClearSeconds(value);
        else
            settings.setAutoLockMinutes(value);

        const int expected = taken ? value : before;
        QCOMPARE(clipboard ? fixture.clipboard.clearAfterSeconds() : fixture.idleLock.idleMinutes(),
                 expected);
        // A value that is not offered emits no signal.
        QCOMPARE(changed.size(), taken ? 1 : 0);
        // The next start reads what was chosen.
        fixture.preferences.reset();
        // A refused value leaves the key absent; it neither writes the value nor writes the
        // default.
        const PreferenceStore reread(fixture.file);
        QCOMPARE(reread.getInt(clipboard ? QStringLiteral("clipboard_clear_seconds")
                                         : QStringLiteral("auto_lock_minutes")),
                 taken ? std::optional<qint64>(value) : std::nullopt);
    }

    void keepRunningInTrayIsStored() {
        SettingsFixture fixture;
        DesktopSettings settings(*fixture.preferences, fixture.clipboard, fixture.idleLock);
        QSignalSpy changed(&settings, &DesktopSettings::keepRunningInTrayChanged);
        settings.setKeepRunningInTray(true);
        QVERIFY(settings.keepRunningInTray());
        QCOMPARE(changed.size(), 1);
        // A second DesktopSettings over the same store reads the stored true.
        const DesktopSettings next(*fixture.preferences, fixture.clipboard, fixture.idleLock);
        QVERIFY(next.keepRunningInTray());
    }

    // The entry is the user's autostart entry, so the setting and the file agree.
    void startOnLoginWritesAndRemovesTheAutostartEntry() {
        QTemporaryDir config;
        // This must be set before the settings and the entry are made; the path check below proves
        // the entry uses it.
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        SettingsFixture fixture;
        DesktopSettings settings(*fixture.preferences, fixture.clipboard, fixture.idleLock);
        const AutostartEntry entry;
        QCOMPARE(entry.filePath(), config.filePath(QStringLiteral("autostart/tamsel.desktop")));

        settings.setStartOnLogin(true);
        QVERIFY(settings.startOnLogin());
        // The entry file and the stored preference change together, in both directions.
        QVERIFY(entry.isEnabled());
        QCOMPARE(fixture.preferences->getBool(QStringLiteral("start_on_login")), true);

        settings.setStartOnLogin(false);
        QVERIFY(!settings.startOnLogin());
        QVERIFY(!entry.isEnabled());
        QCOMPARE(fixture.preferences->getBool(QStringLiteral("start_on_login")), false);
    }
};

// No GUI application is needed.
QTEST_GUILESS_MAIN(DesktopSettingsTest)
#include "desktop_settings_test.moc"

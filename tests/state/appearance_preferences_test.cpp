/*
 * Tests that ThemeNotifier and CardPaddingPreferenceNotifier read the theme mode, accent colour
 * and card density from a PreferenceStore, and write changes back to it. Values are planted in the
 * fixture's store, the fixture is restarted, and notifiers built afterwards must show what was
 * stored or fall back to defaults for absent or badly typed entries. Setters return futures: the
 * notifier's state and its stateChanged signal must follow only once the write has finished. A
 * failed write must leave the state as it was.
 */
#include "state/card_padding_preference_notifier.h"
#include "state/theme_notifier.h"
#include "storage_fixture.h"

#include <QSignalSpy>
#include <QTest>
#include <optional>

namespace {
using StoredValue = std::optional<PreferenceStore::Value>;

// An empty StoredValue leaves the key absent. Otherwise the setter matching the variant's held
// type is used, with every other alternative stored through setDouble.
void store(PreferenceStore& preferences, const char* key, const StoredValue& value) {
    if (!value)
        return;
    const QString name = QString::fromLatin1(key);
    std::visit(
        [&](const auto& held) {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, QString>)
                preferences.setString(name, held);
            else if constexpr (std::is_same_v<Held, bool>)
                preferences.setBool(name, held);
            else if constexpr (std::is_same_v<Held, qint64>)
                preferences.setInt(name, held);
            else
                preferences.setDouble(name, held);
        },
        *value);
}

template <typename Future>
void waitFor(const Future& future) {
    // Polls, processing events, until the future has finished.
    QTRY_VERIFY(future.isFinished());
}
} // namespace

class AppearancePreferencesTest : public QObject {
    Q_OBJECT

private slots:
    void readsStoredAppearance_data() {
        QTest::addColumn<StoredValue>("mode");
        QTest::addColumn<StoredValue>("accent");
        QTest::addColumn<StoredValue>("density");
        QTest::addColumn<ThemeMode>("expectedMode");
        QTest::addColumn<quint32>("expectedAccent");
        QTest::addColumn<CardPaddingPreference>("expectedDensity");

        const StoredValue none;
        // Without stored values, the mode is System, the accent is 0xFF2196F3 and the density is
        // Normal.
        QTest::newRow("empty store") << none << none << none << ThemeMode::System << 0xFF2196F3u
                                     << CardPaddingPreference::Normal;
        // Modes are stored as indices: 0 System, 1 Light, 2 Dark.
        QTest::newRow("mode 2 is dark") << StoredValue(qint64(2)) << none << none << ThemeMode::Dark
                                        << 0xFF2196F3u << CardPaddingPreference::Normal;
        QTest::newRow("mode 1 is light")
            << StoredValue(qint64(1)) << none << none << ThemeMode::Light << 0xFF2196F3u
            << CardPaddingPreference::Normal;
        // Out-of-range indices, negative ones and an index stored as text all fall back to System.
        QTest::newRow("mode out of range is system")
            << StoredValue(qint64(7)) << none << none << ThemeMode::System << 0xFF2196F3u
            << CardPaddingPreference::Normal;
        QTest::newRow("negative mode is system")
            << StoredValue(qint64(-1)) << none << none << ThemeMode::System << 0xFF2196F3u
            << CardPaddingPreference::Normal;
        QTest::newRow("mode stored as text is system")
            << StoredValue(QStringLiteral("2")) << none << none << ThemeMode::System << 0xFF2196F3u
            << CardPaddingPreference::Normal;
        // The accent is kept with its alpha byte, 0x80 here, rather than being made opaque.
        QTest::newRow("accent with partial alpha")
            << none << StoredValue(qint64(0x80FF0000)) << none << ThemeMode::System << 0x80FF0000u
            << CardPaddingPreference::Normal;
        QTest::newRow("relaxed density")
            << none << none << StoredValue(QStringLiteral("relaxed")) << ThemeMode::System
            << 0xFF2196F3u << CardPaddingPreference::Relaxed;
        QTest::newRow("compact density")
            << none << none << StoredValue(QStringLiteral("compact")) << ThemeMode::System
            << 0xFF2196F3u << CardPaddingPreference::Compact;
        // Density names are matched case-sensitively, so "Relaxed" is unknown and reads as Normal.
        QTest::newRow("unknown density text is normal")
            << none << none << StoredValue(QStringLiteral("Relaxed")) << ThemeMode::System
            << 0xFF2196F3u << CardPaddingPreference::Normal;
    }

    void readsStoredAppearance() {
        QFETCH(StoredValue, mode);
        QFETCH(StoredValue, accent);
        QFETCH(StoredValue, density);
        StorageFixture fixture;
        store(fixture.preferences(), ThemeNotifier::themeModeKey, mode);
        store(fixture.preferences(), ThemeNotifier::accentColorKey, accent);
        store(fixture.preferences(), CardPaddingPreferenceNotifier::preferenceKey, density);
        // The notifiers are built only after restart, so they read what was stored before it.
        fixture.restart();

        const ThemeNotifier theme(fixture.preferences());
        const CardPaddingPreferenceNotifier cardPadding(fixture.preferences());

        QTEST(theme.state().themeMode, "expectedMode");
        QTEST(theme.state().accentColor, "expectedAccent");
        QTEST(cardPadding.state(), "expectedDensity");
    }

    void storesModeIndexThenShowsIt_data() {
        QTest::addColumn<ThemeMode>("mode");
        QTest::addColumn<qint64>("storedIndex");
        QTest::newRow("dark") << ThemeMode::Dark << qint64(2);
        QTest::newRow("system again") << ThemeMode::System << qint64(0);
        QTest::newRow("light") << ThemeMode::Light << qint64(1);
    }

    void storesModeIndexThenShowsIt() {
        QFETCH(ThemeMode, mode);
        StorageFixture fixture;
        // The planted mode always differs from the one about to be set: Dark for Light, otherwise
        // Light. As a result, the set is a real change and must signal once.
        fixture.preferences().setInt(QString::fromLatin1(ThemeNotifier::themeModeKey),
                                     mode == ThemeMode::Light ? 2 : 1);
        fixture.restart();
        ThemeNotifier theme(fixture.preferences());
        const ThemeMode before = theme.state().themeMode;
        QSignalSpy changed(&theme, &ThemeNotifier::stateChanged);

        const auto written = theme.setThemeMode(mode);
        // The state follows the store, never the other way round.
        QCOMPARE(theme.state().themeMode, before);
        waitFor(written);

        QCOMPARE(theme.state().themeMode, mode);
        // One signal per finished write.
        QCOMPARE(changed.count(), 1);
        fixture.restart();
        QTEST(fixture.preferences()
                  .getInt(QString::fromLatin1(ThemeNotifier::themeModeKey))
                  .value_or(-1),
              "storedIndex");
    }

    void accentColourSurvivesARestart_data() {
        QTest::addColumn<quint32>("accent");
        QTest::newRow("opaque pure red") << 0xFFFF0000u;
        // A value with a low alpha byte must come back unchanged as a qint64, without sign
        // extension.
        QTest::newRow("partial alpha") << 0x4000FF7Fu;
    }

    void accentColourSurvivesARestart() {
        QFETCH(quint32, accent);
        StorageFixture fixture;
        ThemeNotifier theme(fixture.preferences());
        waitFor(theme.setAccentColor(accent));
        QCOMPARE(theme.state().accentColor, accent);

        fixture.restart();
        QCOMPARE(fixture.preferences().getInt(QString::fromLatin1(ThemeNotifier::accentColorKey)),
                 std::optional<qint64>(accent));
        QCOMPARE(ThemeNotifier(fixture.preferences()).state().accentColor, accent);
    }

    void densityIsStoredByName() {
        StorageFixture fixture;
        CardPaddingPreferenceNotifier cardPadding(fixture.preferences());
        QSignalSpy changed(&cardPadding, &CardPaddingPreferenceNotifier::stateChanged);

        waitFor(cardPadding.setPreference(CardPaddingPreference::Compact));

        QCOMPARE(cardPadding.state(), CardPaddingPreference::Compact);
        QCOMPARE(changed.count(), 1);
        fixture.restart();
        // The density is stored as its lowercase name.
        QCOMPARE(fixture.preferences().getString(
                     QString::fromLatin1(CardPaddingPreferenceNotifier::preferenceKey)),
                 std::optional<QString>(QStringLiteral("compact")));
    }

    void failedWriteKeepsTheOldTheme() {
        StorageFixture fixture;
        ThemeNotifier theme(fixture.preferences());
        fixture.setWritesFail(true);

        // The future still finishes when the write fails. Only the state is checked, and it must
        // remain the System default.
        const auto written = theme.setThemeMode(ThemeMode::Dark);
        waitFor(written);

        QCOMPARE(theme.state().themeMode, ThemeMode::System);
    }
};

QTEST_GUILESS_MAIN(AppearancePreferencesTest)
#include "appearance_preferences_test.moc"

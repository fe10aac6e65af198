/*
 * Checks ColorScheme::tonalSpot in two ways: a few fixed rows pin three roles of one seed in light
 * and dark, and a data-driven test compares every role of many seeds with JSON printed by a node
 * script. initTestCase runs that script once and leaves either the parsed JSON, a skip reason or a
 * failure message in members that matchesOracle reads for each row. Colours travel as ARGB quint32
 * and are compared as eight-digit hex strings, so a mismatch prints readably. Each role is read
 * twice, through its named getter and through color(SchemeRole), so both paths must agree with the
 * script.
 */
#include "theme/color_scheme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <utility>
#include <vector>

// The whole scheme is compared with the npm package @material/material-color-utilities 0.3.x run
// under node (tests/data/color_scheme_oracle.mjs), which defines the tonal-spot scheme. Without
// node or the package (installed by scripts/setup.sh under .deps/npm) those rows are skipped; the
// fixed rows below still run.
namespace {

using Getter = quint32 (ColorScheme::*)() const;

// Pairs each role's JSON key with its getter; matchesOracle looks the script's values up by these
// names, so a key spelt differently from the script's output shows as a mismatch. Built once, on
// first call, as a function-local static.
const std::vector<std::pair<const char*, Getter>>& namedGetters() {
    static const std::vector<std::pair<const char*, Getter>> getters{
        {"primary", &ColorScheme::primary},
        {"onPrimary", &ColorScheme::onPrimary},
        {"primaryContainer", &ColorScheme::primaryContainer},
        {"onPrimaryContainer", &ColorScheme::onPrimaryContainer},
        {"secondary", &ColorScheme::secondary},
        {"onSecondary", &ColorScheme::onSecondary},
        {"secondaryContainer", &ColorScheme::secondaryContainer},
        {"onSecondaryContainer", &ColorScheme::onSecondaryContainer},
        {"tertiary", &ColorScheme::tertiary},
        {"onTertiary", &ColorScheme::onTertiary},
        {"tertiaryContainer", &ColorScheme::tertiaryContainer},
        {"onTertiaryContainer", &ColorScheme::onTertiaryContainer},
        {"error", &ColorScheme::error},
        {"onError", &ColorScheme::onError},
        {"errorContainer", &ColorScheme::errorContainer},
        {"onErrorContainer", &ColorScheme::onErrorContainer},
        {"background", &ColorScheme::background},
        {"onBackground", &ColorScheme::onBackground},
        {"surface", &ColorScheme::surface},
        {"onSurface", &ColorScheme::onSurface},
        {"surfaceVariant", &ColorScheme::surfaceVariant},
        {"onSurfaceVariant", &ColorScheme::onSurfaceVariant},
        {"outline", &ColorScheme::outline},
        {"outlineVariant", &ColorScheme::outlineVariant},
        {"shadow", &ColorScheme::shadow},
        {"scrim", &ColorScheme::scrim},
        {"inverseSurface", &ColorScheme::inverseSurface},
        {"inverseOnSurface", &ColorScheme::inverseOnSurface},
        {"inversePrimary", &ColorScheme::inversePrimary},
        {"surfaceDim", &ColorScheme::surfaceDim},
        {"surfaceBright", &ColorScheme::surfaceBright},
        {"surfaceContainerLowest", &ColorScheme::surfaceContainerLowest},
        {"surfaceContainerLow", &ColorScheme::surfaceContainerLow},
        {"surfaceContainer", &ColorScheme::surfaceContainer},
        {"surfaceContainerHigh", &ColorScheme::surfaceContainerHigh},
        {"surfaceContainerHighest", &ColorScheme::surfaceContainerHighest},
        {"surfaceTint", &ColorScheme::surfaceTint},
    };
    return getters;
}

// Seeds that stress different parts of the model: saturated primaries at the gamut's corners,
// achromatic seeds (no hue to speak of), a yellow whose tones run out of chroma early, and a
// purple whose tertiary hue wraps past 360°.
const std::vector<std::pair<const char*, quint32>>& oracleSeeds() {
    // Each seed's hex form is both a script argument and the key of its entry in the script's
    // output, so two seeds with the same value would share one entry.
    static const std::vector<std::pair<const char*, quint32>> seeds{
        {"default blue", 0xFF2196F3}, {"pure red", 0xFFFF0000},    {"green", 0xFF4CAF50},
        {"grey", 0xFF808080},         {"black", 0xFF000000},       {"white", 0xFFFFFFFF},
        {"yellow", 0xFFFFEB3B},       {"pure yellow", 0xFFFFFF00}, {"purple", 0xFF9C27B0},
        {"pure blue", 0xFF0000FF},    {"pure green", 0xFF00FF00},  {"near white", 0xFFFAFAFA},
        {"near black", 0xFF0A0A0A},   {"cyan", 0xFF00BCD4},        {"teal", 0xFF009688},
        {"orange", 0xFFFF9800},       {"pink", 0xFFE91E63},        {"brown", 0xFF795548},
        {"blue grey", 0xFF607D8B},    {"deep purple", 0xFF673AB7}, {"indigo", 0xFF3F51B5},
        {"lime", 0xFFCDDC39},
    };
    return seeds;
}

// Lower-case and zero-padded to eight digits so the alpha byte always shows: 0x0000FF00 gives
// "0000ff00", not "ff00". This is both the comparison form and the oracle's key, so the script's
// strings must take the same form to match.
QString hex(quint32 argb) {
    return QString::number(argb, 16).rightJustified(8, QLatin1Char('0'));
}

QDir testDataDir() {
    // TAMSEL_TEST_DATA wins when set; otherwise the data folder is found beside this source file's
    // compile-time path from __FILE__, which needs the source tree present where it was built.
    const QString fromEnvironment = qEnvironmentVariable("TAMSEL_TEST_DATA");
    if (!fromEnvironment.isEmpty()) {
        return QDir(fromEnvironment);
    }
    return QDir(QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../data"));
}

// NODE_PATH first, then the project's own npm folder two levels above tests/data.
QString findColorPackage(const QDir& dataDir) {
    const QString package = QStringLiteral("@material/material-color-utilities");
    // NODE_PATH is colon-separated and empty entries are dropped; roots are tried in order and the
    // first holding the package's index.js wins, so the project folder appended next is only a
    // fallback.
    QStringList roots =
        qEnvironmentVariable("NODE_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    roots << dataDir.absoluteFilePath(QStringLiteral("../../.deps/npm/node_modules"));
    for (const QString& root : std::as_const(roots)) {
        const QDir dir(QDir(root).absoluteFilePath(package));
        if (QFileInfo::exists(dir.absoluteFilePath(QStringLiteral("index.js")))) {
            return dir.absolutePath();
        }
    }
    return {};
}

QString packageVersion(const QString& packageDir) {
    QFile file(QDir(packageDir).absoluteFilePath(QStringLiteral("package.json")));
    // A missing or unreadable package.json, or one without a version, gives an empty string, which
    // fails the version check in _runOracle and so skips the oracle rows rather than failing them.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QJsonDocument::fromJson(file.readAll())
        .object()
        .value(QStringLiteral("version"))
        .toString();
}

} // namespace

class ColorSchemeTest : public QObject {
    Q_OBJECT

    QJsonObject _oracle;
    // Set when node, the package or the right version is absent; matchesOracle then skips every
    // row.
    QString _skipReason;
    // Set when the tools exist but the script fails; matchesOracle then fails every row instead of
    // skipping.
    QString _oracleFailure;

    void _runOracle() {
        // The checks run in this order and stop at the first that fails, so only one reason is
        // reported.
        const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
        const QDir dataDir = testDataDir();
        const QString packageDir = findColorPackage(dataDir);
        if (node.isEmpty()) {
            _skipReason = QStringLiteral("node is not on PATH");
            return;
        }
        if (packageDir.isEmpty()) {
            _skipReason = QStringLiteral("@material/material-color-utilities is not installed "
                                         "(run scripts/setup.sh)");
            return;
        }
        if (!packageVersion(packageDir).startsWith(QStringLiteral("0.3."))) {
            _skipReason =
                QStringLiteral("the oracle needs @material/material-color-utilities 0.3.x");
            return;
        }
        // Script path, package folder, then every seed in hex: one node process computes all seeds
        // at once.
        QStringList arguments{dataDir.absoluteFilePath(QStringLiteral("color_scheme_oracle.mjs")),
                              packageDir};
        for (const auto& [name, seed] : oracleSeeds()) {
            arguments << hex(seed);
        }
        QProcess process;
        process.start(node, arguments);
        // A 60-second limit; a timeout, a crash or a non-zero exit all count as failure, recorded
        // with the process's error string and its stderr.
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            _oracleFailure = QStringLiteral("oracle failed: ") + process.errorString() +
                             QLatin1Char(' ') + QString::fromUtf8(process.readAllStandardError());
            return;
        }
        // Output that does not parse leaves an empty object; each row then fails on the role count
        // check in matchesOracle.
        _oracle = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    }

private slots:
    // Runs once before any test function, so node is started only once per test run.
    void initTestCase() { _runOracle(); }

    void fixedRoles_data() {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<quint32>("primary");
        QTest::addColumn<quint32>("surfaceContainerLow");
        QTest::addColumn<quint32>("onPrimaryContainer");

        // Expected values that hold without node, so a change in the scheme's colours is caught
        // even where the oracle rows skip.
        QTest::newRow("default blue, light")
            << 0xFF2196F3u << false << 0xFF36618Eu << 0xFFF2F3FAu << 0xFF194975u;
        QTest::newRow("default blue, dark")
            << 0xFF2196F3u << true << 0xFFA0CAFDu << 0xFF191C20u << 0xFFD1E4FFu;
        // Only the colour counts: a translucent accent gives the same scheme as the opaque one.
        QTest::newRow("translucent blue, light")
            << 0x402196F3u << false << 0xFF36618Eu << 0xFFF2F3FAu << 0xFF194975u;
    }

    void fixedRoles() {
        QFETCH(quint32, seed);
        QFETCH(bool, dark);
        QFETCH(quint32, primary);
        QFETCH(quint32, surfaceContainerLow);
        QFETCH(quint32, onPrimaryContainer);

        // isDark is checked too: the scheme must keep the brightness it was asked for.
        const ColorScheme scheme = ColorScheme::tonalSpot(seed, dark);
        QCOMPARE(scheme.isDark(), dark);
        QCOMPARE(hex(scheme.primary()), hex(primary));
        QCOMPARE(hex(scheme.surfaceContainerLow()), hex(surfaceContainerLow));
        QCOMPARE(hex(scheme.onPrimaryContainer()), hex(onPrimaryContainer));
    }

    void matchesOracle_data() {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<bool>("dark");
        for (const auto& [name, seed] : oracleSeeds()) {
            // Row names carry the seed's hex so a failing row can be found in the script's output.
            QTest::addRow("%s %s, light", name, qPrintable(hex(seed))) << seed << false;
            QTest::addRow("%s %s, dark", name, qPrintable(hex(seed))) << seed << true;
        }
    }

    void matchesOracle() {
        QFETCH(quint32, seed);
        QFETCH(bool, dark);
        // The skip check comes first: with a tool missing, rows skip even though _oracleFailure is
        // empty.
        if (!_skipReason.isEmpty()) {
            QSKIP(qPrintable(_skipReason));
        }
        QVERIFY2(_oracleFailure.isEmpty(), qPrintable(_oracleFailure));
        const QJsonObject expected =
            _oracle.value(hex(seed))
                .toObject()
                .value(dark ? QStringLiteral("dark") : QStringLiteral("light"))
                .toObject();
        // A seed missing from the output yields an empty object of size 0 and fails here, before
        // any role is compared.
        QCOMPARE(expected.size(), qsizetype(schemeRoleCount));

        const ColorScheme scheme = ColorScheme::tonalSpot(seed, dark);
        QStringList mismatches;
        // A key absent from expected gives an empty string, which never equals an eight-digit hex,
        // so it is reported as a mismatch.
        for (const auto& [name, getter] : namedGetters()) {
            const QString want = expected.value(QLatin1String(name)).toString();
            const QString got = hex((scheme.*getter)());
            if (got != want) {
                mismatches << QStringLiteral("%1: got %2, oracle %3").arg(name, got, want);
            }
        }
        // Same comparison through color(role) with schemeRoleName as the key, so the enum path and
        // the getters are both held to the script.
        for (const SchemeRole role : allSchemeRoles()) {
            const QString name = schemeRoleName(role);
            if (hex(scheme.color(role)) != expected.value(name).toString()) {
                mismatches << QStringLiteral("color(%1) differs from the oracle").arg(name);
            }
        }
        // Mismatches are collected rather than asserted one by one, so a single failure lists
        // every differing role.
        QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral("; "))));
    }
};

// No GUI application is built, so this test needs no display.
QTEST_GUILESS_MAIN(ColorSchemeTest)
#include "color_scheme_test.moc"

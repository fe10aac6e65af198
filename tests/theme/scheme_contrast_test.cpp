#include "theme/color_scheme.h"
#include "theme/hct.h"
#include "theme/legible_color.h"
#include "theme/scheme_role.h"

#include <QTest>

#include <utility>
#include <vector>

namespace {
// WCAG AA: body text, and large text or icons and other graphics.
constexpr double textRatio = 4.5;
constexpr double largeRatio = 3.0;

struct Accent {
    const char* name;
    quint32 argb;
};

// The default accent and others of the accent picker's palette, from cool to warm and from the
// darkest to the lightest, where a tonal scheme is most likely to fall short.
const std::vector<Accent> accents{
    {"blue (default)", 0xFF2196F3}, {"red", 0xFFF44336},   {"purple", 0xFF9C27B0},
    {"teal", 0xFF009688},           {"green", 0xFF4CAF50}, {"yellow", 0xFFFFEB3B},
    {"amber", 0xFFFFC107},          {"brown", 0xFF795548}, {"black", 0xFF000000},
};

// The account colours a user can pick (the colour picker's swatches).
const std::vector<std::pair<const char*, quint32>> accountColors{
    {"red", 0xFFF44336},         {"pink", 0xFFE91E63},        {"purple", 0xFF9C27B0},
    {"deep purple", 0xFF673AB7}, {"indigo", 0xFF3F51B5},      {"blue", 0xFF2196F3},
    {"light blue", 0xFF03A9F4},  {"cyan", 0xFF00BCD4},        {"teal", 0xFF009688},
    {"green", 0xFF4CAF50},       {"light green", 0xFF8BC34A}, {"lime", 0xFFCDDC39},
    {"yellow", 0xFFFFEB3B},      {"amber", 0xFFFFC107},       {"orange", 0xFFFF9800},
    {"deep orange", 0xFFFF5722}, {"brown", 0xFF795548},       {"grey", 0xFF9E9E9E},
    {"blue grey", 0xFF607D8B},   {"black", 0xFF000000},
};

struct RolePair {
    SchemeRole foreground;
    SchemeRole background;
    double ratio;
};

using R = SchemeRole;
// Every pairing of a text or icon role with the surface it is drawn on in the interface.
const std::vector<RolePair> rolePairs{
    {R::onSurface, R::surface, textRatio},
    {R::onSurface, R::background, textRatio},
    {R::onBackground, R::background, textRatio},
    {R::onSurface, R::surfaceContainerLowest, textRatio},
    {R::onSurface, R::surfaceContainerLow, textRatio},
    {R::onSurface, R::surfaceContainer, textRatio},
    {R::onSurface, R::surfaceContainerHigh, textRatio},
    {R::onSurface, R::surfaceContainerHighest, textRatio},
    {R::onSurfaceVariant, R::surface, textRatio},
    {R::onSurfaceVariant, R::surfaceContainerLow, textRatio},
    {R::onSurfaceVariant, R::surfaceContainer, textRatio},
    {R::onSurfaceVariant, R::surfaceContainerHigh, textRatio},
    {R::onSurfaceVariant, R::surfaceContainerHighest, textRatio},
    {R::onSurfaceVariant, R::surfaceVariant, textRatio},
    {R::primary, R::surface, textRatio},
    {R::primary, R::surfaceContainerLow, textRatio},
    {R::primary, R::surfaceContainerHigh, textRatio},
    {R::primary, R::surfaceContainerHighest, textRatio},
    {R::onPrimary, R::primary, textRatio},
    {R::onPrimaryContainer, R::primaryContainer, textRatio},
    {R::onSecondary, R::secondary, textRatio},
    {R::onSecondaryContainer, R::secondaryContainer, textRatio},
    {R::onTertiary, R::tertiary, textRatio},
    {R::onTertiaryContainer, R::tertiaryContainer, textRatio},
    {R::error, R::surface, textRatio},
    {R::error, R::surfaceContainerHigh, textRatio},
    {R::onError, R::error, textRatio},
    {R::onErrorContainer, R::errorContainer, textRatio},
    {R::inverseOnSurface, R::inverseSurface, textRatio},
    {R::inversePrimary, R::inverseSurface, textRatio},
    // The outline of fields, switches and unselected chips, and the card's focus ring.
    {R::outline, R::surface, largeRatio},
    {R::outline, R::surfaceContainerHigh, largeRatio},
    {R::secondary, R::surface, largeRatio},
};

QString hex(quint32 argb) {
    return QStringLiteral("#%1").arg(argb & 0xFFFFFFU, 6, 16, QLatin1Char('0'));
}
} // namespace

// The contrast of what the interface draws, computed from the scheme it really uses, for the
// default and other accents in both brightnesses.
class SchemeContrastTest : public QObject {
    Q_OBJECT

private slots:
    void rolesMeetTheRatio_data() {
        QTest::addColumn<quint32>("foreground");
        QTest::addColumn<quint32>("background");
        QTest::addColumn<double>("ratio");

        for (const Accent& accent : accents) {
            for (const bool dark : {false, true}) {
                const ColorScheme scheme = ColorScheme::tonalSpot(accent.argb, dark);
                for (const RolePair& pair : rolePairs) {
                    QTest::addRow("%s %s: %s on %s", accent.name, dark ? "dark" : "light",
                                  schemeRoleName(pair.foreground).data(),
                                  schemeRoleName(pair.background).data())
                        << scheme.color(pair.foreground) << scheme.color(pair.background)
                        << pair.ratio;
                }
                // The top bar's title and icons: white on the highest container when dark,
                // 87 % black on a 30 % wash of the primary container over the background when
                // light, as the theme draws them.
                const quint32 topBar =
                    dark ? scheme.surfaceContainerHighest()
                         : LegibleColor::over(scheme.primaryContainer(), 0.3, scheme.background());
                const quint32 topBarText =
                    dark ? 0xFFFFFFFFU : LegibleColor::over(0xFF000000U, 0.87, topBar);
                QTest::addRow("%s %s: top bar title", accent.name, dark ? "dark" : "light")
                    << topBarText << topBar << textRatio;
            }
        }
        // The message bars' own colours, which no scheme changes.
        QTest::newRow("warning bar text")
            << LegibleColor::over(0xFF000000U, 0.87, 0xFFFF9800U) << 0xFFFF9800U << textRatio;
        QTest::newRow("failure bar text") << 0xFFFFFFFFU << 0xFFD32F2FU << textRatio;
    }

    void rolesMeetTheRatio() {
        QFETCH(quint32, foreground);
        QFETCH(quint32, background);
        QFETCH(double, ratio);
        const double actual = LegibleColor::ratio(foreground, background);
        QVERIFY2(actual >= ratio, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                                 .arg(hex(foreground), hex(background))
                                                 .arg(actual, 0, 'f', 2)));
    }

    // An account's colour names its category on a 10 % wash of itself over the card's surface
    // (text), and tints its icon there (graphics).
    void accountColorsAreMadeLegible_data() {
        QTest::addColumn<quint32>("color");
        QTest::addColumn<quint32>("background");
        QTest::addColumn<double>("ratio");

        for (const Accent& accent : {accents.front(), accents.at(5)}) {
            for (const bool dark : {false, true}) {
                const ColorScheme scheme = ColorScheme::tonalSpot(accent.argb, dark);
                for (const auto& [name, color] : accountColors) {
                    const quint32 chip = LegibleColor::over(color, 0.1, scheme.surface());
                    QTest::addRow("%s on %s %s: label", name, accent.name, dark ? "dark" : "light")
                        << color << chip << textRatio;
                    QTest::addRow("%s on %s %s: icon", name, accent.name, dark ? "dark" : "light")
                        << color << chip << largeRatio;
                }
            }
        }
    }

    void accountColorsAreMadeLegible() {
        QFETCH(quint32, color);
        QFETCH(quint32, background);
        QFETCH(double, ratio);
        const quint32 shown = LegibleColor::against(color, background, ratio);
        QVERIFY2(LegibleColor::ratio(shown, background) >= ratio,
                 qPrintable(QStringLiteral("%1 shown as %2 on %3: %4:1")
                                .arg(hex(color), hex(shown), hex(background))
                                .arg(LegibleColor::ratio(shown, background), 0, 'f', 2)));
        // A colour that was legible already is left as chosen.
        if (LegibleColor::ratio(color, background) >= ratio)
            QCOMPARE(hex(shown), hex(color));
    }

    // Moved only in tone: the hue the user chose is still recognisable.
    void legibleColorKeepsHueAndAlpha_data() {
        QTest::addColumn<quint32>("color");
        QTest::addColumn<quint32>("background");

        QTest::newRow("yellow on white is darkened") << 0xFFFFEB3BU << 0xFFFFFFFFU;
        QTest::newRow("indigo on near black is lightened") << 0xFF3F51B5U << 0xFF121212U;
        QTest::newRow("half-transparent cyan on white") << 0x8000BCD4U << 0xFFFFFFFFU;
    }

    void legibleColorKeepsHueAndAlpha() {
        QFETCH(quint32, color);
        QFETCH(quint32, background);
        const quint32 shown = LegibleColor::against(color, background, textRatio);
        QVERIFY(LegibleColor::ratio(shown, background) >= textRatio);
        QCOMPARE(shown >> 24, color >> 24);
        // HCT hue is what a tone change keeps; a few degrees go to the gamut's edge.
        const double before = Hct::fromArgb(color | 0xFF000000U).hue();
        const double after = Hct::fromArgb(shown).hue();
        const double turn = qAbs(before - after);
        QVERIFY2(qMin(turn, 360.0 - turn) < 10.0,
                 qPrintable(hex(color) + QLatin1String(" became ") + hex(shown)));
    }

    void overBlendsByOpacity_data() {
        QTest::addColumn<quint32>("top");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<quint32>("bottom");
        QTest::addColumn<quint32>("expected");

        QTest::newRow("opaque top covers") << 0xFF102030U << 1.0 << 0xFFFFFFFFU << 0xFF102030U;
        QTest::newRow("transparent top leaves the bottom")
            << 0xFF102030U << 0.0 << 0xFFFFFFFFU << 0xFFFFFFFFU;
        QTest::newRow("half black on white is mid grey")
            << 0xFF000000U << 0.5 << 0xFFFFFFFFU << 0xFF808080U;
    }

    void overBlendsByOpacity() {
        QFETCH(quint32, top);
        QFETCH(double, opacity);
        QFETCH(quint32, bottom);
        QFETCH(quint32, expected);
        QCOMPARE(hex(LegibleColor::over(top, opacity, bottom)), hex(expected));
    }
};

QTEST_GUILESS_MAIN(SchemeContrastTest)
#include "scheme_contrast_test.moc"

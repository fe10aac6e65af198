/*
 * Tests Contrast's tone functions: ratioOfTones, the lighter and darker searches that return a
 * tone or nothing, their fallbacks to white and black, and foregroundTone's choice between them.
 * Several expected values come from lighter or darker themselves, so those foregroundTone rows
 * check which direction is chosen, not the tone found.
 */
#include "theme/contrast.h"

#include <QTest>

#include <optional>

// The colour-scheme oracle only reaches a few of these paths at normal contrast, so the tone
// search is checked here against what it promises: the ratio is met, or nothing is returned.
class ContrastTest : public QObject {
    Q_OBJECT

private slots:
    void ratioOfTones_data() {
        QTest::addColumn<double>("toneA");
        QTest::addColumn<double>("toneB");
        QTest::addColumn<double>("ratio");

        // Tones 0 and 100 are black and white, giving the largest ratio, 21.
        QTest::newRow("black on white is 21") << 0.0 << 100.0 << 21.0;
        QTest::newRow("order does not matter") << 100.0 << 0.0 << 21.0;
        QTest::newRow("equal tones are 1") << 42.0 << 42.0 << 1.0;
        QTest::newRow("tones beyond the range are clamped") << -10.0 << 130.0 << 21.0;
        // L* 50 is Y 18.42: (100 + 5) / (18.42 + 5).
        QTest::newRow("mid grey on white") << 50.0 << 100.0 << 4.4836;
    }

    void ratioOfTones() {
        QFETCH(double, toneA);
        QFETCH(double, toneB);
        QFETCH(double, ratio);
        // Compared within 1e-3 since the expected ratios are rounded; a failure prints the ratio
        // actually computed.
        QVERIFY2(qAbs(Contrast::ratioOfTones(toneA, toneB) - ratio) < 1e-3,
                 qPrintable(QString::number(Contrast::ratioOfTones(toneA, toneB))));
    }

    void lighterAndDarker_data() {
        QTest::addColumn<double>("tone");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("lighterExists");
        QTest::addColumn<bool>("darkerExists");

        QTest::newRow("dark tone: only lighter reaches 4.5") << 20.0 << 4.5 << true << false;
        QTest::newRow("light tone: only darker reaches 4.5") << 90.0 << 4.5 << false << true;
        QTest::newRow("mid tone: both reach 3") << 50.0 << 3.0 << true << true;
        QTest::newRow("mid tone: neither reaches 7") << 50.0 << 7.0 << false << false;
        QTest::newRow("ratio 1 is met at once") << 50.0 << 1.0 << true << true;
        // Unlike ratioOfTones, which clamps, the searches return nothing for a tone of 101 even at
        // ratio 1.
        QTest::newRow("tone out of range") << 101.0 << 1.0 << false << false;
    }

    void lighterAndDarker() {
        QFETCH(double, tone);
        QFETCH(double, ratio);
        QFETCH(bool, lighterExists);
        QFETCH(bool, darkerExists);

        const std::optional<double> lighter = Contrast::lighter(tone, ratio);
        QCOMPARE(lighter.has_value(), lighterExists);
        // Only direction and the reached ratio are checked; the tone found need not be the nearest
        // one.
        if (lighter) {
            QVERIFY(*lighter > tone);
            QVERIFY(Contrast::ratioOfTones(*lighter, tone) >= ratio);
        }
        const std::optional<double> darker = Contrast::darker(tone, ratio);
        QCOMPARE(darker.has_value(), darkerExists);
        if (darker) {
            QVERIFY(*darker < tone);
            QVERIFY(Contrast::ratioOfTones(*darker, tone) >= ratio);
        }
        // The fallbacks must equal the search result when there is one, else exactly white (100)
        // or black (0).
        QCOMPARE(Contrast::lighterOrWhite(tone, ratio), lighter.value_or(100.0));
        QCOMPARE(Contrast::darkerOrBlack(tone, ratio), darker.value_or(0.0));
    }

    void foregroundTone_data() {
        QTest::addColumn<double>("background");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("expected");

        QTest::newRow("dark background, reachable: the lighter tone")
            << 20.0 << 4.5 << *Contrast::lighter(20.0, 4.5);
        QTest::newRow("light background, reachable: the darker tone")
            << 90.0 << 4.5 << *Contrast::darker(90.0, 4.5);
        // Neither direction reaches 7 on tone 40, so the result is one of the extremes, here
        // white.
        QTest::newRow("tone 40 wanting 7: white, the closer of the two") << 40.0 << 7.0 << 100.0;
        // White gives 4.18 and black 5.02 on tone 52: black wins although the tone prefers light.
        QTest::newRow("tone 52 wanting 7: black gets closer") << 52.0 << 7.0 << 0.0;
        // On tone 49.6 black (4.62) beats white (4.55) by too little to give up light content.
        QTest::newRow("tone 49.6 wanting 7: near tie goes to white") << 49.6 << 7.0 << 100.0;
        // Where both directions reach the ratio, tones below 59.5 take light content.
        QTest::newRow("tone 59 wanting 3: both reachable, the lighter")
            << 59.0 << 3.0 << *Contrast::lighter(59.0, 3.0);
        QTest::newRow("tone 60 wanting 3: both reachable, the darker")
            << 60.0 << 3.0 << *Contrast::darker(60.0, 3.0);
    }

    void foregroundTone() {
        QFETCH(double, background);
        QFETCH(double, ratio);
        QFETCH(double, expected);
        // QCOMPARE on doubles is fuzzy, and rows whose expected value comes from lighter or darker
        // must match foregroundTone's own result to that precision.
        QCOMPARE(Contrast::foregroundTone(background, ratio), expected);
    }
};

// No GUI application is built, so this test needs no display.
QTEST_GUILESS_MAIN(ContrastTest)
#include "contrast_test.moc"

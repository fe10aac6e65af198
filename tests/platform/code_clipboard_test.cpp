#include "platform/code_clipboard.h"
#include "virtual_display.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {
constexpr qint64 start = 1'700'000'000'000;

// The user copies something else. Done here rather than by another program: X refuses this
// process the clipboard afterwards, as its last event is older than the other program's copy
// (the real program has the user's key or click as a newer one).
void copyElsewhere(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}
} // namespace

class CodeClipboardTest : public QObject {
    Q_OBJECT

public:
    explicit CodeClipboardTest(QString noDisplayReason)
        : _noDisplayReason(std::move(noDisplayReason)) {}

private slots:
    void init() { QGuiApplication::clipboard()->clear(); }

    // Copies at `start`, then: the delay may change, another program may copy, time passes.
    void clearsOnlyItsOwnCopyWhenDue_data() {
        QTest::addColumn<int>("delaySeconds");
        QTest::addColumn<int>("changedDelaySeconds");
        QTest::addColumn<QString>("copiedElsewhere");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("expectedClipboard");

        QTest::newRow("cleared once the delay has passed") << 30 << -1 << "" << 30'000LL << "";
        QTest::newRow("kept until the delay has passed") << 30 << -1 << "" << 29'999LL << "492039";
        QTest::newRow("shortest delay") << 15 << -1 << "" << 15'000LL << "";
        QTest::newRow("longest delay kept") << 60 << -1 << "" << 59'000LL << "492039";
        QTest::newRow("longest delay cleared") << 60 << -1 << "" << 60'000LL << "";
        QTest::newRow("never cleared") << 0 << -1 << "" << 86'400'000LL << "492039";
        QTest::newRow("what the user copied since stays")
            << 30 << -1 << "copied elsewhere" << 31'000LL << "copied elsewhere";
        QTest::newRow("a shorter delay chosen after copying applies")
            << 60 << 15 << "" << 15'000LL << "";
        QTest::newRow("never chosen after copying keeps it")
            << 30 << 0 << "" << 3'600'000LL << "492039";
    }

    void clearsOnlyItsOwnCopyWhenDue() {
        QFETCH(int, delaySeconds);
        QFETCH(int, changedDelaySeconds);
        QFETCH(QString, copiedElsewhere);
        QFETCH(qint64, elapsedMs);
        QFETCH(QString, expectedClipboard);
        qint64 now = start;
        CodeClipboard clipboard([&now] { return now; });
        clipboard.setClearAfterSeconds(delaySeconds);

        QVERIFY(clipboard.copy(QStringLiteral("492039")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("492039"));
        if (changedDelaySeconds >= 0)
            clipboard.setClearAfterSeconds(changedDelaySeconds);
        if (!copiedElsewhere.isEmpty())
            copyElsewhere(copiedElsewhere);
        now = start + elapsedMs;
        clipboard.clearIfDue();

        QCOMPARE(QGuiApplication::clipboard()->text(), expectedClipboard);
    }

    // Locking and quitting both call clearNow, whatever the delay.
    void clearsItsOwnCopyAtOnceOnLockAndQuit_data() {
        QTest::addColumn<int>("delaySeconds");
        QTest::addColumn<QString>("copiedElsewhere");
        QTest::addColumn<QString>("expectedClipboard");

        QTest::newRow("its copy") << 30 << ""
                                  << "";
        QTest::newRow("its copy, delay never") << 0 << ""
                                               << "";
        QTest::newRow("what the user copied since") << 30 << "copied elsewhere"
                                                    << "copied elsewhere";
    }

    void clearsItsOwnCopyAtOnceOnLockAndQuit() {
        QFETCH(int, delaySeconds);
        QFETCH(QString, copiedElsewhere);
        QFETCH(QString, expectedClipboard);
        qint64 now = start;
        CodeClipboard clipboard([&now] { return now; });
        clipboard.setClearAfterSeconds(delaySeconds);
        QVERIFY(clipboard.copy(QStringLiteral("771204")));
        if (!copiedElsewhere.isEmpty())
            copyElsewhere(copiedElsewhere);

        clipboard.clearNow();

        QCOMPARE(QGuiApplication::clipboard()->text(), expectedClipboard);
        QVERIFY(!clipboard.clearAt());
    }

    // Once cleared, a later copy by the user is never touched by the old deadline.
    void forgetsTheCopyOnceCleared() {
        qint64 now = start;
        CodeClipboard clipboard([&now] { return now; });
        QVERIFY(clipboard.copy(QStringLiteral("105937")));
        clipboard.clearNow();
        QGuiApplication::clipboard()->setText(QStringLiteral("105937"));
        now += 60'000;
        clipboard.clearIfDue();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("105937"));
    }

    // The real timer clears without anyone calling in.
    void timerClearsOnItsOwn() {
        CodeClipboard clipboard(systemClock());
        clipboard.setClearAfterSeconds(1);
        QVERIFY(clipboard.copy(QStringLiteral("330118")));
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), QString(), 3'000);
    }

    void marksTheCopyAsSecret() {
        CodeClipboard clipboard(systemClock());
        QVERIFY(clipboard.copy(QStringLiteral("620417")));
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        QCOMPARE(data->data(QString::fromLatin1(CodeClipboard::secretHintType)),
                 QByteArrayLiteral("secret"));
    }

    // What another program on the display sees: the targets clipboard managers read.
    void otherProgramsSeeTheSecretHint() {
        if (!_noDisplayReason.isEmpty())
            QSKIP(qPrintable(_noDisplayReason));
        if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
            QSKIP("needs xclip");
        CodeClipboard clipboard(systemClock());
        QVERIFY(clipboard.copy(QStringLiteral("620417")));

        // The clipboard answers xclip from this event loop, so it must keep running meanwhile.
        const auto read = [](const QString& target) {
            QProcess xclip;
            xclip.start(QStringLiteral("xclip"),
                        {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                         QStringLiteral("-o"), QStringLiteral("-t"), target});
            (void)QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 10'000);
            return QString::fromUtf8(xclip.readAllStandardOutput());
        };
        const QStringList targets = read(QStringLiteral("TARGETS")).split(QLatin1Char('\n'));
        QVERIFY2(targets.contains(QString::fromLatin1(CodeClipboard::secretHintType)),
                 qPrintable(targets.join(u' ')));
        QCOMPARE(read(QString::fromLatin1(CodeClipboard::secretHintType)),
                 QStringLiteral("secret"));
        QCOMPARE(read(QStringLiteral("UTF8_STRING")), QStringLiteral("620417"));
    }

private:
    QString _noDisplayReason;
};

// The real X clipboard on a display of the test's own where one can be started, so the copies
// reach other programs as they do for the user; the in-process clipboard otherwise.
int main(int argc, char** argv) {
    const VirtualDisplay display;
    if (display.started()) {
        qputenv("DISPLAY", display.name().toLatin1());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    CodeClipboardTest test(
        display.started() ? QString() : QStringLiteral("no X display: %1").arg(display.error()));
    return QTest::qExec(&test, argc, argv);
}

#include "code_clipboard_test.moc"

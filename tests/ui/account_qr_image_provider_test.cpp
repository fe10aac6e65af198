/*
 * Checks that the image behind the "Show QR Code" dialog is a square QR code that decodes to
 * exactly the account's otpauth link, and that "Copy link" puts that link on the clipboard. Each
 * test makes a fresh AppScopeFixture and adds accounts through its auth codes controller. It then
 * calls either AccountQrImageProvider::requestImage, with the id escaped as the image address
 * carries it, or AccountList::copyLink. An id with no account, or an account whose secret does not
 * decode, gives a null image, an empty size and an untouched clipboard.
 */
#include "app_scope_fixture.h"
#include "domain/otp_auth_uri.h"
#include "services/qr_code_reader.h"
#include "services/qr_code_writer.h"
#include "state/auth_codes_controller.h"
#include "ui/account_list.h"
#include "ui/account_qr_image_provider.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QUrl>

namespace {

// Only the id, name, secret and OTP parameters vary; every other field is the same for each
// account the tests make.
AuthCode account(const QString& id, const QString& name, const QString& secret,
                 OtpParameters parameters = {}) {
    return {id,
            name,
            secret,
            QStringLiteral("------"),
            DateTime::fromMillisecondsLocal(0),
            0xFF2196F3,
            0,
            AuthCodeCategory::defaultCategory(),
            std::nullopt,
            std::nullopt,
            parameters};
}

// The id as it arrives from the image's address.
QString imageId(const QString& accountId) {
    // mid(1) drops the path's leading "/". FullyEncoded keeps the percent escapes, so the provider
    // gets the id still escaped and has to undo that itself.
    return AccountList::qrCodeUrl(accountId).path(QUrl::FullyEncoded).mid(1);
}

} // namespace

// QTest can only use OtpParameters as a data column once it is a declared metatype.
Q_DECLARE_METATYPE(OtpParameters)

// The QR code the "Show QR Code" dialog shows, and its "Copy link".
class AccountQrImageProviderTest : public QObject {
    Q_OBJECT

private slots:
    void imageReadsBackAsTheLink_data();
    void imageReadsBackAsTheLink();
    void noImageAndNoLinkWithoutAUsableAccount_data();
    void noImageAndNoLinkWithoutAUsableAccount();
    void copyLinkPutsTheLinkOnTheClipboard();
};

// requestedSide is the square size the dialog asks for; a request of 0 means "no size", and the
// provider must fall back to its default side.
void AccountQrImageProviderTest::imageReadsBackAsTheLink_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<OtpParameters>("parameters");
    QTest::addColumn<int>("requestedSide");
    QTest::addColumn<int>("expectedSide");

    QTest::newRow("default account, the dialog's size")
        << QStringLiteral("1") << QStringLiteral("GitHub (octo@example.com)") << OtpParameters{}
        << 256 << 256;
    QTest::newRow("60 s, 8 digits, SHA-256, no size asked")
        << QStringLiteral("2") << QStringLiteral("Bank")
        << OtpParameters{.algorithm = OtpAlgorithm::sha256, .digits = 8, .period = 60} << 0
        << AccountQrImageProvider::defaultSide;
    // The id holds "/", space, "?", "#" and "%", which all carry meaning in an address. The name
    // holds non-ASCII text, "&" and ":", which carry meaning in an otpauth link.
    QTest::newRow("id needing escapes, 240 px")
        << QStringLiteral("a/b ?#%") << QStringLiteral("Bücher & Co (jo:e)") << OtpParameters{}
        << 240 << 240;
}

void AccountQrImageProviderTest::imageReadsBackAsTheLink() {
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(OtpParameters, parameters);
    QFETCH(int, requestedSide);
    QFETCH(int, expectedSide);
    AppScopeFixture fixture;
    const AuthCode code = account(id, name, QStringLiteral("JBFHX9CSUMMI2IFV"), parameters);
    fixture.scope().authCodesControllerProvider().addCode(code);
    AccountQrImageProvider provider(fixture.scope());

    QSize size;
    const QImage image =
        provider.requestImage(imageId(id), &size, QSize(requestedSide, requestedSide));

    QCOMPARE(image.size(), QSize(expectedSide, expectedSide));
    // The size out-parameter must report the size of the image actually returned.
    QCOMPARE(size, image.size());
    // White all round, whichever theme the dialog is in.
    QCOMPARE(QColor(image.pixel(0, 0)), QColor(Qt::white));
    // Exactly one code must be found in the image.
    const QStringList decoded = QrCodeReader::decode(image);
    QCOMPARE(decoded.size(), 1);
    // Compared whole, so a failure does not print the secret.
    QVERIFY(decoded.first() == OtpAuthUri::build(code));
}

// The "broken" account is added in both rows, so "gone" also runs with an account present, just
// under another id.
void AccountQrImageProviderTest::noImageAndNoLinkWithoutAUsableAccount_data() {
    QTest::addColumn<QString>("id");
    QTest::newRow("no such account") << QStringLiteral("gone");
    QTest::newRow("secret that does not decode") << QStringLiteral("broken");
}

void AccountQrImageProviderTest::noImageAndNoLinkWithoutAUsableAccount() {
    QFETCH(QString, id);
    AppScopeFixture fixture;
    fixture.scope().authCodesControllerProvider().addCode(
        account(QStringLiteral("broken"), QStringLiteral("Broken"), QStringLiteral("NOT-BASE32!")));
    AccountQrImageProvider provider(fixture.scope());
    // Starting from a non-empty size proves the provider reset it rather than leaving it
    // untouched.
    QSize size(1, 1);
    QVERIFY(provider.requestImage(imageId(id), &size, QSize(256, 256)).isNull());
    QVERIFY(size.isEmpty());

    // Seeding the clipboard shows that a failed copyLink writes nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    const AccountList list(fixture.scope());
    QVERIFY(!list.copyLink(id));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

void AccountQrImageProviderTest::copyLinkPutsTheLinkOnTheClipboard() {
    AppScopeFixture fixture;
    // The secret is lower case with spaces, yet the link carries it upper case and joined. "GitHub
    // (octo)" becomes issuer "GitHub" and label "GitHub:octo", and only the non-default period
    // appears as a parameter.
    const AuthCode code = account(QStringLiteral("1"), QStringLiteral("GitHub (octo)"),
                                  QStringLiteral("jbsw y3dp ehpk 3pxp"), {.period = 60});
    fixture.scope().authCodesControllerProvider().addCode(code);
    const AccountList list(fixture.scope());
    QVERIFY(list.copyLink(QStringLiteral("1")));
    // The comparison goes through == inside QVERIFY rather than QCOMPARE, so a mismatch prints no
    // secret.
    QVERIFY(QGuiApplication::clipboard()->text() ==
            QStringLiteral("otpauth://totp/GitHub:octo?secret=JBFHX9CSUMMI2IFV&issuer=GitHub"
                           "&period=60"));
}

// A full GUI application is needed for the clipboard and for painting images.
QTEST_MAIN(AccountQrImageProviderTest)
#include "account_qr_image_provider_test.moc"

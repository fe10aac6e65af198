#include "app_scope_fixture.h"
#include "ui/application.h"
#include "ui/cached_network_access_manager_factory.h"
#include "ui/favicons.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QNetworkDiskCache>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

// Imports the static QML plugin, so that "import Tamsel" resolves in the inline component.
Q_IMPORT_QML_PLUGIN(TamselPlugin)

// FaviconImage against a favicon service on a local HTTPS server with a throw-away CA: what it
// asks for at each card density, what it shows for an answer and for a missing icon, and that
// fetched images land in the disk cache.
class FaviconFetchTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fetchesAtItsSize_data();
    void fetchesAtItsSize();

private:
    // Runs a program in the temporary folder, so the relative file names given to openssl land
    // there. It fails if the program does not finish within 30 s or exits non-zero, and prints all
    // its merged output.
    [[nodiscard]] bool _run(const QString& program, const QStringList& arguments);
    void _makeCertificates();
    void _startServer();
    [[nodiscard]] QString _path(const QString& name) const { return _folder.filePath(name); }

    QTemporaryDir _folder;
    QProcess _server;
    // This holds the server's stdout: first the "port" line, then one line per request served.
    QString _serverOutput;
    QString _serviceUrl;
    // These are made only in initTestCase, after the skip checks, and destroyed in a chosen order
    // in cleanupTestCase.
    std::unique_ptr<AppScopeFixture> _fixture;
    std::unique_ptr<Application> _application;
    std::unique_ptr<CachedNetworkAccessManagerFactory> _networkFactory;
    // Declared last: it goes before the factory it uses.
    std::unique_ptr<QQmlEngine> _engine;
};

bool FaviconFetchTest::_run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(_folder.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30'000) || process.exitCode() != 0) {
        qWarning().noquote() << program << arguments.join(QLatin1Char(' '))
                             << "failed:" << process.readAll();
        return false;
    }
    return true;
}

void FaviconFetchTest::_makeCertificates() {
    // A P-256 EC key written without a passphrase ("-nodes"), so later commands and the server can
    // read it unprompted.
    const QStringList ecKey{
        QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
        QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // A self-signed certificate valid for two days, marked as a CA that may sign certificates, so
    // TLS accepts it as the issuer.
    QVERIFY(
        _run(QStringLiteral("openssl"),
             QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ecKey +
                 QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"),
                             QStringLiteral("-out"), QStringLiteral("ca.pem"),
                             QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                             QStringLiteral("/CN=Favicon Test CA"), QStringLiteral("-addext"),
                             QStringLiteral("basicConstraints=critical,CA:TRUE"),
                             QStringLiteral("-addext"),
                             QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")}));
    QVERIFY(_run(QStringLiteral("openssl"),
                 QStringList{QStringLiteral("req")} + ecKey +
                     QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"),
                                 QStringLiteral("-out"), QStringLiteral("server.csr"),
                                 QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")}));
    QFile extensions(_path(QStringLiteral("server.ext")));
    QVERIFY(extensions.open(QIODevice::WriteOnly));
    extensions.write("subjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\n"
                     "basicConstraints=CA:FALSE\n");
    extensions.close();
    // The CA signs the request. -CAcreateserial writes the serial-number file that openssl needs
    // on a first signing.
    QVERIFY(_run(QStringLiteral("openssl"),
                 {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                  QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                  QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                  QStringLiteral("-CAcreateserial"), QStringLiteral("-days"), QStringLiteral("2"),
                  QStringLiteral("-out"), QStringLiteral("server.pem"), QStringLiteral("-extfile"),
                  QStringLiteral("server.ext")}));
}

void FaviconFetchTest::_startServer() {
    // TAMSEL_TEST_DATA overrides the data folder; otherwise it is found relative to this source
    // file.
    QString data = qEnvironmentVariable("TAMSEL_TEST_DATA");
    if (data.isEmpty())
        data = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../data");
    const QString script = data + QStringLiteral("/favicon_server.py");
    // This is connected before start, so no early output is missed.
    connect(&_server, &QProcess::readyReadStandardOutput, this,
            [this] { _serverOutput += QString::fromUtf8(_server.readAllStandardOutput()); });
    // The server's stderr passes through to the test's stderr, and only stdout is collected.
    _server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The script is given the certificate, the key and the folder of icons to serve.
    _server.start(QStringLiteral("python3"),
                  {script, _path(QStringLiteral("server.pem")), _path(QStringLiteral("server.key")),
                   _path(QStringLiteral("icons"))});
    QVERIFY(_server.waitForStarted());
    // This waits up to 15 s for the first complete line, which must be the port.
    QTRY_VERIFY_WITH_TIMEOUT(_serverOutput.contains(QLatin1Char('\n')), 15'000);
    const QString firstLine = _serverOutput.section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(firstLine.startsWith(QStringLiteral("port ")), qPrintable(firstLine));
    // mid(5) drops "port ", leaving the number.
    _serviceUrl = QStringLiteral("https://127.0.0.1:") + firstLine.mid(5);
}

void FaviconFetchTest::initTestCase() {
    // Skipping in initTestCase skips every test in the class.
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        QSKIP("python3 is not installed");
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
        QSKIP("openssl is not installed");
    QVERIFY(_folder.isValid());
    _makeCertificates();

    // The icon the service knows; any other domain gets a 404.
    QVERIFY(QDir(_folder.path()).mkdir(QStringLiteral("icons")));
    // The file is named after the domain; this 32×32 image is what example.com answers with.
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::darkCyan);
    QVERIFY(icon.save(_path(QStringLiteral("icons/example.com.png"))));
    _startServer();

    // The test CA is added to the default trust set, which later connections copy.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(QSslCertificate::fromPath(_path(QStringLiteral("ca.pem"))));
    QSslConfiguration::setDefaultConfiguration(tls);

    _fixture = std::make_unique<AppScopeFixture>();
    // The service address must be in preferences before Application is made, because the
    // application objects are created from this scope.
    _fixture->preferences().setString(Favicons::serviceUrlKey, _serviceUrl);
    _application = std::make_unique<Application>(_fixture->scope());

    _networkFactory =
        std::make_unique<CachedNetworkAccessManagerFactory>(_path(QStringLiteral("cache")));
    _engine = std::make_unique<QQmlEngine>();
    // Application is attached before any component is loaded, so FaviconImage can reach it.
    _application->attachTo(*_engine);
    _engine->addImportPath(QStringLiteral("qrc:/"));
    // The cache lives in the folder's "cache" directory, which fetchesAtItsSize reads back through
    // a separate QNetworkDiskCache.
    _engine->setNetworkAccessManagerFactory(_networkFactory.get());
}

void FaviconFetchTest::cleanupTestCase() {
    // The engine goes first, since it uses the factory and the application; the server is stopped
    // last.
    _engine.reset();
    _networkFactory.reset();
    _application.reset();
    _fixture.reset();
    if (_server.state() != QProcess::NotRunning) {
        _server.kill();
        _server.waitForFinished();
    }
}

// The fractional sizes are requested as whole numbers (14.4 → sz=14). The name decides the domain
// asked for. missing.com has no icon file, so the server answers 404.
void FaviconFetchTest::fetchesAtItsSize_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("served");

    QTest::newRow("compact card") << "Example (alice)" << 14.4
                                  << "/s2/favicons?domain=example.com&sz=14" << true;
    QTest::newRow("normal card") << "Example (alice)" << 17.4
                                 << "/s2/favicons?domain=example.com&sz=17" << true;
    QTest::newRow("relaxed card") << "Example (alice)" << 20.4
                                  << "/s2/favicons?domain=example.com&sz=20" << true;
    QTest::newRow("form preview") << "example.org" << 24.0
                                  << "/s2/favicons?domain=example.com&sz=24" << true;
    QTest::newRow("service without an icon")
        << "Missing 2FA" << 24.0 << "/s2/favicons?domain=missing.com&sz=24" << false;
}

void FaviconFetchTest::fetchesAtItsSize() {
    QFETCH(QString, name);
    QFETCH(double, size);
    QFETCH(QString, request);
    QFETCH(bool, served);

    QQmlComponent component(_engine.get());
    // The component is compiled from inline text, with no file address.
    component.setData("import Tamsel\nFaviconImage {}", QUrl());
    // Name and size are set at creation, so the first request already uses them.
    std::unique_ptr<QObject> favicon(component.createWithInitialProperties(
        {{QStringLiteral("name"), name}, {QStringLiteral("size"), size}}));
    QVERIFY2(favicon, qPrintable(component.errorString()));
    // The two children are found by object name.
    auto* image = favicon->findChild<QQuickItem*>(QStringLiteral("faviconImage"));
    auto* glyph = favicon->findChild<QQuickItem*>(QStringLiteral("faviconGlyph"));
    QVERIFY(image && glyph);

    // The exact request line must appear within 15 s.
    QTRY_VERIFY_WITH_TIMEOUT(_serverOutput.contains(QStringLiteral("request ") + request + '\n'),
                             15'000);
    // Settled: either the image shows or the glyph took its place.
    QTRY_VERIFY_WITH_TIMEOUT(image->isVisible() || glyph->isVisible(), 15'000);
    // Exactly one of the two shows: the image when the icon was served, the glyph otherwise.
    QCOMPARE(image->isVisible(), served);
    QCOMPARE(glyph->isVisible(), !served);
    if (!served)
        QCOMPARE(glyph->property("codePoint").toInt(), 0xE73C);

    // A second cache over the same directory sees what the engine's cache wrote. An entry appears
    // within 5 s for served icons, and none appears for the 404.
    QNetworkDiskCache cache;
    cache.setCacheDirectory(_path(QStringLiteral("cache")));
    const QUrl address(_serviceUrl + request);
    QTRY_COMPARE_WITH_TIMEOUT(cache.metaData(address).isValid(), served, 5'000);
}

// QML items need a GUI application.
QTEST_MAIN(FaviconFetchTest)

#include "favicon_fetch_test.moc"

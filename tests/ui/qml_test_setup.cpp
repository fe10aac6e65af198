#include "app_scope_fixture.h"
#include "domain/auth_code.h"
#include "domain/auth_code_icon.h"
#include "domain/category_data.h"
#include "domain/material_icons.h"
#include "domain/totp_service.h"
#include "log_capture.h"
#include "platform/process_control.h"
#include "protobuf_payload.h"
#include "qrencode_tool.h"
#include "services/biometric_service.h"
#include "services/encryption_service.h"
#include "state/auth_codes_controller.h"
#include "state/categories_controller.h"
#include "state/default_category_label_notifier.h"
#include "state/totp_updater.h"
#include "ui/application.h"
#include "ui/category_settings.h"
#include "ui/restart_prompt.h"
#include "ui/translations.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest>

#include <memory>
#include <utility>

Q_IMPORT_QML_PLUGIN(TamselPlugin)

// Stands in for the operating system when the program restarts itself: it only notes what it
// was asked to do.
class RecordingProcessControl : public ProcessControl {
public:
    bool startDetached(const QString& program, const QStringList& arguments) override {
        calls.append(QVariantMap{{QStringLiteral("action"), QStringLiteral("start")},
                                 {QStringLiteral("program"), program},
                                 {QStringLiteral("arguments"), arguments}});
        return true;
    }
    void exit(int code) override {
        calls.append(QVariantMap{{QStringLiteral("action"), QStringLiteral("exit")},
                                 {QStringLiteral("code"), code}});
    }

    QVariantList calls;
};

// What the QML tests reach as `testScope`: they put accounts and categories in the shared scope,
// move its clock, and read back what was stored.
class QmlTestScope : public QObject {
    Q_OBJECT

public:
    explicit QmlTestScope(AppScopeFixture& fixture)
        : _fixture(fixture) {
        RestartPrompt::installProcessControl(_processes);
        // Deleted pictures go to a wastebasket of the tests' own, not the user's.
        QDir(_folder.path()).mkpath(QStringLiteral("data"));
        qputenv("XDG_DATA_HOME", _folder.filePath(QStringLiteral("data")).toLocal8Bit());
        // Web pages the program opens are noted here instead of starting a browser.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "recordOpenedUrl");
    }

    ~QmlTestScope() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    QmlTestScope(const QmlTestScope&) = delete;
    QmlTestScope& operator=(const QmlTestScope&) = delete;

    // Replaces every account. Each entry: id, name, and optionally secret, category (a custom
    // category's label), color (ARGB), customIconUrl, predefinedIcon (icon name), algorithm
    // ("SHA256"), digits, period.
    Q_INVOKABLE void setAccounts(const QVariantList& accounts) {
        AuthCodesController& controller = _fixture.scope().authCodesControllerProvider();
        controller.deleteAllCodes();
        for (const QVariant& entry : accounts)
            controller.addCode(_account(entry.toMap()));
        _fixture.scope().totpProvider()._updateCodes();
    }

    // Adds one account after the others, as the form does; the entry as for setAccounts.
    Q_INVOKABLE void addAccount(const QVariantMap& entry) {
        _fixture.scope().authCodesControllerProvider().addCode(_account(entry));
        _fixture.scope().totpProvider()._updateCodes();
    }

    Q_INVOKABLE void addCategory(const QString& label) {
        _categories().addCategory(label, MaterialIcons::work, std::nullopt);
    }

    // A custom category with its own glyph and image address (empty for none).
    Q_INVOKABLE void addCategoryWithIcon(const QString& label, int codePoint, const QString& url) {
        _categories().addCategory(label, IconGlyph{codePoint},
                                  url.isEmpty() ? std::nullopt : std::optional<QString>(url));
    }

    Q_INVOKABLE void removeCategories() {
        // A copy: each deletion replaces the list being walked.
        const QList<CategoryData> categories = _categories().state();
        for (const CategoryData& category : categories)
            _categories().deleteCategory(category.id());
    }

    // Moves the clock and refreshes the codes, as the once-a-second pass would.
    Q_INVOKABLE void setNow(double milliseconds) {
        _fixture.now = static_cast<qint64>(milliseconds);
        _fixture.scope().totpProvider()._updateCodes();
    }

    [[nodiscard]] Q_INVOKABLE double now() const { return static_cast<double>(_fixture.now); }

    [[nodiscard]] Q_INVOKABLE QStringList ids() const {
        QStringList ids;
        for (const AuthCode& code : _fixture.scope().authCodesControllerProvider().state())
            ids.append(code.id());
        return ids;
    }

    // The accounts as the store holds them, in stored order.
    [[nodiscard]] Q_INVOKABLE QStringList storedIds() const {
        QStringList ids;
        for (const AuthCode& code : _fixture.store.accounts().loadCodes())
            ids.append(code.id());
        return ids;
    }

    [[nodiscard]] Q_INVOKABLE QString clipboardText() const {
        return QGuiApplication::clipboard()->text();
    }

    Q_INVOKABLE void setClipboardText(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
    }

    // Draws the text as a QR code with the qrencode tool into a PNG file in the tests' folder;
    // the file's path, empty when the tool is missing or failed.
    [[nodiscard]] Q_INVOKABLE QString writeQrCode(const QString& text, const QString& name) const {
        if (qrencodeTool().isEmpty())
            return {};
        const QString path = _folder.filePath(name);
        QFile file(path);
        const QByteArray png = qrencodePng(text, 6);
        if (png.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(png) != png.size())
            return {};
        return path;
    }

    // An export link of time-based accounts [{ name, issuer, secret (hex) }] written by the
    // protobuf library, with the batch members given ({ batch_size, batch_index, batch_id });
    // empty without the library.
    [[nodiscard]] Q_INVOKABLE QString exportLink(const QVariantList& accounts,
                                                 const QVariantMap& batch = {}) const {
        if (protobufPython().isEmpty())
            return {};
        QJsonArray list;
        for (const QVariant& entry : accounts) {
            const QVariantMap account = entry.toMap();
            list.append(QJsonObject{{"secret", account.value("secret").toString()},
                                    {"name", account.value("name").toString()},
                                    {"issuer", account.value("issuer").toString()},
                                    {"algorithm", 1},
                                    {"digits", 1},
                                    {"type", 2}});
        }
        QJsonObject description = QJsonObject::fromVariantMap(batch);
        description.insert("version", 1);
        description.insert("otp_parameters", list);
        const QByteArray data = serialisedPayload(description);
        if (data.isEmpty())
            return {};
        return QStringLiteral("otpauth-migration://offline?data=") +
               QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(data)));
    }

    [[nodiscard]] Q_INVOKABLE double colorOf(const QString& id) const {
        for (const AuthCode& code : _fixture.scope().authCodesControllerProvider().state()) {
            if (code.id() == id)
                return code.color();
        }
        return -1;
    }

    // One account's fields as the controller holds them; null when there is no such account. The
    // secret is among them: compare it with verify(a === b), so a failure does not print it.
    [[nodiscard]] Q_INVOKABLE QVariant account(const QString& id) const {
        for (const AuthCode& code : _fixture.scope().authCodesControllerProvider().state()) {
            if (code.id() != id)
                continue;
            return QVariantMap{
                {QStringLiteral("id"), code.id()},
                {QStringLiteral("name"), code.name()},
                {QStringLiteral("secret"), code.secret()},
                {QStringLiteral("currentCode"), code.currentCode()},
                {QStringLiteral("validUntil"),
                 static_cast<double>(code.validUntil().toMilliseconds())},
                {QStringLiteral("color"), static_cast<double>(code.color())},
                {QStringLiteral("sortOrder"), static_cast<double>(code.sortOrder())},
                {QStringLiteral("category"), code.category().id()},
                {QStringLiteral("categoryLabel"), code.category().label()},
                {QStringLiteral("customIconUrl"),
                 code.customIconUrl() ? QVariant(*code.customIconUrl()) : QVariant()},
                {QStringLiteral("predefinedIcon"),
                 code.predefinedIcon() ? QVariant(authCodeIconName(*code.predefinedIcon()))
                                       : QVariant()},
                {QStringLiteral("algorithm"),
                 OtpParameters::algorithmName(code.parameters().algorithm)},
                {QStringLiteral("digits"), code.parameters().digits},
                {QStringLiteral("period"), code.parameters().period}};
        }
        return {};
    }

    // The code of a secret at the clock's instant, worked out apart from the form; empty when the
    // secret does not decode.
    [[nodiscard]] Q_INVOKABLE QString codeFor(const QString& secret) const {
        try {
            return TOTPService::generateCode(secret, _fixture.now);
        } catch (const std::exception&) {
            return {};
        }
    }

    // The custom categories' ids (without prefix) and labels, in order: [{ id, label }].
    [[nodiscard]] Q_INVOKABLE QVariantList categories() {
        QVariantList list;
        for (const CategoryData& category : _categories().state()) {
            list.append(QVariantMap{{QStringLiteral("id"), category.id()},
                                    {QStringLiteral("label"), category.label()}});
        }
        return list;
    }

    // The custom categories as the controller holds them: [{ id, label, icon, customIconUrl }],
    // the address null when there is none.
    [[nodiscard]] Q_INVOKABLE QVariantList categoryDetails() {
        return CategorySettings::describe(_categories().state());
    }

    [[nodiscard]] Q_INVOKABLE QString defaultCategoryLabel() {
        return _fixture.scope().defaultCategoryLabelProvider().state();
    }

    Q_INVOKABLE void setDefaultCategoryLabel(const QString& label) {
        _fixture.scope().defaultCategoryLabelProvider().updateLabel(label);
    }

    // Stores a PIN as the PIN service does, at once; the application stays as unlocked or locked
    // as it was.
    Q_INVOKABLE void setPin(const QString& pin) {
        // The PIN is hashed on a worker thread; the tests expect it stored on return.
        const QFuture<bool> stored = _fixture.biometric().setPin(pin);
        (void)QTest::qWaitFor([&] { return stored.isFinished(); });
    }

    // Forgets the PIN and unlocks, as a fresh start without a PIN.
    Q_INVOKABLE void clearPin() {
        (void)_fixture.preferences().remove(QString::fromLatin1(BiometricService::pinKey));
        _fixture.biometric().unlock();
    }

    [[nodiscard]] Q_INVOKABLE bool isLocked() const { return _fixture.biometric().isLocked(); }
    // Whether the stored PIN is this one.
    [[nodiscard]] Q_INVOKABLE bool pinMatches(const QString& pin) const {
        return _fixture.biometric().verifyPin(pin);
    }

    // The stored yes/no under the key; null when it is absent.
    [[nodiscard]] Q_INVOKABLE QVariant storedFlag(const QString& key) const {
        const std::optional<bool> flag = _fixture.preferences().getBool(key);
        return flag ? QVariant(*flag) : QVariant();
    }

    // The stored number under the key; null when it is absent.
    [[nodiscard]] Q_INVOKABLE QVariant storedNumber(const QString& key) const {
        const std::optional<qint64> number = _fixture.preferences().getInt(key);
        return number ? QVariant(static_cast<double>(*number)) : QVariant();
    }

    // The stored text under the key; null when it is absent.
    [[nodiscard]] Q_INVOKABLE QVariant storedText(const QString& key) const {
        const std::optional<QString> text = _fixture.preferences().getString(key);
        return text ? QVariant(*text) : QVariant();
    }

    // Makes every following store write fail, or succeed again.
    Q_INVOKABLE void setWritesFail(bool fail) { _fixture.store.setWritesFail(fail); }

    // A path in a folder that lives as long as the tests; nothing is created there.
    [[nodiscard]] Q_INVOKABLE QString temporaryPath(const QString& name) const {
        return _folder.filePath(name);
    }

    // Writes the text as UTF-8; whether that worked.
    Q_INVOKABLE bool writeTextFile(const QString& path, const QString& text) const {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
    }

    [[nodiscard]] Q_INVOKABLE bool fileExists(const QString& path) const {
        return QFile::exists(path);
    }

    // A text file's content; empty when it cannot be read. It may hold secrets: compare it with
    // verify(a === b), so a failure does not print it.
    [[nodiscard]] Q_INVOKABLE QString readTextFile(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The ids of the accounts in the backup file at the path, opened with the password; empty
    // when it does not open. Nothing else of the decrypted content leaves here.
    [[nodiscard]] Q_INVOKABLE QStringList backupIds(const QString& path,
                                                    const QString& password) const {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList ids;
        try {
            const QString plain =
                EncryptionService().decrypt(QString::fromUtf8(file.readAll()), password);
            const auto payload = nlohmann::json::parse(plain.toStdString());
            for (const auto& record : payload.at("codes"))
                ids.append(QString::fromStdString(record.at("id").get<std::string>()));
        } catch (const std::exception&) {
            return {};
        }
        return ids;
    }

    // What the program asked of the operating system to restart itself, oldest first:
    // { action: "start", program, arguments } and { action: "exit", code }.
    [[nodiscard]] Q_INVOKABLE QVariantList processCalls() const { return _processes.calls; }
    Q_INVOKABLE void clearProcessCalls() { _processes.calls.clear(); }

    // The web addresses the program asked the platform to open since the last call; forgets them.
    [[nodiscard]] Q_INVOKABLE QStringList takeOpenedUrls() {
        return std::exchange(_openedUrls, {});
    }
    [[nodiscard]] Q_INVOKABLE QString applicationFilePath() const {
        return QCoreApplication::applicationFilePath();
    }
    [[nodiscard]] Q_INVOKABLE QStringList applicationArguments() const {
        return QCoreApplication::arguments().mid(1);
    }

    // Collects the debug log from now on, until takeLog().
    Q_INVOKABLE void captureLog() { _log = std::make_unique<LogCapture>(); }

    // The lines logged since captureLog(); stops collecting.
    [[nodiscard]] Q_INVOKABLE QStringList takeLog() {
        const QStringList lines = _log ? _log->take() : QStringList();
        _log.reset();
        return lines;
    }

public slots:
    void recordOpenedUrl(const QUrl& url) { _openedUrls.append(url.toString()); }

private:
    CategoriesController& _categories() { return _fixture.scope().categoriesControllerProvider(); }

    [[nodiscard]] AuthCodeCategory _category(const QString& label) {
        for (const CategoryData& category : _categories().state()) {
            if (category.label() == label)
                return AuthCodeCategory::custom(category.id(), category.label(), category.icon());
        }
        return AuthCodeCategory::defaultCategory();
    }

    [[nodiscard]] AuthCode _account(const QVariantMap& entry) {
        const QString url = entry.value(QStringLiteral("customIconUrl")).toString();
        return {
            entry.value(QStringLiteral("id")).toString(),
            entry.value(QStringLiteral("name")).toString(),
            entry.value(QStringLiteral("secret"), QStringLiteral("JBSWY3DPEHPK3PXP")).toString(),
            QStringLiteral("------"),
            DateTime::fromMillisecondsLocal(_fixture.now),
            static_cast<quint32>(entry.value(QStringLiteral("color"), 0xFF2196F3u).toLongLong()),
            0,
            _category(entry.value(QStringLiteral("category")).toString()),
            url.isEmpty() ? std::nullopt : std::optional<QString>(url),
            authCodeIconFromName(entry.value(QStringLiteral("predefinedIcon")).toString()),
            OtpParameters{
                OtpParameters::algorithmFromName(
                    entry.value(QStringLiteral("algorithm")).toString())
                    .value_or(OtpAlgorithm::sha1),
                entry.value(QStringLiteral("digits"), OtpParameters::defaultDigits).toInt(),
                entry.value(QStringLiteral("period"), OtpParameters::defaultPeriod).toInt()}};
    }

    AppScopeFixture& _fixture;
    std::unique_ptr<LogCapture> _log;
    QTemporaryDir _folder;
    RecordingProcessControl _processes;
    QStringList _openedUrls;
};

// Gives every tst_*.qml file the state the interface expects: one scope over a throw-away
// preference store and one application over it, given to every engine before it loads. The files
// share them, so a test that changes a preference or the accounts puts them back.
class QmlTestSetup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() {
        // As the program does: the language the environment asks for (LANGUAGE is set per run).
        Translations::install();
        _fixture = std::make_unique<AppScopeFixture>();
        // Icons are fetched from an address that refuses at once: no test reaches the network.
        _fixture->preferences().setString(QStringLiteral("favicon_service_url"),
                                          QStringLiteral("https://127.0.0.1:9"));
        _testScope = std::make_unique<QmlTestScope>(*_fixture);
        _application = std::make_unique<Application>(_fixture->scope());
    }

    void qmlEngineAvailable(QQmlEngine* engine) {
        _application->attachTo(*engine);
        engine->addImportPath(QStringLiteral("qrc:/"));
        engine->rootContext()->setContextProperty(QStringLiteral("testScope"), _testScope.get());
    }

private:
    std::unique_ptr<AppScopeFixture> _fixture;
    std::unique_ptr<QmlTestScope> _testScope;
    std::unique_ptr<Application> _application;
};

QUICK_TEST_MAIN_WITH_SETUP(tamsel_qml, QmlTestSetup)

#include "qml_test_setup.moc"

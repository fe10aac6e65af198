#include "ui/import_session.h"

#include "domain/app_error.h"
#include "domain/error_text.h"
#include "domain/imported_codes.h"
#include "services/log_categories.h"
#include "state/all_categories.h"
#include "state/app_scope.h"
#include "state/auth_codes_controller.h"
#include "state/categories_controller.h"
#include "state/import_flow.h"
#include "ui/application.h"
#include "ui/chosen_file.h"

#include <QFile>
#include <QQmlEngine>
#include <QTimer>
#include <utility>

ImportSession::ImportSession(QObject* parent)
    : QObject(parent) {}

AppScope& ImportSession::_scope() const {
    return Application::of(qmlEngine(this)).scope();
}

void ImportSession::setDialogShown(bool shown) {
    if (_dialogShown == shown)
        return;
    _dialogShown = shown;
    if (_flow)
        _flow->setAttended(shown);
    emit dialogShownChanged();
}

QFuture<QString> ImportSession::read(const QUrl& file) {
    _bytes.clear();
    emit fileSizeChanged();
    return ChosenFile::readLater(file, maxFileBytes)
        .then(this, [this](const ChosenFile::Outcome& outcome) { return _take(outcome); });
}

void ImportSession::load(const QUrl& file, const QJSValue& answer) {
    read(file).then(this, [answer](const QString& problem) mutable { answer.call({problem}); });
}

QString ImportSession::_take(const ChosenFile::Outcome& outcome) {
    if (const auto* error = std::get_if<AppError>(&outcome)) {
        qCDebug(lcImport).noquote() << "File picker error: " + error->text();
        if (error->message().startsWith(QStringLiteral("The file is larger")))
            return tr("This file is too large to be a Tamsel backup (over 64 MiB)");
        return tr("Failed to select file");
    }
    _bytes = std::get<QByteArray>(outcome);
    emit fileSizeChanged();
    return {};
}

QString ImportSession::start(const QString& password) {
    try {
        AppScope& scope = _scope();
        AuthCodesController& codes = scope.authCodesControllerProvider();
        CategoriesController& categories = scope.categoriesControllerProvider();
        auto* flow = new ImportFlow(scope.backupFileProvider(), scope.categoryStoreProvider(),
                                    categories, codes, this);
        _follow(*flow);
        // Not at once: the dialog shows that it is busy before the file is opened.
        QTimer::singleShot(0, flow,
                           [flow, password, bytes = _bytes] { flow->start(password, bytes); });
        return {};
    } catch (const std::exception& error) {
        QString text = errorText(error);
        qCDebug(lcImport).noquote() << "Import error: " + text;
        return text;
    }
}

QVariantList ImportSession::categories() const {
    QVariantList list;
    try {
        for (const Category& category : _scope().allCategoriesProvider().value()) {
            list.append(QVariantMap{
                {QStringLiteral("id"), category.toAuthCodeCategory().id()},
                {QStringLiteral("label"), category.label()},
                {QStringLiteral("icon"), static_cast<int>(category.icon().codePoint)},
                {QStringLiteral("customIconUrl"), category.customIconUrl().value_or(QString())}});
        }
    } catch (const std::exception&) {
        // Unreadable stored categories: only the predefined one can be offered.
        const AuthCodeCategory fallback = AuthCodeCategory::defaultCategory();
        list.append(
            QVariantMap{{QStringLiteral("id"), fallback.id()},
                        {QStringLiteral("label"), fallback.label()},
                        {QStringLiteral("icon"), static_cast<int>(fallback.icon().codePoint)},
                        {QStringLiteral("customIconUrl"), QString()}});
    }
    return list;
}

void ImportSession::keepOriginal() {
    _answer(_offered);
}

void ImportSession::assignCategory(const QString& categoryId) {
    try {
        for (const Category& category : _scope().allCategoriesProvider().value()) {
            const AuthCodeCategory target = category.toAuthCodeCategory();
            if (target.id() == categoryId) {
                _answer(ImportedCodes::assignCategory(_offered, target));
                return;
            }
        }
    } catch (const std::exception&) {
    }
    // The category went away while the dialog was open: nothing is moved.
    if (categoryId == AuthCodeCategory::defaultId)
        _answer(ImportedCodes::assignCategory(
            _offered, AuthCodeCategory::fromJson(AuthCodeCategory::defaultId)));
    else
        _answer(_offered);
}

void ImportSession::_follow(ImportFlow& flow) {
    // One import at a time: an earlier one still waiting for its category choice is given up.
    if (_flow)
        _flow->deleteLater();
    _flow = &flow;
    _offered.clear();
    flow.setAttended(_dialogShown);
    connect(&flow, &ImportFlow::failed, this,
            [this](const QString& message, ImportFlow::Severity severity) {
                emit messageRequested(message, severity == ImportFlow::Severity::Warning
                                                   ? MessageKind::Warning
                                                   : MessageKind::ImportFailure);
                _closeDialog();
            });
    connect(
        &flow, &ImportFlow::categoryChoiceNeeded, this, [this](const QList<AuthCode>& accounts) {
            _closeDialog();
            _offered = accounts;
            emit categoryChoiceRequested(static_cast<int>(ImportedCodes::outsideDefault(accounts)));
        });
    connect(&flow, &ImportFlow::finished, this, [this, &flow](int added, bool hasCustomCategories) {
        // After the category choice the password dialog has long gone.
        if (_dialogShown)
            _closeDialog();
        emit succeeded(added, hasCustomCategories, flow.invalidSecrets());
    });
}

void ImportSession::_closeDialog() {
    // The bytes are no longer needed once the import has its own copy and is over.
    _bytes.clear();
    emit fileSizeChanged();
    emit closeRequested();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a copy on purpose, see below
void ImportSession::_answer(QList<AuthCode> codes) {
    // Taken by value: `codes` may be the offered list cleared here. The flow takes one answer
    // only, whatever a second click on the dialog's buttons sends.
    _offered.clear();
    if (_flow)
        _flow->chooseCategories(codes);
}

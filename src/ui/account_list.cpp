#include "ui/account_list.h"

#include "domain/reorder_positions.h"
#include "services/account_store.h"
#include "services/preference_store.h"
#include "state/app_scope.h"
#include "state/auth_codes_controller.h"
#include "state/category_filter_model.h"
#include "state/sorted_auth_codes_model.h"
#include "ui/account_qr_image_provider.h"
#include "ui/application.h"

#include <QClipboard>
#include <QGuiApplication>

AccountList::AccountList(AppScope& scope, QObject* parent)
    : QObject(parent)
    , _scope(scope)
    , _controller(scope.authCodesControllerProvider())
    , _visible(scope.filteredAuthCodesProvider())
    , _all(scope.sortedAuthCodesProvider())
    , _loadFailure(_describeLoadFailure()) {
    for (const AuthCode& code : _controller.state())
        _knownIds.insert(code.id());
    connect(&_controller, &AuthCodesController::stateChanged, this,
            &AccountList::_noteAddedAccounts);
}

void AccountList::_noteAddedAccounts() {
    QStringList added;
    QSet<QString> ids;
    ids.reserve(_controller.state().size());
    for (const AuthCode& code : _controller.state()) {
        ids.insert(code.id());
        if (!_knownIds.contains(code.id()))
            added.append(code.id());
    }
    _knownIds = std::move(ids);
    if (!added.isEmpty())
        emit accountsAdded(added);
}

AccountList::~AccountList() = default;

QString AccountList::_describeLoadFailure() const {
    const QString& keptFile = _scope.preferenceStoreProvider().setAsidePath();
    if (!keptFile.isEmpty()) {
        return QStringLiteral("Your settings file could not be read. Nothing was overwritten: it "
                              "is kept as %1, and Tamsel started without it.")
            .arg(keptFile);
    }
    if (_controller.loadError().isEmpty())
        return {};
    const AccountStore& store = _scope.accountStoreProvider();
    const QString key = store.setAsideKey().value_or(QString::fromLatin1(AccountStore::codesKey));
    return QStringLiteral("Your stored accounts could not be read. Nothing was overwritten: the "
                          "data is kept under \"%1\" in %2.")
        .arg(key, store.filePath());
}

QAbstractItemModel* AccountList::visible() const {
    return &_visible;
}

QAbstractItemModel* AccountList::all() const {
    return &_all;
}

bool AccountList::copyCode(const QString& code) const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(code);
    return clipboard->text() == code;
}

bool AccountList::copyLink(const QString& id) const {
    const std::optional<QString> link = AccountQrImageProvider::linkOf(_scope, id);
    return link && copyCode(*link);
}

QUrl AccountList::qrCodeUrl(const QString& id) {
    const QString address = QStringLiteral("image://%1/%2")
                                .arg(QLatin1String(AccountQrImageProvider::name),
                                     QString::fromLatin1(QUrl::toPercentEncoding(id)));
    return {address};
}

void AccountList::updateCodeColor(const QString& id, const QColor& color) {
    _controller.updateCodeColor(id, color.rgba());
}

void AccountList::deleteCode(const QString& id) {
    _controller.deleteCode(id);
}

int AccountList::visibleRowOf(const QString& id) const {
    const QList<AuthCode> codes = _visible.codes();
    for (int row = 0; row < codes.size(); ++row) {
        if (codes.at(row).id() == id)
            return row;
    }
    return -1;
}

void AccountList::moveVisible(int oldIndex, int newIndex) {
    const auto move =
        ReorderPositions::inWholeList(_controller.state(), _visible.codes(), {oldIndex, newIndex});
    if (move)
        _controller.reorderCodes(move->oldIndex, move->newIndex);
}

AccountList* AccountList::create(QQmlEngine* engine, QJSEngine*) {
    return Application::of(engine).accountList();
}

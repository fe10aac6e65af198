/*
 * Backs the QML account list with the scope's controller and its sorted and filtered models, and
 * turns set-aside data into a message and a restore action. The constructor records the ids
 * already loaded and builds the first failure text. Load-status changes rebuild both, and each
 * edit compares the ids against the record to report new ones. A restore keeps the first failure
 * it meets, and _stillUnreadable appends it to the text.
 */
#include "ui/account_list.h"

#include "domain/app_error.h"
#include "domain/reorder_positions.h"
#include "platform/code_clipboard.h"
#include "services/account_store.h"
#include "services/category_store.h"
#include "services/preference_store.h"
#include "state/app_scope.h"
#include "state/auth_codes_controller.h"
#include "state/categories_controller.h"
#include "state/category_filter_model.h"
#include "state/settings_file_restore.h"
#include "state/sorted_auth_codes_model.h"
#include "ui/account_qr_image_provider.h"
#include "ui/application.h"

AccountList::AccountList(AppScope& scope, QObject* parent)
    : AccountList(scope, std::make_unique<CodeClipboard>(scope.clock()), nullptr, parent) {}

AccountList::AccountList(AppScope& scope, CodeClipboard& clipboard, QObject* parent)
    : AccountList(scope, nullptr, &clipboard, parent) {}

// _clipboard binds to shared when given, else to *_ownClipboard; this works only because
// _ownClipboard is declared, and so initialised, before _clipboard. _loadFailure is built last,
// after _restoreFailure, still empty, and _controller, both of which it reads.
AccountList::AccountList(AppScope& scope, std::unique_ptr<CodeClipboard> own, CodeClipboard* shared,
                         QObject* parent)
    : QObject(parent)
    , _scope(scope)
    , _ownClipboard(std::move(own))
    , _clipboard(shared ? *shared : *_ownClipboard)
    , _controller(scope.authCodesControllerProvider())
    , _visible(scope.filteredAuthCodesProvider())
    , _all(scope.sortedAuthCodesProvider())
    , _loadFailure(_describeLoadFailure()) {
    connect(&_controller, &AuthCodesController::loadStatusChanged, this, [this] {
        // Accounts a late keyring brought in were there all along: they are not new.
        _rememberKnownIds();
        // The load error picks which account sentence is shown, so the text is rebuilt whenever
        // the load status moves.
        _updateLoadFailure();
        emit waitingForKeyringChanged();
    });
    connect(&scope.accountStoreProvider(), &AccountStore::setAsideKeysChanged, this,
            &AccountList::_updateLoadFailure);
    // Recorded before the edit connection, so accounts already loaded are never reported as added.
    _rememberKnownIds();
    // New codes bring no new account: only an edit is looked through.
    connect(&_controller, &AuthCodesController::accountsEdited, this,
            &AccountList::_noteAddedAccounts);
}

void AccountList::_rememberKnownIds() {
    _knownIds.clear();
    _knownIds.reserve(_controller.state().size());
    for (const AuthCode& code : _controller.state())
        _knownIds.insert(code.id());
}

// Collects, in state order, the ids not seen before, then replaces the record with the current
// set, so removed ids drop out and a repeat edit reports nothing. For example, known {a, b} and
// state [a, c, d] emit [c, d] and leave {a, c, d}.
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

// A set-aside settings file outranks the rest: only its sentence is returned, and the account and
// category sentences are not built. Otherwise the non-empty ones are joined by a space, and none
// at all gives an empty text, meaning nothing to report.
QString AccountList::_describeLoadFailure() const {
    const QString& keptFile = _scope.preferenceStoreProvider().setAsidePath();
    if (!keptFile.isEmpty()) {
        return tr("Your settings file could not be read. Nothing was overwritten: it "
                  "is kept as %1, and Tamsel started without it.")
                   .arg(keptFile) +
               _stillUnreadable();
    }
    QStringList parts{_describeSetAsideAccounts(), _describeSetAsideCategories()};
    parts.removeAll(QString());
    if (parts.isEmpty())
        return {};
    return parts.join(u' ') + _stillUnreadable();
}

QString AccountList::_describeSetAsideAccounts() const {
    const AccountStore& store = _scope.accountStoreProvider();
    const QStringList setAside = store.setAsideKeys();
    if (setAside.isEmpty())
        return {};
    // With no load error the set-aside keys come from earlier reads; with one, the stored accounts
    // themselves could not be read now.
    const QString text = _controller.loadError().isEmpty()
                             ? tr("Accounts that could not be read earlier are set aside. "
                                  "Nothing was overwritten: the data is kept under \"%1\" in %2.")
                             : tr("Your stored accounts could not be read. Nothing was "
                                  "overwritten: the data is kept under \"%1\" in %2.");
    // The store's own set-aside key when it has one, else the first key, which the check above
    // guarantees exists.
    return text.arg(store.setAsideKey().value_or(setAside.constFirst()), store.filePath());
}

QString AccountList::_describeSetAsideCategories() const {
    if (_scope.categoryStoreProvider().setAsideCount() == 0)
        return {};
    return tr("Categories that could not be read are set aside. Nothing was "
              "overwritten: they are kept under \"%1\" in %2.")
        .arg(QString::fromLatin1(CategoryStore::unreadableCategoriesKey),
             _scope.preferenceStoreProvider().filePath());
}

QString AccountList::_stillUnreadable() const {
    if (_restoreFailure.isEmpty())
        return {};
    return tr(" It still cannot be read: %1").arg(_restoreFailure);
}

void AccountList::_updateLoadFailure() {
    const QString text = _describeLoadFailure();
    if (text == _loadFailure)
        return;
    _loadFailure = text;
    emit loadFailureChanged();
}

// Nothing can be restored while the key is awaited, even with data aside; otherwise any one of the
// three kinds being aside is enough.
bool AccountList::canRestore() const {
    return !_controller.waitingForKey() &&
           (!_scope.preferenceStoreProvider().setAsidePath().isEmpty() ||
            !_scope.accountStoreProvider().setAsideKeys().isEmpty() ||
            _scope.categoryStoreProvider().setAsideCount() > 0);
}

bool AccountList::waitingForKeyring() const {
    return _controller.waitingForKey();
}

void AccountList::retryKeyring() {
    _controller.retryLoad();
}

// The earlier failure is cleared first so it does not stick. The settings file is tried first; if
// it fails, the accounts are not tried. The categories are always tried, and only the first
// failure is kept.
void AccountList::restoreSetAside() {
    _restoreFailure.clear();
    if (!_scope.preferenceStoreProvider().setAsidePath().isEmpty()) {
        try {
            SettingsFileRestore::restore(_scope.preferenceStoreProvider(),
                                         _scope.accountStoreProvider(),
                                         _scope.categoryStoreProvider());
            // The restored categories are shown at once.
            (void)_scope.categoriesControllerProvider().refreshCategories();
        } catch (const AppError& error) {
            _restoreFailure = error.message();
        }
    }
    if (_restoreFailure.isEmpty())
        _restoreFailure = _controller.restoreSetAside().failure;
    const QString categoriesFailure = _restoreSetAsideCategories();
    if (_restoreFailure.isEmpty())
        _restoreFailure = categoriesFailure;
    _updateLoadFailure();
    emit loadFailureChanged(); // canRestore may have changed with the same text
}

// The categories are refreshed only when some came back; an exception's message counts as the
// failure, like a returned one.
QString AccountList::_restoreSetAsideCategories() {
    try {
        const CategoryStore::Restored restored = _scope.categoryStoreProvider().restoreSetAside();
        if (restored.categories > 0)
            (void)_scope.categoriesControllerProvider().refreshCategories();
        return restored.failure;
    } catch (const AppError& error) {
        return error.message();
    }
}

QAbstractItemModel* AccountList::visible() const {
    return &_visible;
}

QAbstractItemModel* AccountList::all() const {
    return &_all;
}

bool AccountList::copyCode(const QString& code) const {
    return _clipboard.copy(code);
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

// A linear search over a copy of the visible codes; the first matching id wins.
int AccountList::visibleRowOf(const QString& id) const {
    const QList<AuthCode> codes = _visible.codes();
    for (int row = 0; row < codes.size(); ++row) {
        if (codes.at(row).id() == id)
            return row;
    }
    return -1;
}

// ReorderPositions maps the drag in the filtered list to indices in the whole list; nothing is
// reordered when it gives no move.
void AccountList::moveVisible(int oldIndex, int newIndex) {
    const auto move =
        ReorderPositions::inWholeList(_controller.state(), _visible.codes(), {oldIndex, newIndex});
    if (move)
        _controller.reorderCodes(move->oldIndex, move->newIndex);
}

AccountList* AccountList::create(QQmlEngine* engine, QJSEngine*) {
    return Application::of(engine).accountList();
}

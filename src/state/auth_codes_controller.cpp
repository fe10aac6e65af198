#include "auth_codes_controller.h"

#include "app_error.h"
#include "storage_service.h"

#include <QDebug>
#include <algorithm>
#include <utility>

AuthCodesController::AuthCodesController(StorageService& storage, QObject* parent)
    : QObject(parent)
    , _storage(storage) {
    _loadCodes();
}

void AuthCodesController::_loadCodes() {
    try {
        _setState(_storage.loadCodes());
    } catch (const AppError& error) {
        _loadError = error.text();
    } catch (const std::exception& error) {
        _loadError = QString::fromUtf8(error.what());
    }
    if (!_loadError.isEmpty())
        qDebug().noquote() << "Error loading codes: " + _loadError;
}

void AuthCodesController::_setState(QList<AuthCode> codes) {
    _state = std::move(codes);
    emit stateChanged();
    // No context object: the save may finish after the controller is gone, and a continuation
    // bound to a destroyed object aborts.
    _storage.saveCodes(_state).onFailed(
        [](const AppError& error) { qDebug().noquote() << "Error saving codes: " + error.text(); });
}

void AuthCodesController::addCode(const AuthCode& code) {
    // Stored numbers may be negative, so the largest is taken from the list itself.
    const auto largest = std::ranges::max_element(std::as_const(_state), {}, &AuthCode::sortOrder);
    const qint64 next = largest == _state.cend() ? 1 : largest->sortOrder() + 1;
    QList<AuthCode> codes = _state;
    codes.append(code.copyWith({.sortOrder = next}));
    _setState(std::move(codes));
}

template <typename Change>
void AuthCodesController::_changeEach(const QString& id, Change change) {
    QList<AuthCode> codes = _state;
    for (AuthCode& code : codes) {
        if (code.id() == id)
            code = change(code);
    }
    _setState(std::move(codes));
}

void AuthCodesController::updateCode(const AuthCode& code) {
    _changeEach(code.id(), [&](const AuthCode&) { return code; });
}

void AuthCodesController::updateCodeColor(const QString& id, quint32 color) {
    _changeEach(id, [&](const AuthCode& code) { return code.copyWith({.color = color}); });
}

void AuthCodesController::deleteCode(const QString& id) {
    QList<AuthCode> codes = _state;
    codes.removeIf([&](const AuthCode& code) { return code.id() == id; });
    _setState(std::move(codes));
}

void AuthCodesController::deleteAllCodes() {
    _setState({});
}

void AuthCodesController::reorderCodes(int oldIndex, int newIndex) {
    QList<AuthCode> codes = _state;
    const AuthCode moved = codes.takeAt(oldIndex);
    codes.insert(oldIndex < newIndex ? newIndex - 1 : newIndex, moved);
    for (qsizetype position = 0; position < codes.size(); ++position)
        codes[position] = codes[position].copyWith({.sortOrder = position});
    _setState(std::move(codes));
}

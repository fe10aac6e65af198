#include "auth_codes_controller.h"

#include "app_error.h"
#include "storage_service.h"

#include <QDebug>
#include <algorithm>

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
    _storage.saveCodes(_state).onFailed(this, [](const AppError& error) {
        qDebug().noquote() << "Error saving codes: " + error.text();
    });
}

void AuthCodesController::addCode(const AuthCode& code) {
    qint64 largest = 0;
    for (const AuthCode& existing : _state)
        largest = std::max(largest, existing.sortOrder());
    QList<AuthCode> codes = _state;
    codes.append(code.copyWith({.sortOrder = largest + 1}));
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

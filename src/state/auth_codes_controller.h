#pragma once

#include "auth_code.h"

#include <QList>
#include <QObject>

class StorageService;

// Owns the account list while the program runs. Every operation replaces the whole list,
// notifies, and starts saving it without waiting; a list once handed out never changes.
class AuthCodesController : public QObject {
    Q_OBJECT
public:
    // Loads the stored list before returning, so the first observer already sees it.
    explicit AuthCodesController(StorageService& storage, QObject* parent = nullptr);

    [[nodiscard]] const QList<AuthCode>& state() const { return _state; }
    // Why the stored list could not be loaded, empty when it was.
    [[nodiscard]] const QString& loadError() const { return _loadError; }

    void addCode(const AuthCode& code);
    void updateCode(const AuthCode& code);
    void updateCodeColor(const QString& id, quint32 color);
    void deleteCode(const QString& id);
    void deleteAllCodes();
    // Positions as a drag-and-drop list reports them: newIndex counts the position before the
    // moved account is taken out.
    void reorderCodes(int oldIndex, int newIndex);

signals:
    void stateChanged();

private:
    void _loadCodes();
    void _setState(QList<AuthCode> codes);
    template <typename Change>
    void _changeEach(const QString& id, Change change);

    StorageService& _storage;
    QList<AuthCode> _state;
    QString _loadError;
};

#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class SyncController;
class QJSEngine;
class QQmlEngine;

// The settings' view of syncing through a folder: whether it is on, where, what keeps it from
// working and which computers write there.
class SyncSettings : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // False where start-up installed no sync (tests without one).
    Q_PROPERTY(bool available READ available CONSTANT)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(QString folder READ folder NOTIFY changed)
    // One problem a line; empty while sync works.
    Q_PROPERTY(QString problem READ problem NOTIFY changed)
    // Each computer seen in the folder: {name, lastWrite (local time text), thisComputer}.
    Q_PROPERTY(QVariantList devices READ devices NOTIFY changed)

public:
    explicit SyncSettings(SyncController* sync, QObject* parent = nullptr);
    [[nodiscard]] static SyncSettings* create(QQmlEngine* engine, QJSEngine*);

    [[nodiscard]] bool available() const { return _sync != nullptr; }
    [[nodiscard]] bool enabled() const;
    [[nodiscard]] QString folder() const;
    [[nodiscard]] QString problem() const;
    [[nodiscard]] QVariantList devices() const;

    // Empty on success, else why sync could not start. The folder is a "file:" address or a
    // plain path, as the folder dialog hands either.
    Q_INVOKABLE QString enable(const QUrl& folder, const QString& password);
    Q_INVOKABLE void disable();
    Q_INVOKABLE void syncNow();

signals:
    void changed();

private:
    SyncController* _sync;
};

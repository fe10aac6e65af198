#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class PreferenceStore;
class QJSEngine;
class QQmlEngine;

// Whether the last change reached the disk. A failed save stays shown until a later save (the
// next change, or the store's own retry) succeeds.
class SaveStatus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Why the last change could not be saved; empty while everything is saved.
    Q_PROPERTY(QString failure READ failure NOTIFY failureChanged)

public:
    explicit SaveStatus(PreferenceStore& preferences, QObject* parent = nullptr);
    [[nodiscard]] static SaveStatus* create(QQmlEngine* engine, QJSEngine*);

    [[nodiscard]] const QString& failure() const;

signals:
    void failureChanged();

private:
    PreferenceStore& _preferences;
};

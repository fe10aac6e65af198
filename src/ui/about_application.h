#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The program's version and its web page, for the settings page's "About" section.
class AboutApplication : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QUrl productPage READ productPage CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static QString version() { return QStringLiteral(TAMSEL_VERSION); }
    [[nodiscard]] static QUrl productPage() { return {QStringLiteral(TAMSEL_PRODUCT_PAGE)}; }

    // Hands the page to the user's browser; whether it opened is not reported.
    Q_INVOKABLE static void openProductPage();
};

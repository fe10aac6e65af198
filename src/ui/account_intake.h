#pragma once

#include "domain/scanned_code.h"
#include "platform/screen_capture.h"
#include "ui/migration_review.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QWindow>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class AppScope;
class QJSEngine;
class QQmlEngine;

// Where accounts come from besides typing them: QR codes on the screens, in a picture file or on
// the clipboard, and pasted otpauth links. Pictures are decoded away from the interface thread;
// what was found comes back as one of the signals below, never more than one per reading.
class AccountIntake : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // True from the start of a reading until its signal.
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(MigrationReview* review READ review CONSTANT)
    // The picture file the last reading came from; empty when it came from elsewhere or once
    // the file was deleted or kept.
    Q_PROPERTY(QUrl imageFile READ imageFile NOTIFY imageFileChanged)
    // For the open dialog: the picture types that can be read.
    Q_PROPERTY(QStringList imageNameFilters READ imageNameFilters CONSTANT)

public:
    explicit AccountIntake(AppScope& scope, QObject* parent = nullptr);
    ~AccountIntake() override;
    [[nodiscard]] static AccountIntake* create(QQmlEngine* engine, QJSEngine*);

    [[nodiscard]] bool isBusy() const { return _busy; }
    [[nodiscard]] MigrationReview* review() const;
    [[nodiscard]] const QUrl& imageFile() const { return _imageFile; }
    [[nodiscard]] static QStringList imageNameFilters();

    // One or more links in a text, as pasted.
    Q_INVOKABLE void readText(const QString& text);
    Q_INVOKABLE void readImageFile(const QUrl& file);
    void readImage(const QImage& image);
    // The clipboard's picture, else the links in its text.
    Q_INVOKABLE void readClipboard();
    // Hides the window while every screen is captured, then shows it again.
    Q_INVOKABLE void scanScreen(QWindow* window);
    // Takes one of the codes offered by choiceRequested.
    Q_INVOKABLE void choose(int index);

    // Moves the picture file of the last reading to the wastebasket, or deletes it where there
    // is none. Empty when it is gone, else the message to show.
    Q_INVOKABLE QString deleteImageFile();
    Q_INVOKABLE void keepImageFile();

signals:
    void busyChanged();
    void imageFileChanged();
    // One account for the add form: { name, issuer, secret, algorithm, digits, period }.
    void accountFound(const QVariantMap& account);
    // The review holds the accounts of an export.
    void reviewRequested();
    // Several codes were found; choose() takes one of them, as labelled here.
    void choiceRequested(const QStringList& labels);
    // Why nothing could be taken, for the user.
    void failed(const QString& message);

private:
    struct Decoded {
        QStringList texts = {};
        QString error = {};
    };
    // One thing to offer: an account, or the parts of one export found together.
    struct Candidate {
        ScannedCode code = {};
        QList<MigrationPayload> parts = {};
    };

    void _decodeAway(std::function<Decoded()> work, const QUrl& source);
    void _take(const QStringList& texts, const QUrl& source);
    void _offer(const Candidate& candidate);
    void _fail(const QString& message);
    void _setBusy(bool busy);
    void _setImageFile(const QUrl& file);
    void _onCaptured(const QList<QImage>& images);
    void _onCaptureFailed(const QString& message);
    void _showWindowAgain();

    std::unique_ptr<MigrationReview> _review;
    ScreenCapture _capture;
    QPointer<QWindow> _hiddenWindow;
    QList<Candidate> _choices;
    QUrl _choicesSource;
    QUrl _imageFile;
    bool _busy = false;
};

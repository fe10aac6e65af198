#pragma once

#include "domain/auth_code.h"

#include "ui/chosen_file.h"

#include <QByteArray>
#include <QFuture>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppScope;
class ImportFlow;

// One import as the settings page runs it: the chosen file's bytes, the start of the import, and
// the import's steps turned into signals for the dialogs. Place it on the page that starts the
// import: when the page goes, the import ends there without a word.
class ImportSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Set by the password dialog while it is open; the import reports only to an open dialog.
    Q_PROPERTY(bool dialogShown READ isDialogShown WRITE setDialogShown NOTIFY dialogShownChanged)
    Q_PROPERTY(qint64 fileSize READ fileSize NOTIFY fileSizeChanged)

public:
    // How the message bar shows a message of the import.
    enum class MessageKind { Warning, ImportFailure };
    Q_ENUM(MessageKind)

    // Far above any real backup; a larger file is refused before it is read.
    static constexpr qint64 maxFileBytes = qint64(64) * 1024 * 1024;

    explicit ImportSession(QObject* parent = nullptr);

    [[nodiscard]] bool isDialogShown() const { return _dialogShown; }
    void setDialogShown(bool shown);
    [[nodiscard]] qint64 fileSize() const { return _bytes.size(); }

    // Reads the chosen file on a worker thread. The future gives an empty text when it was read,
    // else the message to show.
    QFuture<QString> read(const QUrl& file);
    // The same for QML: `answer` is called with the text.
    Q_INVOKABLE void load(const QUrl& file, const QJSValue& answer);
    // Starts importing the file read last, with the password, on the next turn of the event
    // loop. Empty when it was started, else the error's text.
    Q_INVOKABLE QString start(const QString& password);
    // The categories the imported accounts may be moved into: [{ id, label, icon, customIconUrl }],
    // the predefined one first; ids as accounts name them ("default", "custom_<id>").
    [[nodiscard]] Q_INVOKABLE QVariantList categories() const;
    // The two answers of the category dialog.
    Q_INVOKABLE void keepOriginal();
    Q_INVOKABLE void assignCategory(const QString& categoryId);

signals:
    void dialogShownChanged();
    void fileSizeChanged();
    void messageRequested(const QString& text, ImportSession::MessageKind kind);
    // The password dialog has done its part and closes, busy or not.
    void closeRequested();
    // The category dialog is to be offered once the password dialog has gone; `outsideDefault`
    // accounts belong to categories other than the predefined one.
    void categoryChoiceRequested(int outsideDefault);
    void succeeded(int added, bool hasCustomCategories, int invalidSecrets);

private:
    // The state of the application the engine that made this session shows.
    [[nodiscard]] AppScope& _scope() const;
    // Keeps what was read; the text as read() gives it.
    QString _take(const ChosenFile::Outcome& outcome);
    void _follow(ImportFlow& flow);
    void _closeDialog();
    void _answer(QList<AuthCode> codes);

    bool _dialogShown = false;
    QByteArray _bytes;
    QPointer<ImportFlow> _flow;
    QList<AuthCode> _offered;
};

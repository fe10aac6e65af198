#pragma once

#include "domain/auth_code.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

// What one import shows the user, carried out by the screens while the codes controller decides
// what comes next. It lives as long as the page the import was started from; the controller
// holds it only weakly, so an import whose page has gone ends without a word.
class ImportUi : public QObject {
    Q_OBJECT
public:
    enum class MessageKind { Warning, ImportFailure };

    using Accounts = QList<AuthCode>;
    using CategoryChoice = std::function<void(const Accounts&)>;

    using QObject::QObject;

    // Whether the password dialog that started the import is still open.
    [[nodiscard]] virtual bool isDialogShown() const = 0;
    virtual void showMessage(const QString& text, MessageKind kind) = 0;
    // Closes the password dialog, busy or not.
    virtual void closeDialog() = 0;
    // Opens the category dialog for these accounts; `chosen` gets them back, changed or not, once
    // the user has decided. It is never called when the dialog goes without an answer.
    virtual void offerCategoryChoice(const Accounts& codes, CategoryChoice chosen) = 0;
    virtual void showSuccess(int added, bool hasCustomCategories) = 0;
};

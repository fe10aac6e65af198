#pragma once

#include "domain/clock.h"
#include "domain/foreign_export.h"
#include "services/detected_export.h"

#include <QList>
#include <QObject>
#include <QString>
#include <exception>

class AuthCodesController;
class CategoriesController;

// An import from another app's export, apart from the review: opens the file on a worker thread,
// since an encrypted one takes seconds of key derivation, and later adds the accounts the user
// chose, the source's groups becoming categories. The flow ends silently when it is destroyed
// half-way.
class ForeignImportFlow : public QObject {
    Q_OBJECT

public:
    ForeignImportFlow(AuthCodesController& codes, CategoriesController& categories, Clock clock,
                      QObject* parent = nullptr);

    [[nodiscard]] bool isBusy() const { return _busy; }

    // Reads and, with the password, decrypts the file; answers with opened() or failed().
    // Ignored while a reading is under way.
    void open(const DetectedExport& file, const QString& password);

    // Adds the importable entries in one change to the account list, so one save covers them
    // all. An entry's group goes to the custom category of that label (letter case aside), made
    // when there is none; the predefined category's label means that one. Returns how many were
    // added.
    int add(const QList<ForeignEntry>& chosen);

signals:
    void busyChanged();
    void opened(const ForeignExport& contents);
    // `wrongPassword`: the password may be entered again.
    void failed(const QString& message, bool wrongPassword);

private:
    struct Outcome {
        ForeignExport contents;
        std::exception_ptr failure;
    };

    void _setBusy(bool busy);
    void _finish(const Outcome& outcome);

    AuthCodesController& _codes;
    CategoriesController& _categories;
    Clock _clock;
    bool _busy = false;
};

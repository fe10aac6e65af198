#pragma once

#include <QLocale>

// The interface's texts in the user's language: Tamsel's own and Qt's (file dialogs, standard
// buttons), for the first of the locale's interface languages that has them; English otherwise.
class Translations {
public:
    // Installs the translators on the running application, which owns them. Returns whether
    // Tamsel's own texts were found for the locale.
    static bool install(const QLocale& locale = QLocale());
};

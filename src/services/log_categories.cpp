#include "services/log_categories.h"

// Defines each logging category declared in the header under one shared prefix, so a
// QT_LOGGING_RULES entry can switch one part's lines on or off.
Q_LOGGING_CATEGORY(lcApp, "tamsel.app")
Q_LOGGING_CATEGORY(lcStore, "tamsel.store")
Q_LOGGING_CATEGORY(lcKeyring, "tamsel.keyring")
Q_LOGGING_CATEGORY(lcPreferences, "tamsel.preferences")
Q_LOGGING_CATEGORY(lcCategories, "tamsel.categories")
Q_LOGGING_CATEGORY(lcImport, "tamsel.import")
Q_LOGGING_CATEGORY(lcExport, "tamsel.export")
Q_LOGGING_CATEGORY(lcCodes, "tamsel.codes")
Q_LOGGING_CATEGORY(lcWindow, "tamsel.window")
Q_LOGGING_CATEGORY(lcCapture, "tamsel.capture")

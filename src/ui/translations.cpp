#include "ui/translations.h"

#include "services/log_categories.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {
// Loads the locale's file of that name from the folder and hands it to the application.
bool installFrom(const QLocale& locale, const QString& name, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, name, QStringLiteral("_"), folder))
        return false;
    translator->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(translator.release());
    return true;
}
} // namespace

bool Translations::install(const QLocale& locale) {
    // Qt's own texts come from the system's Qt translations, when they are installed.
    installFrom(locale, QStringLiteral("qt"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // English is the source language: there is no file for it.
    return installFrom(locale, QStringLiteral("tamsel"), QStringLiteral(":/i18n"));
}

/*
 * Passes the compile-time product page to QDesktopServices and drops its success result.
 */
#include "ui/about_application.h"

#include <QDesktopServices>

void AboutApplication::openProductPage() {
    QDesktopServices::openUrl(productPage());
}

/*
 * Builds the path where the portal will create a request, from the connection's unique bus name
 * and the token.
 */
#include "platform/desktop_portal.h"

QString DesktopPortal::requestPath(const QDBusConnection& bus, const QString& token) {
    QString sender = bus.baseService();
    sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("%1/request/%2/%3").arg(path, sender, token);
}

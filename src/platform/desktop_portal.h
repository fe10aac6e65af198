#pragma once

#include <QDBusConnection>
#include <QString>

// What every call to the desktop portal (org.freedesktop.portal.*) shares.
namespace DesktopPortal {
inline const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
inline const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

// The portal's answers in a request's Response.
inline constexpr uint responseSuccess = 0;
inline constexpr uint responseCancelled = 1;

// Where the portal will put the request made with this handle token: known before the call, so
// that a response sent before the reply arrives is not missed.
[[nodiscard]] QString requestPath(const QDBusConnection& bus, const QString& token);
} // namespace DesktopPortal

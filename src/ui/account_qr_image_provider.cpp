/*
 * Turns an account id from an image address into its otpauth link and draws that as a QR image.
 * linkOf searches the controller's state for the id and builds the link, giving nothing when the
 * id is absent or the build throws. requestImage decodes the id, picks a side and reports the
 * resulting size.
 */
#include "ui/account_qr_image_provider.h"

#include "domain/app_error.h"
#include "domain/otp_auth_uri.h"
#include "services/qr_code_writer.h"
#include "state/app_scope.h"
#include "state/auth_codes_controller.h"

#include <QUrl>
#include <algorithm>

AccountQrImageProvider::AccountQrImageProvider(AppScope& scope)
    : QQuickImageProvider(QQuickImageProvider::Image)
    , _scope(scope) {}

std::optional<QString> AccountQrImageProvider::linkOf(AppScope& scope, const QString& accountId) {
    for (const AuthCode& code : scope.authCodesControllerProvider().state()) {
        if (code.id() != accountId)
            continue;
        try {
            return OtpAuthUri::build(code);
        } catch (const AppError&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

QImage AccountQrImageProvider::requestImage(const QString& id, QSize* size,
                                            const QSize& requestedSize) {
    // The id arrives percent-encoded, as AccountList::qrCodeUrl makes it, and is decoded back to
    // the stored id.
    const std::optional<QString> link = linkOf(_scope, QUrl::fromPercentEncoding(id.toUtf8()));
    QImage image;
    if (link) {
        // The requested width, else defaultSide, raised to at least the code's module count: a
        // width of 20 for a 33-module code becomes 33.
        const int wanted = requestedSize.width() > 0 ? requestedSize.width() : defaultSide;
        try {
            image = QrCodeWriter::image(*link, std::max(wanted, QrCodeWriter::moduleCount(*link)));
        } catch (const AppError&) {
            // A name too long for a QR code: the dialog shows no image.
        }
    }
    // size may be null; when it is not, it gets the actual size, which is empty for a null image.
    if (size)
        *size = image.size();
    return image;
}

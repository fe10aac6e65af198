#pragma once

#include <QQuickImageProvider>
#include <QString>
#include <optional>

class AppScope;

// Draws an account's otpauth link as a QR code for QML, as "image://accountqr/<account id>". The
// address names the account, never the link: image addresses turn up in warnings, the secret
// must not. Black on white, whatever the theme, at the size asked for (sourceSize) or the
// smallest whole multiple of the code's modules that reaches the default side.
class AccountQrImageProvider : public QQuickImageProvider {
public:
    static constexpr auto name = "accountqr";
    static constexpr int defaultSide = 256;

    explicit AccountQrImageProvider(AppScope& scope);

    // A null image for an account that is gone or whose secret does not decode.
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The account's link; nothing when there is no such account or its secret does not decode.
    [[nodiscard]] static std::optional<QString> linkOf(AppScope& scope, const QString& accountId);

private:
    AppScope& _scope;
};

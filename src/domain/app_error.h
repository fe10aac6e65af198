#pragma once

#include <QString>
#include <stdexcept>

// The program's own errors. Their text form is what log lines and messages show.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString())
        , _message(message) {}

    [[nodiscard]] QString message() const { return _message; }
    [[nodiscard]] virtual QString text() const { return QStringLiteral("Exception: ") + _message; }

private:
    QString _message;
};

#pragma once

#include "domain/app_error.h"

// Why a picture file could not be read. The message is for the user and names the file, never
// what the picture shows.
class ImageFileError : public AppError {
public:
    enum class Reason {
        missingFile,
        notAFile,
        unreadableFile,
        fileTooLarge,
        notAnImage,
        imageTooLarge,
        damagedImage,
    };

    ImageFileError(Reason reason, const QString& message)
        : AppError(message)
        , _reason(reason) {}

    [[nodiscard]] Reason reason() const { return _reason; }

private:
    Reason _reason;
};

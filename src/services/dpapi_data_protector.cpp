/*
 * Seals and unseals bytes with the Windows Data Protection API, built only on Windows. Each call
 * wraps the Qt buffer as a DATA_BLOB without copying and lets Windows allocate the result. The
 * result is then copied out, and the Windows buffer is wiped and freed. A failure throws
 * DataProtectionError carrying only the numeric error code.
 */
#include <QtGlobal>

#ifdef Q_OS_WIN

#include "services/dpapi_data_protector.h"

#include "services/data_protection_error.h"

#include <windows.h>

#include <dpapi.h>

#include <memory>

#ifdef _MSC_VER
#pragma comment(lib, "crypt32.lib")
#endif

namespace {

struct LocalFreeDeleter {
    void operator()(BYTE* data) const { LocalFree(data); }
};

DATA_BLOB blobOf(const QByteArray& data) {
    DATA_BLOB blob{};
    blob.cbData = static_cast<DWORD>(data.size());
    blob.pbData = reinterpret_cast<BYTE*>(const_cast<char*>(data.constData()));
    return blob;
}

// The unique_ptr frees the buffer with LocalFree even if the copy throws. The bytes are zeroed
// before that free, so no copy is left in Windows memory.
QByteArray takeBlob(DATA_BLOB& blob) {
    const std::unique_ptr<BYTE, LocalFreeDeleter> owned(blob.pbData);
    QByteArray data(reinterpret_cast<const char*>(blob.pbData),
                    static_cast<qsizetype>(blob.cbData));
    SecureZeroMemory(blob.pbData, blob.cbData);
    return data;
}

QString lastErrorCode() {
    return QString::number(GetLastError());
}

} // namespace

QByteArray DpapiDataProtector::protect(const QByteArray& plain) {
    DATA_BLOB input = blobOf(plain);
    DATA_BLOB output{};
    // CRYPTPROTECT_UI_FORBIDDEN makes the call fail rather than show a prompt.
    if (!CryptProtectData(&input, L"Tamsel", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &output)) {
        // The code is read first, before building the message can change the last error.
        const QString code = lastErrorCode();
        throw DataProtectionError(QStringLiteral("Windows could not protect the data (error ") +
                                  code + QStringLiteral(")"));
    }
    return takeBlob(output);
}

QByteArray DpapiDataProtector::unprotect(const QByteArray& sealed) {
    DATA_BLOB input = blobOf(sealed);
    DATA_BLOB output{};
    if (!CryptUnprotectData(&input, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                            &output)) {
        const QString code = lastErrorCode();
        throw DataProtectionError(
            QStringLiteral("Windows could not unprotect the data: it was protected by another "
                           "user or is damaged (error ") +
            code + QStringLiteral(")"));
    }
    return takeBlob(output);
}

#endif

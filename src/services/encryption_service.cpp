#include "services/encryption_service.h"

#include "domain/app_error.h"
#include "domain/base64.h"
#include "domain/format_error.h"
#include "domain/invalid_argument_error.h"
#include "domain/range_error.h"
#include "domain/type_error.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <memory>
#include <string>
#include <utility>

namespace {

using Json = nlohmann::ordered_json;

const unsigned char* bytesOf(const QByteArray& bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.constData());
}

// Counter mode is its own inverse, so one function serves both directions. OpenSSL's CTR treats
// the whole 16-byte IV as one big-endian counter, which is exactly the envelope's rule.
QByteArray aes256Ctr(const QByteArray& key, const QByteArray& iv, const QByteArray& input) {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray output(input.size(), '\0');
    int written = 0;
    int finalWritten = 0;
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    const bool ok = context != nullptr &&
                    EVP_EncryptInit_ex(context.get(), EVP_aes_256_ctr(), nullptr, bytesOf(key),
                                       bytesOf(iv)) == 1 &&
                    EVP_EncryptUpdate(context.get(), out, &written, bytesOf(input),
                                      static_cast<int>(input.size())) == 1 &&
                    EVP_EncryptFinal_ex(context.get(), out + written, &finalWritten) == 1;
    if (!ok || written + finalWritten != input.size()) {
        throw AppError(QStringLiteral("AES-256-CTR failed"));
    }
    return output;
}

QByteArray pkcs7Pad(QByteArray bytes) {
    const auto padLength =
        EncryptionService::blockSize - bytes.size() % EncryptionService::blockSize;
    bytes.append(padLength, static_cast<char>(padLength));
    return bytes;
}

QByteArray pkcs7Unpad(QByteArray bytes) {
    const int padLength = static_cast<unsigned char>(bytes.back());
    bool valid = padLength >= 1 && padLength <= EncryptionService::blockSize;
    for (qsizetype i = bytes.size() - padLength; valid && i < bytes.size(); ++i) {
        valid = static_cast<unsigned char>(bytes.at(i)) == padLength;
    }
    if (!valid) {
        throw InvalidArgumentError(QStringLiteral("Invalid or corrupted pad block"));
    }
    bytes.chop(padLength);
    return bytes;
}

QString toBase64(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toBase64());
}

QByteArray fromBase64(const std::string& text) {
    Base64::Decoded decoded = Base64::decode(QByteArrayView(text.data(), qsizetype(text.size())));
    switch (decoded.status) {
    case Base64::Status::Ok:
        return std::move(decoded.bytes);
    case Base64::Status::IllegalInputLength:
        throw FormatError(QStringLiteral("Invalid length of Base64 text"));
    case Base64::Status::IllegalPadding:
        throw FormatError(QStringLiteral("Invalid padding in Base64 text"));
    case Base64::Status::IllegalCharacter:
        break;
    }
    throw FormatError(QStringLiteral("Invalid character in Base64 text"));
}

// The parser's own message quotes the input it stopped at, and the input may be a backup the
// user did not mean to expose, so only the position is reported.
Json parseEnvelope(const QString& envelope) {
    const std::string text = envelope.toStdString();
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        if (error.byte > text.size()) {
            throw FormatError(QStringLiteral("Unexpected end of input"));
        }
        throw FormatError(QStringLiteral("Unexpected character at offset %1").arg(error.byte - 1));
    }
}

// Type error texts avoid the words the import looks for when it classifies a failure, so a
// malformed envelope is reported as what it is rather than as a wrong password.
std::string stringMember(const Json& object, const char* name, const QString& label) {
    const auto member = object.find(name);
    if (member == object.end()) {
        throw TypeError(QStringLiteral("the %1 member is missing").arg(label));
    }
    if (!member->is_string()) {
        throw TypeError(QStringLiteral("expected the %1 member to be a string, got %2")
                            .arg(label, QString::fromLatin1(member->type_name())));
    }
    return member->get<std::string>();
}

} // namespace

EncryptionService::EncryptionService(RandomBytes random)
    : _random(std::move(random)) {}

QString EncryptionService::encrypt(const QString& plaintext, const QString& password) const {
    const QByteArray key = _deriveKey(password);
    const QByteArray iv = _random(blockSize);
    if (iv.size() != blockSize) {
        throw AppError(QStringLiteral("Random source returned %1 bytes instead of %2")
                           .arg(iv.size())
                           .arg(blockSize));
    }
    const QByteArray ciphertext = aes256Ctr(key, iv, pkcs7Pad(plaintext.toUtf8()));
    // Built by hand: the member order and the absence of whitespace are part of the file format.
    return QStringLiteral(R"({"iv":"%1","data":"%2"})").arg(toBase64(iv), toBase64(ciphertext));
}

QString EncryptionService::decrypt(const QString& envelope, const QString& password) const {
    const Json json = parseEnvelope(envelope);
    if (!json.is_object()) {
        throw TypeError(QStringLiteral("expected a JSON object, got %1")
                            .arg(QString::fromLatin1(json.type_name())));
    }
    const QByteArray key = _deriveKey(password);
    const QByteArray iv =
        fromBase64(stringMember(json, "iv", QStringLiteral("initialisation vector")));
    // Files written here always carry 16 bytes; anything else cannot be a counter block. The text
    // names the IV so the import reports a corrupted file.
    if (iv.size() != blockSize) {
        throw InvalidArgumentError(
            QStringLiteral("IV must be %1 bytes long, not %2").arg(blockSize).arg(iv.size()));
    }
    const QByteArray ciphertext =
        fromBase64(stringMember(json, "data", QStringLiteral("ciphertext")));
    if (ciphertext.isEmpty()) {
        throw RangeError(QStringLiteral("Index out of range: the ciphertext is empty"));
    }
    if (ciphertext.size() % blockSize != 0) {
        throw InvalidArgumentError(
            QStringLiteral("Input data length must be a multiple of cipher's block size"));
    }
    return QString::fromUtf8(pkcs7Unpad(aes256Ctr(key, iv, ciphertext)));
}

QByteArray EncryptionService::_deriveKey(const QString& password) {
    const QByteArray utf8 = password.toUtf8();
    QByteArray digest(SHA256_DIGEST_LENGTH, '\0');
    unsigned int digestLength = 0;
    if (EVP_Digest(utf8.constData(), static_cast<size_t>(utf8.size()),
                   reinterpret_cast<unsigned char*>(digest.data()), &digestLength, EVP_sha256(),
                   nullptr) != 1 ||
        digestLength != SHA256_DIGEST_LENGTH) {
        throw AppError(QStringLiteral("SHA-256 failed"));
    }
    return digest;
}

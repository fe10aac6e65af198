/*
 * Decodes the protocol-buffers payload of an otpauth-migration export link into MigrationEntry
 * values. parseLink checks the scheme and host, Base64-decodes the data parameter and hands the
 * bytes to decode. decode walks the top-level fields with ProtobufReader, reads each nested
 * account through readEntry and entryOf, and checks the batch fields. All damage, including a
 * FormatError from the reader, comes out as OtpLinkError(damagedData). missingBatchIndexes then
 * compares several decoded parts of one batch.
 */
#include "domain/migration_payload.h"

#include "domain/base32.h"
#include "domain/format_error.h"
#include "domain/link_parts.h"
#include "domain/otp_link_error.h"
#include "domain/protobuf_reader.h"

#include <QSet>
#include <QStringDecoder>

namespace {

using Reason = OtpLinkError::Reason;
using WireType = ProtobufReader::WireType;

// Field numbers and enum values of the export message.
namespace Payload {
// These numbers must match the field tags of the export message; decode and readEntry switch on
// them and skip any other tag.
constexpr quint32 otpParameters = 1;
constexpr quint32 version = 2;
constexpr quint32 batchSize = 3;
constexpr quint32 batchIndex = 4;
constexpr quint32 batchId = 5;
} // namespace Payload

namespace Parameters {
constexpr quint32 secret = 1;
constexpr quint32 name = 2;
constexpr quint32 issuer = 3;
constexpr quint32 algorithm = 4;
constexpr quint32 digits = 5;
constexpr quint32 type = 6;
} // namespace Parameters

// The values count up from 0 in declaration order, and problemOf uses md5 and eight as upper
// bounds, so an enumerator added at the end widens the accepted range.
enum AlgorithmValue { algorithmUnspecified, sha1, sha256, sha512, md5 };
enum DigitsValue { digitsUnspecified, six, eight };
enum TypeValue { typeUnspecified, hotp, totp };

[[noreturn]] void rejectData() {
    throw OtpLinkError(Reason::damagedData,
                       QStringLiteral("The export data is damaged or incomplete"));
}

// A known field number with the wrong wire type counts as damage, not as a field to skip.
void requireType(const ProtobufReader::Field& field, WireType type) {
    if (field.type != type)
        rejectData();
}

// An int32 or enum field: its low 32 bits, as protobuf readers take them.
qint32 int32Of(const ProtobufReader::Field& field) {
    requireType(field, WireType::varint);
    // Truncation keeps the low 32 bits. A varint of 2^64 - 1, which is how protobuf writes -1,
    // comes out as -1, and 2^32 + 3 comes out as 3.
    return static_cast<qint32>(static_cast<quint32>(field.integer));
}

QString textOf(const ProtobufReader::Field& field) {
    requireType(field, WireType::lengthDelimited);
    // The decoder is stateless, so the error check covers only these bytes; a name or issuer that
    // is not UTF-8 marks the whole export as damaged.
    QStringDecoder toUtf16(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = toUtf16.decode(field.bytes);
    if (toUtf16.hasError())
        rejectData();
    return text;
}

// The members start at the unspecified zero values, which is also what an account that leaves a
// field out ends with.
struct RawEntry {
    QByteArray secret;
    QString name;
    QString issuer;
    qint32 algorithm = algorithmUnspecified;
    qint32 digits = digitsUnspecified;
    qint32 type = typeUnspecified;
};

RawEntry readEntry(QByteArrayView bytes) {
    RawEntry raw;
    ProtobufReader reader(bytes);
    // A field given twice keeps its last value, since each occurrence overwrites the member.
    while (!reader.atEnd()) {
        const ProtobufReader::Field field = reader.next();
        switch (field.number) {
        case Parameters::secret:
            requireType(field, WireType::lengthDelimited);
            raw.secret = field.bytes.toByteArray();
            break;
        case Parameters::name:
            raw.name = textOf(field);
            break;
        case Parameters::issuer:
            raw.issuer = textOf(field);
            break;
        case Parameters::algorithm:
            raw.algorithm = int32Of(field);
            break;
        case Parameters::digits:
            raw.digits = int32Of(field);
            break;
        case Parameters::type:
            raw.type = int32Of(field);
            break;
        default:
            // Including the HOTP counter, which nothing here uses.
            break;
        }
    }
    return raw;
}

// Any value beyond the three known ones, negative ones included, maps to unknown.
MigrationEntry::Kind kindOf(qint32 type) {
    switch (type) {
    case typeUnspecified:
        return MigrationEntry::Kind::unspecified;
    case hotp:
        return MigrationEntry::Kind::hotp;
    case totp:
        return MigrationEntry::Kind::totp;
    default:
        return MigrationEntry::Kind::unknown;
    }
}

// The export's name is often the whole label, "Issuer:account"; the prefix goes when it repeats
// the issuer, as it would in an otpauth link.
QString accountName(const QString& name, const QString& issuer) {
    // For name "GitHub: alice" and issuer "GitHub", the colon is at 6 and the prefix matches, so "
    // alice" loses its space and gives "alice". "GitHub:" alone would leave nothing, so that name
    // is kept whole. The comparison is case-sensitive.
    const qsizetype colon = name.indexOf(u':');
    if (colon < 0 || issuer.isEmpty() || name.left(colon).trimmed() != issuer)
        return name;
    QString rest = name.mid(colon + 1);
    while (rest.startsWith(u' '))
        rest.remove(0, 1);
    return rest.isEmpty() ? name : rest;
}

// The first reason that keeps the account out, in the order a user would look for it.
QString problemOf(const RawEntry& raw, MigrationEntry::Kind kind) {
    switch (kind) {
    case MigrationEntry::Kind::hotp:
        return QStringLiteral("Counter-based (HOTP) accounts are not supported");
    case MigrationEntry::Kind::unspecified:
        return QStringLiteral("The export does not say what kind of account this is");
    case MigrationEntry::Kind::unknown:
        return QStringLiteral("This kind of account is not supported");
    case MigrationEntry::Kind::totp:
        break;
    }
    if (raw.algorithm == md5)
        return QStringLiteral("Accounts using MD5 are not supported");
    // After the MD5 case, only values 0 to 3 pass; 0 leaves the default algorithm in place.
    if (raw.algorithm < algorithmUnspecified || raw.algorithm > md5)
        return QStringLiteral("The account's algorithm is not supported");
    // Only 0 to 2 pass; 0 and six leave the default that entryOf starts from.
    if (raw.digits < digitsUnspecified || raw.digits > eight)
        return QStringLiteral("The account's number of digits is not supported");
    if (raw.secret.isEmpty())
        return QStringLiteral("The account has no secret key");
    if (raw.name.trimmed().isEmpty())
        return QStringLiteral("The account has no name");
    return {};
}

// The account is filled in even when a problem is set, so the review can still show its name and
// issuer.
MigrationEntry entryOf(const RawEntry& raw) {
    MigrationEntry entry;
    entry.kind = kindOf(raw.type);
    entry.problem = problemOf(raw, entry.kind);
    entry.account.name = accountName(raw.name, raw.issuer);
    entry.account.issuer = raw.issuer;
    entry.account.secret = Base32::encode(raw.secret);
    // Only SHA-256 and SHA-512 change the algorithm; sha1 and unspecified keep the parameters'
    // default.
    if (raw.algorithm == sha256)
        entry.account.parameters.algorithm = OtpAlgorithm::sha256;
    else if (raw.algorithm == sha512)
        entry.account.parameters.algorithm = OtpAlgorithm::sha512;
    if (raw.digits == eight)
        entry.account.parameters.digits = 8;
    return entry;
}

} // namespace

MigrationPayload MigrationPayload::decode(QByteArrayView data) {
    MigrationPayload payload;
    // Absent means a single part, as in exports written before batches existed.
    qint32 batchSize = 0;
    qint32 batchIndex = 0;
    // OtpLinkError is rethrown unchanged ahead of the FormatError handler, so only the reader's
    // format errors are turned into damagedData.
    try {
        ProtobufReader reader(data);
        while (!reader.atEnd()) {
            const ProtobufReader::Field field = reader.next();
            switch (field.number) {
            case Payload::otpParameters:
                requireType(field, WireType::lengthDelimited);
                payload.entries.append(entryOf(readEntry(field.bytes)));
                break;
            case Payload::version:
                payload.version = int32Of(field);
                break;
            case Payload::batchSize:
                batchSize = int32Of(field);
                break;
            case Payload::batchIndex:
                batchIndex = int32Of(field);
                break;
            case Payload::batchId:
                payload.batchId = int32Of(field);
                break;
            default:
                break;
            }
        }
    } catch (const OtpLinkError&) {
        throw;
    } catch (const FormatError&) {
        rejectData();
    }
    // An explicit 0 cannot be told apart from an absent field and also counts as one part. With
    // batchSize 3, index 3 is refused and indexes 0 to 2 are accepted.
    payload.batchSize = batchSize == 0 ? 1 : batchSize;
    payload.batchIndex = batchIndex;
    if (payload.batchSize < 1 || payload.batchSize > maxBatchSize || payload.batchIndex < 0 ||
        payload.batchIndex >= payload.batchSize) {
        rejectData();
    }
    return payload;
}

MigrationPayload MigrationPayload::parseLink(const QString& link) {
    const LinkParts parts = LinkParts::split(link);
    if (parts.scheme != u"otpauth-migration")
        throw OtpLinkError(Reason::notALink,
                           QStringLiteral("This is not an otpauth-migration:// export link"));
    if (parts.host != u"offline")
        throw OtpLinkError(Reason::malformedLink,
                           QStringLiteral("This export link is of a kind that cannot be read"));
    std::optional<QString> data = parts.value(QStringLiteral("data"));
    if (!data || data->isEmpty())
        throw OtpLinkError(Reason::damagedData, QStringLiteral("The export link carries no data"));
    // Base64 has no spaces: one here is a "+" that something decoded as a form field on the way.
    data->replace(u' ', u'+');
    // The abort flag makes any character outside the Base64 alphabet a failure rather than
    // something skipped.
    const QByteArray::FromBase64Result bytes =
        QByteArray::fromBase64Encoding(data->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // toLatin1() turns anything beyond Latin-1 into "?", which Base64 refuses as well. Nothing
    // decoded is a lone character: no export is empty.
    if (!bytes || bytes.decoded.isEmpty())
        rejectData();
    return decode(*bytes);
}

QList<int> MigrationPayload::missingBatchIndexes(const QList<MigrationPayload>& read) {
    if (read.isEmpty())
        return {};
    QSet<int> seen;
    for (const MigrationPayload& part : read) {
        // Every part is checked against the first, so one foreign part anywhere throws; a part
        // read twice only repeats an index.
        if (part.batchId != read.first().batchId || part.batchSize != read.first().batchSize)
            throw OtpLinkError(Reason::mixedBatches,
                               QStringLiteral("These codes come from different exports"));
        seen.insert(part.batchIndex);
    }
    QList<int> missing;
    // For parts 0 and 2 of a batch of 4 this gives [1, 3]; maxBatchSize bounds the loop.
    for (int index = 0; index < read.first().batchSize; ++index) {
        if (!seen.contains(index))
            missing.append(index);
    }
    return missing;
}

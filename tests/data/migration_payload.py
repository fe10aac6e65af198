#!/usr/bin/env python3
"""Writes export payloads for the migration tests with the protobuf library itself.

Reads one payload as JSON on standard input and prints the serialised message as standard Base64.
The message classes are built at run time from a FileDescriptorProto, so no protoc is needed.
Input members, all optional: version, batch_size, batch_index, batch_id, otp_parameters (a list of
objects with secret as hex, name, issuer, algorithm, digits, type, counter; enum values as
integers, so values the schema does not name can be written too) and unknown_fields (true adds
fields a reader does not know, one of each wire type, to the payload and to every account).
"""

import base64
import json
import sys

from google.protobuf import descriptor_pb2, descriptor_pool, message_factory

Field = descriptor_pb2.FieldDescriptorProto
PACKAGE = "tamsel.test"


def add_field(message, name, number, field_type, type_name=None, repeated=False):
    field = message.field.add(name=name, number=number, type=field_type)
    field.label = Field.LABEL_REPEATED if repeated else Field.LABEL_OPTIONAL
    if type_name:
        field.type_name = "." + PACKAGE + "." + type_name


def add_enum(message, name, values):
    enum = message.enum_type.add(name=name)
    for number, value_name in enumerate(values):
        enum.value.add(name=value_name, number=number)


# Numbers a reader does not know, with a value of every wire type.
UNKNOWN_FIELDS = [
    ("future_varint", 90, Field.TYPE_SINT64),
    ("future_fixed64", 91, Field.TYPE_FIXED64),
    ("future_text", 92, Field.TYPE_STRING),
    ("future_fixed32", 93, Field.TYPE_FIXED32),
    ("future_message", 94, Field.TYPE_MESSAGE),
]


def build_classes():
    file = descriptor_pb2.FileDescriptorProto(
        name="migration_test.proto", package=PACKAGE, syntax="proto3")
    note = file.message_type.add(name="Note")
    add_field(note, "text", 1, Field.TYPE_STRING)

    payload = file.message_type.add(name="MigrationPayload")
    add_enum(payload, "Algorithm", ["ALGORITHM_UNSPECIFIED", "SHA1", "SHA256", "SHA512", "MD5"])
    add_enum(payload, "DigitCount", ["DIGIT_COUNT_UNSPECIFIED", "SIX", "EIGHT"])
    add_enum(payload, "OtpType", ["OTP_TYPE_UNSPECIFIED", "HOTP", "TOTP"])

    account = payload.nested_type.add(name="OtpParameters")
    add_field(account, "secret", 1, Field.TYPE_BYTES)
    add_field(account, "name", 2, Field.TYPE_STRING)
    add_field(account, "issuer", 3, Field.TYPE_STRING)
    add_field(account, "algorithm", 4, Field.TYPE_ENUM, "MigrationPayload.Algorithm")
    add_field(account, "digits", 5, Field.TYPE_ENUM, "MigrationPayload.DigitCount")
    add_field(account, "type", 6, Field.TYPE_ENUM, "MigrationPayload.OtpType")
    add_field(account, "counter", 7, Field.TYPE_INT64)

    add_field(payload, "otp_parameters", 1, Field.TYPE_MESSAGE,
              "MigrationPayload.OtpParameters", repeated=True)
    add_field(payload, "version", 2, Field.TYPE_INT32)
    add_field(payload, "batch_size", 3, Field.TYPE_INT32)
    add_field(payload, "batch_index", 4, Field.TYPE_INT32)
    add_field(payload, "batch_id", 5, Field.TYPE_INT32)

    for message in (payload, account):
        for name, number, field_type in UNKNOWN_FIELDS:
            add_field(message, name, number, field_type,
                      "Note" if field_type == Field.TYPE_MESSAGE else None)

    pool = descriptor_pool.DescriptorPool()
    pool.Add(file)
    descriptor = pool.FindMessageTypeByName(PACKAGE + ".MigrationPayload")
    if hasattr(message_factory, "GetMessageClass"):
        return message_factory.GetMessageClass(descriptor)
    return message_factory.MessageFactory(pool).GetPrototype(descriptor)


def fill_unknown(message):
    message.future_varint = -123456789012
    message.future_fixed64 = 0x8070605040302010
    message.future_text = "später"
    message.future_fixed32 = 0x80808080
    message.future_message.text = "note"


def main():
    described = json.load(sys.stdin)
    payload = build_classes()()
    for key in ("version", "batch_size", "batch_index", "batch_id"):
        if key in described:
            setattr(payload, key, described[key])
    for entry in described.get("otp_parameters", []):
        account = payload.otp_parameters.add()
        for key, value in entry.items():
            setattr(account, key, bytes.fromhex(value) if key == "secret" else value)
        if described.get("unknown_fields"):
            fill_unknown(account)
    if described.get("unknown_fields"):
        fill_unknown(payload)
    print(base64.b64encode(payload.SerializeToString()).decode("ascii"))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (tests/fuzz): a few small sound inputs and edge
cases for each. Backups are encrypted under the fuzz targets' password with a fixed IV, so running
this again gives the same bytes. Needs python3 and the openssl command.
"""

import base64
import hashlib
import json
import pathlib
import subprocess

PASSWORD = "fuzz password"
IV = bytes(range(16))
HERE = pathlib.Path(__file__).resolve().parent


def record(identifier, category="default", **extra):
    fields = {
        "id": identifier,
        "name": "Example (%s@example.com)" % identifier,
        "secret": "JBSWY3DPEHPK3PXP",
        "currentCode": "123456",
        "validUntil": "2024-01-15T10:30:30.000",
        "color": 4280391411,
        "sortOrder": 1,
        "category": category,
        "customIconUrl": None,
        "predefinedIcon": "key",
    }
    fields.update(extra)
    return fields


def compact(value):
    return json.dumps(value, separators=(",", ":"))


def encrypt(plaintext: bytes) -> bytes:
    pad = 16 - len(plaintext) % 16
    padded = plaintext + bytes([pad]) * pad
    key = hashlib.sha256(PASSWORD.encode()).hexdigest()
    return subprocess.run(
        ["openssl", "enc", "-aes-256-ctr", "-K", key, "-iv", IV.hex(), "-nopad"],
        input=padded,
        capture_output=True,
        check=True,
    ).stdout


def envelope(plaintext: str) -> bytes:
    return compact(
        {
            "iv": base64.b64encode(IV).decode(),
            "data": base64.b64encode(encrypt(plaintext.encode())).decode(),
        }
    ).encode()


PAYLOADS = {
    "with-categories": compact(
        {
            "codes": [
                record("seed-1"),
                record("seed-2", "custom_seed-work"),
                record("seed-3", "custom_work"),
            ],
            "categories": [
                {"id": "seed-work", "label": "Seed Work", "icon": "59641", "customIconUrl": None},
                {"id": "work", "label": "Work again", "icon": "59641"},
                {"id": "default", "label": "Mine", "is_default": True, "icon": 59389},
            ],
        }
    ),
    "legacy-list": compact([record("seed-legacy")]),
    "parameters": compact(
        {"codes": [record("seed-sha512", algorithm="SHA512", digits=8, period=60)]}
    ),
    "no-codes": compact({"codes": [], "categories": [{"id": "only", "label": "Only"}]}),
    "bad-category-entries": compact(
        {
            "codes": [record("seed-4", "custom_work")],
            "categories": [
                {"id": "work", "label": 7},
                {"id": "work", "label": None},
                {"id": 12, "label": "Number id"},
                {"id": "nolabel"},
            ],
        }
    ),
    "base-id-taken": compact({"codes": [record("base-1"), record("base-1")]}),
}

RECORDS = {
    "full": compact(record("seed-record", "custom_work")),
    "minimal": compact({"id": "m", "name": "M", "secret": "MZXW6YTB"}),
    "parameters": compact(record("seed-params", algorithm="SHA256", digits=6, period=45)),
    "icon-url": compact(record("seed-icon", customIconUrl="https://example.com/i.png",
                               predefinedIcon=None)),
    "out-of-range": compact(record("seed-range", color=4294967296,
                                   sortOrder=-9223372036854775808, digits=11)),
}

PREFERENCES = {
    "typed": json.dumps(
        {
            "accent_color": {"int": 4280391411},
            "card_padding_preference": {"double": 1.5},
            "default_category_label": {"text": "Mine"},
            "is_first_launch": {"bool": False},
            "window_width": {"double": "nan"},
            "window_height": {"double": "-inf"},
        },
        indent=2,
    ),
    "foreign-entries": json.dumps(
        {
            "theme_mode": {"text": "dark"},
            "unknown_list": [1, 2, 3],
            "wrong_type": {"int": "forty"},
            "two_tags": {"int": 1, "bool": True},
        },
        indent=2,
    ),
    "plain-account-list": json.dumps(
        {
            "auth_codes": {"text": compact([record("seed-plain")])},
            "custom_categories": {"text": compact([{"id": "work", "label": "Work"}])},
        },
        indent=2,
    ),
    "empty-object": "{}",
    "not-an-object": "[]",
    "truncated": '{"theme_mode": {"text": "da',
}

BASE32 = {
    "plain": "JBSWY3DPEHPK3PXP",
    "spaced-lower": "jbsw y3dp ehpk 3pxp",
    "padded": "MZXW6===",
    "one-leftover": "MZXW6YTBO",
    "invalid-digit": "ABC1",
    "empty": "",
}


def write(target, name, content):
    folder = HERE / target
    folder.mkdir(exist_ok=True)
    (folder / name).write_bytes(content if isinstance(content, bytes) else content.encode())


for name, payload in PAYLOADS.items():
    write("backup_payload_fuzz", name + ".json", payload)
    write("backup_file_fuzz", name + ".tmsl", envelope(payload))
write("backup_file_fuzz", "not-json.tmsl", b"not a backup")
write("backup_file_fuzz", "no-envelope.tmsl", b'{"codes":[]}')
write("backup_file_fuzz", "truncated.tmsl", envelope(PAYLOADS["legacy-list"])[:40])
for name, content in RECORDS.items():
    write("account_record_fuzz", name + ".json", content)
for name, content in PREFERENCES.items():
    write("preference_file_fuzz", name + ".json", content)
for name, content in BASE32.items():
    write("base32_fuzz", name + ".txt", content)

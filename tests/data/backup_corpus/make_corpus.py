#!/usr/bin/env python3
"""Writes the corpus of damaged backup files that the import must refuse without changing
anything. Every file is derived from one sound backup, encrypted under PASSWORD with a fixed IV,
so running this again gives the same bytes. Needs python3 and the openssl command.

Files whose name starts with "categories-" carry categories that the import may merge before it
fails; every other file must leave the store exactly as it was.
"""

import base64
import hashlib
import json
import pathlib
import subprocess

PASSWORD = "corpus password"
IV = bytes(range(16))
HERE = pathlib.Path(__file__).resolve().parent
DEPTH = 50_000
# Copying or writing out values this deep recursively overflows the stack even in a release build.
CATEGORY_DEPTH = 200_000


def record(identifier, name, category):
    return {
        "id": identifier,
        "name": name,
        "secret": "JBSWY3DPEHPK3PXP",
        "currentCode": "123456",
        "validUntil": "2024-01-15T10:30:30.000",
        "color": 4280391411,
        "sortOrder": 1,
        "category": category,
        "customIconUrl": None,
        "predefinedIcon": "key",
    }


SOUND_PAYLOAD = json.dumps(
    {
        "codes": [
            record("corpus-1", "Example (one@example.com)", "default"),
            record("corpus-2", "Work Mail (two@example.com)", "custom_corpus-work"),
        ],
        "categories": [{"id": "corpus-work", "label": "Corpus Work", "icon": "59641"}],
    },
    separators=(",", ":"),
)


def encrypt(plaintext: bytes, iv: bytes = IV) -> bytes:
    pad = 16 - len(plaintext) % 16
    padded = plaintext + bytes([pad]) * pad
    key = hashlib.sha256(PASSWORD.encode()).hexdigest()
    ciphertext = subprocess.run(
        ["openssl", "enc", "-aes-256-ctr", "-K", key, "-iv", iv.hex(), "-nopad"],
        input=padded,
        capture_output=True,
        check=True,
    ).stdout
    return ciphertext


def envelope(ciphertext: bytes, iv: bytes = IV) -> bytes:
    return (
        '{"iv":"%s","data":"%s"}'
        % (base64.b64encode(iv).decode(), base64.b64encode(ciphertext).decode())
    ).encode()


def sealed(plaintext: str) -> bytes:
    return envelope(encrypt(plaintext.encode()))


def flip_ciphertext_bit(position: int, mask: int = 0x01) -> bytes:
    ciphertext = bytearray(encrypt(SOUND_PAYLOAD.encode()))
    ciphertext[position] ^= mask
    return envelope(bytes(ciphertext))


def replace_at(data: bytes, position: int, replacement: bytes) -> bytes:
    return data[:position] + replacement + data[position + 1 :]


def nested(depth: int) -> str:
    return "[" * depth + "]" * depth


def main() -> None:
    sound = sealed(SOUND_PAYLOAD)
    data_start = sound.index(b'"data":"') + len(b'"data":"')
    files = {}

    # Cut short at the start, inside the IV, inside the ciphertext and just before the end.
    for offset in (0, 1, 8, 24, 40, len(sound) // 2, len(sound) - 2, len(sound) - 1):
        files[f"truncated-at-{offset}.tmsl"] = sound[:offset]

    # Counter mode has no integrity check: only flips that break the padding or the JSON text
    # are sure to be noticed, so those are the ones kept here.
    files["flipped-iv-character.tmsl"] = replace_at(sound, 9, b"Z" if sound[9:10] != b"Z" else b"Y")
    files["flipped-first-plaintext-byte.tmsl"] = flip_ciphertext_bit(0)
    files["flipped-padding-byte.tmsl"] = flip_ciphertext_bit(-1)
    files["flipped-colon.tmsl"] = flip_ciphertext_bit(SOUND_PAYLOAD.index(":"), 0x40)
    files["flipped-opening-brace.tmsl"] = b"[" + sound[1:]
    files["ciphertext-not-base64.tmsl"] = replace_at(sound, data_start + 5, b"*")
    files["ciphertext-one-byte-short.tmsl"] = envelope(encrypt(SOUND_PAYLOAD.encode())[:-1])

    # Not UTF-8: a stray byte, a cut-off sequence, an overlong form, an encoded surrogate, and the
    # same backup saved as UTF-16.
    files["utf8-stray-ff.tmsl"] = b"\xff" + sound
    files["utf8-cut-sequence.tmsl"] = sound + b"\xc3"
    files["utf8-overlong-slash.tmsl"] = sound[:data_start] + b"\xc0\xaf" + sound[data_start:]
    files["utf8-surrogate.tmsl"] = sound[:data_start] + b"\xed\xa0\x80" + sound[data_start:]
    files["utf16-encoded.tmsl"] = sound.decode().encode("utf-16")

    # Deep nesting, outside and inside the encryption.
    files["nesting-envelope.tmsl"] = nested(DEPTH).encode()
    files["nesting-envelope-unclosed.tmsl"] = ("[" * DEPTH).encode()
    files["nesting-legacy-list.tmsl"] = sealed(nested(DEPTH))
    files["nesting-in-codes.tmsl"] = sealed('{"codes":[%s]}' % nested(DEPTH))
    files["nesting-in-record.tmsl"] = sealed(
        '{"codes":[{"id":"deep","name":%s,"secret":"JBSWY3DPEHPK3PXP"}]}' % nested(DEPTH)
    )
    files["categories-nesting-in-id.tmsl"] = sealed(
        '{"codes":[],"categories":[{"id":%s,"label":"Deep"}]}' % nested(CATEGORY_DEPTH)
    )
    files["categories-nesting-in-label.tmsl"] = sealed(
        '{"codes":[],"categories":[{"id":"deep","label":%s}]}' % nested(CATEGORY_DEPTH)
    )

    for name in sorted(HERE.glob("*.tmsl")):
        name.unlink()
    for name, content in files.items():
        (HERE / name).write_bytes(content)


if __name__ == "__main__":
    main()

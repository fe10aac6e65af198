#!/usr/bin/env python3
"""Writes other apps' export files for the import tests, from each format's description.

Usage: foreign_exports.py OUTDIR PASSWORD

Every file holds the same five accounts where the format can carry them: a default account, one
with non-default algorithm, digits and period, one with Unicode names, a counter-based (HOTP) one
(Steam where the format has no HOTP) and one without a secret. Encrypted variants are made with
Python's hashlib and the cryptography package, never with the program under test; each has a
"tampered" twin with one ciphertext byte flipped. Nothing is printed: the files hold test secrets.
"""

import base64
import csv
import hashlib
import io
import json
import os
import sys
import uuid
from urllib.parse import quote

from cryptography.hazmat.primitives.ciphers.aead import AESGCM

ACCOUNTS = [
    dict(name="alice@example.com", issuer="Example", key="48656c6c6f21deadbeef",
         algorithm="SHA1", digits=6, period=30, type="totp", group="Work"),
    dict(name="bob", issuer="Bank", key="3132333435363738393031323334353637383930",
         algorithm="SHA256", digits=8, period=60, type="totp", group="Money"),
    dict(name="Jürgen Müller", issuer="Café ☕ 日本", key="0102030405060708090a0b0c0d0e0f10",
         algorithm="SHA512", digits=7, period=30, type="totp", group="Privé"),
    dict(name="counter", issuer="Legacy", key="a0a1a2a3a4a5a6a7a8a9",
         algorithm="SHA1", digits=6, period=30, type="hotp", group="Work"),
    dict(name="empty", issuer="Nowhere", key=None,
         algorithm="SHA1", digits=6, period=30, type="totp", group=""),
]

# Cheap settings: the tests derive keys many times.
SCRYPT_N, SCRYPT_R, SCRYPT_P = 1024, 8, 1
ANDOTP_ITERATIONS = 1000


def b32(account):
    return base64.b32encode(bytes.fromhex(account["key"])).decode().rstrip("=")


def link(account, kind=None):
    kind = kind or account["type"]
    label = quote(account["issuer"], safe="") + ":" + quote(account["name"], safe="")
    query = []
    if account["key"]:
        query.append("secret=" + b32(account))
    query.append("issuer=" + quote(account["issuer"], safe=""))
    if account["algorithm"] != "SHA1":
        query.append("algorithm=" + account["algorithm"])
    if account["digits"] != 6:
        query.append("digits=%d" % account["digits"])
    if account["period"] != 30:
        query.append("period=%d" % account["period"])
    if kind == "hotp":
        query.append("counter=3")
    return "otpauth://%s/%s?%s" % (kind, label, "&".join(query))


def flip(data, index):
    changed = bytearray(data)
    changed[index] ^= 0x01
    return bytes(changed)


def write(outdir, name, data):
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(os.path.join(outdir, name), mode, **({} if mode == "wb" else {"encoding": "utf-8"})) as f:
        f.write(data)


def links_file():
    return "\n".join(link(a) for a in ACCOUNTS) + "\n"


def aegis(password):
    groups = {}
    for a in ACCOUNTS:
        if a["group"]:
            groups.setdefault(a["group"], str(uuid.uuid4()))
    entries = []
    for a in ACCOUNTS:
        info = {"secret": b32(a) if a["key"] else "", "algo": a["algorithm"],
                "digits": a["digits"], "period": a["period"]}
        if a["type"] == "hotp":
            del info["period"]
            info["counter"] = 3
        entry = {"type": a["type"], "uuid": str(uuid.uuid4()), "name": a["name"],
                 "issuer": a["issuer"], "note": "", "favorite": False, "icon": None,
                 "info": info, "groups": [groups[a["group"]]] if a["group"] else []}
        if not a["key"]:
            del info["secret"]
        entries.append(entry)
    db = {"version": 3, "entries": entries,
          "groups": [{"uuid": u, "name": n} for n, u in groups.items()], "icons_optimized": True}
    plain = {"version": 1, "header": {"slots": None, "params": None}, "db": db}

    master = os.urandom(32)
    salt = os.urandom(32)
    slot_key = hashlib.scrypt(password.encode(), salt=salt, n=SCRYPT_N, r=SCRYPT_R, p=SCRYPT_P,
                              dklen=32)
    slot_nonce = os.urandom(12)
    sealed_master = AESGCM(slot_key).encrypt(slot_nonce, master, None)
    db_nonce = os.urandom(12)
    sealed_db = AESGCM(master).encrypt(db_nonce, json.dumps(db).encode(), None)

    def vault(ciphertext):
        return {"version": 1, "header": {"slots": [
            # A biometric slot comes first, as on a phone that has one; a password cannot open it.
            {"type": 2, "uuid": str(uuid.uuid4()), "key": os.urandom(32).hex(),
             "key_params": {"nonce": os.urandom(12).hex(), "tag": os.urandom(16).hex()}},
            {"type": 1, "uuid": str(uuid.uuid4()), "key": sealed_master[:-16].hex(),
             "key_params": {"nonce": slot_nonce.hex(), "tag": sealed_master[-16:].hex()},
             "n": SCRYPT_N, "r": SCRYPT_R, "p": SCRYPT_P, "salt": salt.hex(),
             "repaired": True, "is_backup": False}],
            "params": {"nonce": db_nonce.hex(), "tag": sealed_db[-16:].hex()}},
            "db": base64.b64encode(ciphertext).decode()}

    return (json.dumps(plain, ensure_ascii=False, indent=4),
            json.dumps(vault(sealed_db[:-16])),
            json.dumps(vault(flip(sealed_db[:-16], 5))))


def two_fas(password):
    groups = {}
    for a in ACCOUNTS:
        if a["group"]:
            groups.setdefault(a["group"], str(uuid.uuid4()))
    services = []
    for position, a in enumerate(ACCOUNTS):
        otp = {"label": a["issuer"] + ":" + a["name"], "account": a["name"], "issuer": a["issuer"],
               "digits": a["digits"], "period": a["period"], "algorithm": a["algorithm"],
               "tokenType": a["type"].upper(), "source": "Link"}
        if a["type"] == "hotp":
            otp["counter"] = 3
        service = {"name": a["issuer"], "updatedAt": 1700000000000, "otp": otp,
                   "order": {"position": position},
                   "icon": {"selected": "Label", "label": {"text": "AB", "backgroundColor": "Red"}}}
        if a["key"]:
            service["secret"] = b32(a)
        if a["group"]:
            service["groupId"] = groups[a["group"]]
        services.append(service)
    group_list = [{"id": u, "name": n, "isExpanded": True, "updatedAt": 1700000000000}
                  for n, u in groups.items()]
    plain = {"services": services, "groups": group_list, "updatedAt": 1700000000000,
             "schemaVersion": 4, "appVersionCode": 5000000, "appVersionName": "5.0.0",
             "appOrigin": "android"}

    salt = os.urandom(256)
    iv = os.urandom(12)
    key = hashlib.pbkdf2_hmac("sha256", password.encode(), salt, 10000, 32)
    sealed = AESGCM(key).encrypt(iv, json.dumps(services).encode(), None)

    def encrypted(ciphertext):
        document = dict(plain)
        document["services"] = []
        document["servicesEncrypted"] = ":".join(
            base64.b64encode(part).decode() for part in (ciphertext, salt, iv))
        document["reference"] = "not read"
        return json.dumps(document)

    return (json.dumps(plain, ensure_ascii=False), encrypted(sealed), encrypted(flip(sealed, 3)))


def and_otp(password):
    accounts = []
    for a in ACCOUNTS:
        account = {"issuer": a["issuer"], "label": a["name"], "digits": a["digits"],
                   "type": a["type"].upper(), "algorithm": a["algorithm"],
                   "thumbnail": "Default", "last_used": 0, "used_frequency": 0,
                   "tags": [a["group"]] if a["group"] else []}
        account["secret"] = b32(a) if a["key"] else ""
        if a["type"] == "hotp":
            account["counter"] = 3
        else:
            account["period"] = a["period"]
        accounts.append(account)
    plain = json.dumps(accounts, ensure_ascii=False)

    salt = os.urandom(12)
    iv = os.urandom(12)
    key = hashlib.pbkdf2_hmac("sha1", password.encode(), salt, ANDOTP_ITERATIONS, 32)
    sealed = AESGCM(key).encrypt(iv, plain.encode(), None)
    header = ANDOTP_ITERATIONS.to_bytes(4, "big") + salt + iv
    return plain, header + sealed, header + flip(sealed, 0)


def bitwarden_items():
    """(folder, item name, username, totp field) per login, plus one without a TOTP."""
    rows = []
    for index, a in enumerate(ACCOUNTS):
        # The first account as a bare secret, the way people paste it; the rest as links.
        totp = b32(a) if index == 0 else link(a)
        rows.append((a["group"], a["issuer"], a["name"], totp))
    rows.append(("Work", "Mail password only", "carol", ""))
    return rows


def bitwarden_json():
    folders = {}
    for folder, *_ in bitwarden_items():
        if folder:
            folders.setdefault(folder, str(uuid.uuid4()))
    items = []
    for folder, name, username, totp in bitwarden_items():
        items.append({"id": str(uuid.uuid4()), "organizationId": None,
                      "folderId": folders.get(folder), "type": 1, "reprompt": 0, "name": name,
                      "notes": None, "favorite": False,
                      "login": {"uris": [{"match": None, "uri": "https://example.com"}],
                                "username": username, "password": "not a secret here",
                                "totp": totp or None},
                      "collectionIds": None})
    # A secure note: no login, not an account.
    items.append({"id": str(uuid.uuid4()), "folderId": None, "type": 2, "name": "Note",
                  "secureNote": {"type": 0}})
    return json.dumps({"encrypted": False,
                       "folders": [{"id": u, "name": n} for n, u in folders.items()],
                       "items": items}, ensure_ascii=False, indent=2)


def bitwarden_csv():
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\r\n")
    writer.writerow(["folder", "favorite", "type", "name", "notes", "fields", "reprompt",
                     "login_uri", "login_username", "login_password", "login_totp"])
    for folder, name, username, totp in bitwarden_items():
        writer.writerow([folder, "", "login", name, "a note,\nwith a \"quote\"", "", "0",
                         "https://example.com", username, "pw", totp])
    return out.getvalue()


def free_otp_plus():
    tokens = []
    for a in ACCOUNTS:
        token = {"algo": a["algorithm"], "counter": 3 if a["type"] == "hotp" else 0,
                 "digits": a["digits"], "issuerExt": a["issuer"], "label": a["name"],
                 "period": a["period"], "type": a["type"].upper()}
        if a["key"]:
            token["secret"] = [b - 256 if b > 127 else b for b in bytes.fromhex(a["key"])]
        tokens.append(token)
    return json.dumps({"tokenOrder": [a["issuer"] + ":" + a["name"] for a in ACCOUNTS],
                       "tokens": tokens}, ensure_ascii=False)


def proton():
    entries = []
    for a in ACCOUNTS:
        if a["type"] == "hotp":
            # Proton keeps Steam accounts, not counter-based ones.
            content = {"uri": "steam://" + b32(a), "entry_type": "Steam", "name": a["name"]}
        else:
            content = {"uri": link(a), "entry_type": "Totp", "name": a["name"]}
        entries.append({"id": str(uuid.uuid4()), "content": content, "note": None})
    return json.dumps({"version": 1, "entries": entries}, ensure_ascii=False)


def main():
    outdir, password = sys.argv[1], sys.argv[2]
    write(outdir, "links.txt", links_file())
    for name, variants in (("aegis", aegis(password)), ("2fas", two_fas(password)),
                           ("andotp", and_otp(password))):
        for variant, data in zip(("plain", "encrypted", "tampered"), variants):
            write(outdir, "%s-%s" % (name, variant), data)
    write(outdir, "bitwarden.json", bitwarden_json())
    write(outdir, "bitwarden.csv", bitwarden_csv())
    write(outdir, "freeotpplus.json", free_otp_plus())
    write(outdir, "proton.json", proton())


if __name__ == "__main__":
    main()

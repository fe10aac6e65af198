#!/usr/bin/env python3
"""Writes a preference file with a dozen demonstration accounts, for screenshots.

Usage: demo_preferences.py FILE THEME_MODE ACCENT CARD_PADDING [ACCOUNT_COUNT [FAVICON_BASE]]
ACCOUNT_COUNT repeats the dozen with numbered names. The secrets are well-known test values, not
anybody's accounts.
"""
import json
import sys

ACCOUNTS = [
    ("GitHub (octo@example.com)", 0xFF607D8B, None, None),
    ("Google (alice@example.com)", 0xFF4285F4, None, None),
    ("Example Bank", 0xFF2E7D32, "work", None),
    ("Mastodon", 0xFF6364FF, None, None),
    ("Dropbox (alice)", 0xFF0061FF, "work", None),
    ("Company VPN", 0xFF795548, "work", "shield"),
    ("Home router", 0xFF607D8B, None, "web"),
    ("Steam", 0xFF3F51B5, "games", None),
    ("Proton Mail", 0xFF6D4AFF, None, None),
    ("Bitwarden (alice)", 0xFF175DDC, None, None),
    ("GitLab", 0xFFFC6D26, "work", None),
    ("AWS root", 0xFFFF9900, "work", "cloud"),
]

CATEGORIES = [
    {"id": "1", "label": "Work", "icon": "59641", "customIconUrl": None},
    {"id": "2", "label": "Games", "icon": "60072", "customIconUrl": None},
]
CATEGORY_IDS = {"work": "custom_1", "games": "custom_2"}


def accounts(count):
    records = []
    for number in range(count):
        name, color, category, icon = ACCOUNTS[number % len(ACCOUNTS)]
        if number >= len(ACCOUNTS):
            name = f"{name} {number // len(ACCOUNTS) + 1}"
        record = {
            "id": str(1700000000000 + number),
            "name": name,
            "secret": "JBSWY3DPEHPK3PXP" if number % 2 == 0 else "GEZDGNBVGY3TQOJQ",
            "currentCode": "------",
            "validUntil": "2024-01-01T00:00:30.000",
            "color": color,
            "sortOrder": number,
            "category": CATEGORY_IDS.get(category, "default"),
        }
        if icon:
            record["predefinedIcon"] = icon
        records.append(record)
    return records


def main():
    path, mode, accent, padding = sys.argv[1:5]
    count = int(sys.argv[5]) if len(sys.argv) > 5 else len(ACCOUNTS)
    preferences = {
        "accent_color": {"int": int(accent)},
        "auth_codes": {"text": json.dumps(accounts(count))},
        "card_padding_preference": {"text": padding},
        "custom_categories": {"text": json.dumps(CATEGORIES)},
        "is_first_launch": {"bool": False},
        "theme_mode": {"int": int(mode)},
    }
    if len(sys.argv) > 6:
        preferences["favicon_service_url"] = {"text": sys.argv[6]}
    with open(path, "w", encoding="utf-8") as out:
        json.dump(preferences, out, indent=2)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes every character the game's fonts must keep, once each, to OUT (UTF-8): those of the
string literals of the C++ sources, of the strings of the JSON assets, of every msgid and
msgstr of the catalogues (.po), and of the extra list (digits, signs, a few words). The fonts
are cut down to them at build time. OUT is rewritten only when its characters change, so the
fonts are cut again only then.
Usage: font-characters.py OUT FILE..."""
import json
import re
import sys
from pathlib import Path

# Comments are matched first, so that a quote in one starts no string; character literals,
# so that '"' starts none either.
CPP_TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|\'(?:[^\'\\\n]|\\.)*\'|"((?:[^"\\\n]|\\.)*)"', re.S)
PO_STRING = re.compile(r'^\s*(?:msgid|msgid_plural|msgstr(?:\[\d+\])?)?\s*"((?:[^"\\]|\\.)*)"\s*$', re.M)


def unescaped(literal):
    """The text of a C or .po string literal; escapes of control characters are dropped."""
    data = bytearray()
    i = 0
    raw = literal.encode()
    while i < len(raw):
        if raw[i] == 0x5C and i + 1 < len(raw):  # backslash
            nxt = chr(raw[i + 1])
            if nxt == 'x':
                digits = re.match(rb'[0-9A-Fa-f]{1,2}', raw[i + 2:])
                if digits:
                    data.append(int(digits.group(), 16))
                    i += 2 + len(digits.group())
                    continue
            if nxt in '"\\\'?':
                data.append(raw[i + 1])
            i += 2
            continue
        data.append(raw[i])
        i += 1
    return data.decode('utf-8', errors='ignore')


def json_strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from json_strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from json_strings(item)


def texts(path):
    text = path.read_text(encoding='utf-8')
    if path.suffix in ('.cpp', '.h'):
        return [unescaped(m.group(1)) for m in CPP_TOKEN.finditer(text) if m.group(1)]
    if path.suffix in ('.po', '.pot'):
        return [unescaped(m.group(1)) for m in PO_STRING.finditer(text)]
    if path.suffix == '.json':
        return list(json_strings(json.loads(text)))
    return [text]


def main():
    out = Path(sys.argv[1])
    characters = set()
    for name in sys.argv[2:]:
        for text in texts(Path(name)):
            characters.update(c for c in text if c.isprintable() or c == ' ')
    result = ''.join(sorted(characters))
    if not out.exists() or out.read_text(encoding='utf-8') != result:
        out.write_text(result, encoding='utf-8')


if __name__ == '__main__':
    main()

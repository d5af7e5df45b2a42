#!/usr/bin/env python3
"""Writes every character the game can show: the texts of the content tables,
the string literals of the game's own code, and printable ASCII (typed names,
numbers). The page's fonts are cut down to these."""
import json
import pathlib
import re
import sys

LITERAL = re.compile(r'u8?"((?:[^"\\\n]|\\.)*)"|"((?:[^"\\\n]|\\.)*)"')


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings(item)


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: font-chars.py JSON_DIR SRC_DIR OUT_FILE")
    json_dir, src_dir, out = map(pathlib.Path, sys.argv[1:])
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for table in sorted(json_dir.glob("*.json")):
        for text in strings(json.loads(table.read_text(encoding="utf-8"))):
            chars.update(text)
    for source in sorted(src_dir.rglob("*")):
        if source.suffix in (".cpp", ".h"):
            for match in LITERAL.finditer(source.read_text(encoding="utf-8", errors="replace")):
                chars.update(match.group(1) or match.group(2) or "")
    chars = sorted(c for c in chars if c.isprintable())
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text("".join(chars), encoding="utf-8")
    print(f"font-chars: {len(chars)} characters", file=sys.stderr)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Prints, as a gettext template, the texts a player sees that are authored in assets/: the
names of the colour themes and of the game modes (the selector's title)."""
import json
import sys
from pathlib import Path

root = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
sources = [("assets/ThemesCollection.json", "themes"), ("assets/GamePresets.json", "presets")]
print('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n')
seen = set()
for path, member in sources:
    for entry in json.loads((root / path).read_text(encoding="utf-8"))[member]:
        name = entry["name"]
        if name in seen:
            continue
        seen.add(name)
        print(f"#. The name of a {'colour theme' if member == 'themes' else 'game mode'}\n"
              f"#: {path}\nmsgid {json.dumps(name, ensure_ascii=False)}\nmsgstr \"\"\n")

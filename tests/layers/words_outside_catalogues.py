#!/usr/bin/env python3
"""Lists the string literals with Cyrillic letters in the C++ sources of the
folders given (comments and character literals aside): the window's words are
English source words looked up in the catalogues, so none may be there.
Exit status 1 when there is one, with each named by file and line.

usage: words_outside_catalogues.py ROOT FOLDER...
"""
import os
import re
import sys

CYRILLIC = re.compile("[\u0400-\u04FF]")


def literals(text):
    """The string literals of a C++ text with their line numbers; raw strings
    and escapes are understood, comments skipped."""
    i, line, n = 0, 1, len(text)
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
        elif text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_") or text[i - 2:i] in ("u8",) or text[i - 1] in "uUL"):
            open_paren = text.find("(", i + 2)
            delimiter = text[i + 2:open_paren]
            close = ")" + delimiter + '"'
            end = text.find(close, open_paren)
            end = n if end < 0 else end + len(close)
            yield line, text[open_paren + 1:end - len(close)]
            line += text.count("\n", i, end)
            i = end
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            if c == '"':
                yield line, text[i + 1:j]
            i = j + 1
        else:
            i += 1


def main():
    root, folders = sys.argv[1], sys.argv[2:]
    found = []
    for folder in folders:
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding="utf-8") as source:
                    text = source.read()
                for line, literal in literals(text):
                    if CYRILLIC.search(literal):
                        found.append(f"{os.path.relpath(path, root)}:{line}: \"{literal}\"")
    for entry in found:
        print(entry)
    if found:
        print(f"{len(found)} string literals with Cyrillic letters: give them English source "
              "words and put the Russian into translations/korvix_ru.ts", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

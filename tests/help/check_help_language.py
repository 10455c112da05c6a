#!/usr/bin/env python3
"""Checks one language's built help as a PDF reader sees it, against the help's own source:
the document title, the title page and every numbered heading in order, every legend item of
the window's picture (with the window's words from the language file) and the picture's note,
the window's screenshot at its own size, and every font embedded (for Chinese: a font that
holds the Chinese glyphs). Text is compared without white space and hyphens: a reader breaks
the lines of Chinese text anywhere, and drops the hyphen of a word broken at a line's end.

  check_help_language.py --pdf Help_De.pdf --source Help_De.txt --language-file skin_De.ini
                         --maker make_help.py
"""

import argparse
import importlib.util
import re
import subprocess
import sys


def run(*command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0 or result.stderr.strip():
        raise SystemExit(f"{command[0]} failed ({result.returncode}): {result.stderr}")
    return result.stdout


def squeezed(text):
    # Hyphens go too: a reader joins "Geräte-" at a line's end with the next line's word.
    return re.sub(r"[\s\-\u00ad]+", "", text)


def plain(maker, text, words, where):
    """The words a reader sees for a line of the markup."""
    text = maker.expand(text, words, where)
    return re.sub(r"\*\*|\*|`", "", text)


def main():
    parser = argparse.ArgumentParser()
    for option in ("pdf", "source", "language-file", "maker"):
        parser.add_argument("--" + option, required=True)
    args = parser.parse_args()
    spec = importlib.util.spec_from_file_location("make_help", args.maker)
    maker = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(maker)

    blocks = maker.parse_help(args.source)
    words = maker.read_language_file(args.language_file)
    lang = next(value for kind, _, value, _ in blocks if kind == "lang")
    failures = []

    info = run("pdfinfo", args.pdf)
    title = next(value for kind, ident, value, _ in blocks if kind == "meta" and ident == "title")
    if not re.search(r"^Title:\s+" + re.escape(title) + r"$", info, re.M):
        failures.append(f"document title is not '{title}':\n{info}")

    text = squeezed(run("pdftotext", "-enc", "UTF-8", args.pdf, "-"))
    # The title page and the headings, in order.
    expected = []
    section = sub = 0
    for kind, ident, value, _ in blocks:
        where = f"@{kind} {ident}"
        if kind in ("title", "subtitle"):
            expected.append(plain(maker, value, words, where))
        elif kind == "section":
            section, sub = section + 1, 0
            expected.append(f"{section}.{plain(maker, value, words, where)}")
        elif kind == "sub":
            sub += 1
            expected.append(f"{section}.{sub}.{plain(maker, value, words, where)}")
    at = 0
    for heading in expected:
        found = text.find(squeezed(heading), at)
        if found < 0:
            failures.append(f"heading '{heading}' not found after offset {at}")
        else:
            at = found + len(squeezed(heading))
    # Every legend item and the picture's note, in the window's words.
    for kind, ident, value, _ in blocks:
        if kind in ("legend", "picturetext"):
            shown = plain(maker, value, words, f"@{kind} {ident}")
            if squeezed(shown) not in text:
                failures.append(f"@{kind} {ident} '{shown}' not found")
    if "{" in text and re.search(r"\{[A-Z_]+/", text):
        failures.append("a window word was left as a reference")

    images = run("pdfimages", "-list", args.pdf)
    if not re.search(r"\n\s+\d+\s+\d+\s+image\s+900\s+560\s", images):
        failures.append(f"no picture of the window (900 x 560):\n{images}")

    fonts = run("pdffonts", args.pdf).splitlines()[2:]
    if not fonts:
        failures.append("no fonts")
    for line in fonts:
        # name type [type] encoding emb sub uni object generation
        fields = line.split()
        if fields[-5] != "yes":
            failures.append(f"font not embedded: {line}")
    if lang.startswith("zh"):
        if not any("WenQuanYi" in line and line.split()[-5] == "yes" for line in fonts):
            failures.append("no embedded font with the Chinese glyphs:\n" + "\n".join(fonts))
        if not re.search(r"[\u4e00-\u9fff]", text):
            failures.append("no Chinese text")

    if failures:
        print(f"{args.pdf}:\n  " + "\n  ".join(failures), file=sys.stderr)
        return 1
    print(f"{args.pdf}: {len(expected)} headings, legend and fonts as the source says")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Typesets the user's help of one language into a PDF.

The help's text is a small markup file per language (Help_En.txt, Help_Cs.txt, ...). Every
language has the structure of the English file: the same blocks, ids and paragraphs in the
same order, which this script checks before it typesets anything, so that the four helps
cannot drift apart. The window's own words come from the language's language file through
references {SECTION/KEY}, so the help and the window never disagree; the numbered picture of
the window is the language's own screenshot under the shared numbers (window-parts.svg).

Markup, one block per @line:
  @lang: tag              the text's language (html lang: en, de, zh-Hans, zh-Hant)
  @meta title|subject: t  the PDF's title and subject
  @title/@subtitle/@author: t   the title page
  @section id: heading    a numbered section; @sub id: heading a numbered subsection
  @item id: label         a labelled paragraph (the text follows); @wide id: label the same
                          with a wider label
  @bullet, @step          a bulleted or numbered paragraph (the text follows)
  @para                   back to plain paragraphs after items or lists
  @code                   one line set in a fixed-width font
  @picture: caption       the numbered picture of the window
  @picturetext id: t      a note drawn in the picture
  @legend N: text         the picture's legend, item N
Text lines between blocks are paragraphs, one line each, separated by blank lines. Inline:
**bold**, *italic*, `code`, {SECTION/KEY}. Lines starting with # are comments.

  make_help.py --source Help_De.txt --reference Help_En.txt --language-file skin_De.ini
               --picture window-parts.svg --screenshot window-de.png --sync window-sync.png
               --work DIR --output Help_De.pdf
"""

import argparse
import html
import os
import re
import shutil
import subprocess
import sys

BLOCKS_WITH_ID = {"meta", "section", "sub", "item", "wide", "picturetext", "legend"}
REFERENCE = re.compile(r"\{([A-Z_]+)/([0-9A-Za-z]+)\}")


class HelpError(Exception):
    pass


def parse_help(path):
    """The file's blocks: (kind, id, value, [paragraph lines]) in order."""
    blocks = []
    current = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n").rstrip()
            if line.startswith("#"):
                continue
            if line.startswith("@"):
                match = re.match(r"@([a-z]+)(?: ([^:]+))?(?:: ?(.*))?$", line)
                if not match:
                    raise HelpError(f"{path}:{number}: cannot read '{line}'")
                kind, ident, value = match.group(1), match.group(2) or "", match.group(3) or ""
                if kind in BLOCKS_WITH_ID and not ident:
                    raise HelpError(f"{path}:{number}: @{kind} needs an id")
                current = [kind, ident.strip(), value.strip(), []]
                blocks.append(current)
                continue
            if not line:
                continue
            if current is None:
                raise HelpError(f"{path}:{number}: text before the first block")
            current[3].append(line.strip())
    return blocks


def structure(blocks):
    """What every language must share: the blocks, their ids and their paragraph counts."""
    return [(kind, ident, len(lines)) for kind, ident, _, lines in blocks]


def check_structure(blocks, reference, name, reference_name):
    mine, theirs = structure(blocks), structure(reference)
    for index, (a, b) in enumerate(zip(mine, theirs)):
        if a != b:
            raise HelpError(
                f"{name}: block {index + 1} is @{a[0]} {a[1]} with {a[2]} paragraph(s) where "
                f"{reference_name} has @{b[0]} {b[1]} with {b[2]} paragraph(s)")
    if len(mine) != len(theirs):
        raise HelpError(f"{name}: {len(mine)} blocks where {reference_name} has {len(theirs)}")


def read_language_file(path):
    """Section -> key -> the word the window shows (a layout value's text field)."""
    sections = {}
    section = None
    with open(path, encoding="utf-8-sig") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith(";"):
                continue
            if line.startswith("[") and line.endswith("]"):
                section = sections.setdefault(line[1:-1], {})
                continue
            if section is not None and "=" in line:
                key, value = line.split("=", 1)
                fields = value.split(",")
                # "picture,x,y,width,height,text,flag": the text; otherwise the whole value.
                section[key.strip()] = fields[5] if len(fields) == 7 else value
    return sections


def expand(text, words, where):
    def word(match):
        section, key = match.group(1), match.group(2)
        value = words.get(section, {}).get(key)
        if value is None or value == "":
            raise HelpError(f"{where}: the language file has no word for {{{section}/{key}}}")
        return value
    return REFERENCE.sub(word, text)


def inline(text, words, where):
    """HTML of one line: references expanded, then escaped, then **, * and ` marks."""
    out = html.escape(expand(text, words, where), quote=False)
    out = re.sub(r"\*\*(.+?)\*\*", r"<strong>\1</strong>", out)
    out = re.sub(r"\*(.+?)\*", r"<em>\1</em>", out)
    out = re.sub(r"`(.+?)`", r"<code>\1</code>", out)
    if "*" in out or "`" in out:
        raise HelpError(f"{where}: unmatched mark in '{text}'")
    return out


STYLE = """
@page { size: A4; margin: 2.3cm 2.5cm 2.3cm 2.5cm;
        @bottom-center { content: "\\2013\\00a0" counter(page) "\\00a0\\2013";
                         font-family: FONTS; font-size: 9pt; color: #555; } }
html { font-family: FONTS; font-size: 10.5pt; line-height: 1.45; color: #1a1a1a;
       hyphens: manual; }
body { margin: 0; }
.titlepage { margin: 0 0 1.4em 0; bookmark-level: none; }
.titlepage .title { font-size: 22pt; font-weight: bold; margin: 0; line-height: 1.2; }
.titlepage .subtitle { font-size: 14pt; margin: 0.2em 0 0 0; }
.titlepage .author { font-size: 10.5pt; color: #555; margin: 0.6em 0 0 0; }
h1 { font-size: 14pt; margin: 1.3em 0 0.4em 0; line-height: 1.25; break-after: avoid; }
h2 { font-size: 11.5pt; margin: 1.0em 0 0.3em 0; line-height: 1.25; break-after: avoid; }
p { margin: 0 0 0.55em 0; orphans: 2; widows: 2; }
.item { display: flex; margin: 0 0 0.45em 0; }
.item .label { flex: 0 0 4.3cm; font-weight: bold; padding-right: 0.4cm; }
.item.wide .label { flex-basis: 5.3cm; }
.item .body { flex: 1 1 auto; }
ul, ol { margin: 0 0 0.55em 0; padding-left: 1.4em; }
li { margin: 0 0 0.3em 0; }
code, .code { font-family: "DejaVu Sans Mono", monospace; font-size: 9.5pt; }
.code { margin: 0.2em 0 0.6em 1.4em; }
.figure { margin: 0.8em 0 1em 0; }
.figure .picture { break-inside: avoid; }
.figure img { width: 100%; }
.figure .caption { text-align: center; font-style: italic; margin: 0.3em 0 0.6em 0; }
.legend { columns: 2; column-gap: 0.9cm; font-size: 9.5pt; line-height: 1.35; }
.legend .entry { position: relative; padding-left: 2.3em; break-inside: avoid;
                 margin: 0 0 0.18em 0; }
.legend .number { position: absolute; left: 0; width: 1.8em; text-align: right;
                  font-weight: bold; }
"""

FONTS = {
    "zh": '"WenQuanYi Micro Hei", "DejaVu Sans", sans-serif',
    "other": '"DejaVu Sans", "WenQuanYi Micro Hei", sans-serif',
}


def render_html(blocks, words, picture_name, name):
    meta = {}
    title = subtitle = author = ""
    lang = "en"
    body = []
    legend = []
    section_number = sub_number = 0
    open_list = None  # "ul" or "ol" while a list is open

    def close_list():
        nonlocal open_list
        if open_list:
            body.append(f"</{open_list}>")
            open_list = None

    def paragraphs(lines, where):
        return "".join(f"<p>{inline(line, words, where)}</p>" for line in lines)

    for kind, ident, value, lines in blocks:
        where = f"{name}: @{kind} {ident}".rstrip()
        if kind not in ("bullet", "step"):
            close_list()
        if kind == "lang":
            lang = value
        elif kind == "meta":
            meta[ident] = expand(value, words, where)
        elif kind == "title":
            title = expand(value, words, where)
        elif kind == "subtitle":
            subtitle = expand(value, words, where)
        elif kind == "author":
            author = expand(value, words, where)
            body.append('<div class="titlepage">'
                        f'<p class="title">{html.escape(title)}</p>'
                        f'<p class="subtitle">{html.escape(subtitle)}</p>'
                        f'<p class="author">{html.escape(author)}</p></div>')
        elif kind == "section":
            section_number += 1
            sub_number = 0
            body.append(f"<h1>{section_number}. {inline(value, words, where)}</h1>")
        elif kind == "sub":
            sub_number += 1
            body.append(f"<h2>{section_number}.{sub_number}. {inline(value, words, where)}</h2>")
        elif kind in ("item", "wide"):
            wide = " wide" if kind == "wide" else ""
            text = "<br>".join(inline(line, words, where) for line in lines)
            body.append(f'<div class="item{wide}"><div class="label">{inline(value, words, where)}'
                        f'</div><div class="body">{text}</div></div>')
            continue
        elif kind in ("bullet", "step"):
            wanted = "ul" if kind == "bullet" else "ol"
            if open_list != wanted:
                close_list()
                body.append(f"<{wanted}>")
                open_list = wanted
            body.append("<li>" + "<br>".join(inline(line, words, where) for line in lines) + "</li>")
            continue
        elif kind == "code":
            body.append("".join(f'<div class="code">{html.escape(line)}</div>' for line in lines))
            continue
        elif kind == "picture":
            body.append(f'<div class="figure"><div class="picture"><img src="{picture_name}" '
                        f'alt=""><p class="caption">{inline(value, words, where)}</p></div>'
                        '@LEGEND@</div>')
        elif kind == "legend":
            legend.append((ident, inline(value, words, where)))
        elif kind in ("para", "picturetext"):
            pass
        else:
            raise HelpError(f"{where}: unknown block")
        if lines:
            body.append(paragraphs(lines, where))
    close_list()

    # The legend in two columns, read down the left one first: column flow rather than table
    # rows, so that an item that takes two lines stays one piece for a reader.
    items = "".join(f'<div class="entry"><span class="number">{number}</span>'
                    f'<span class="text">{text}</span></div>' for number, text in legend)
    table = f'<div class="legend">{items}</div>'
    document = "\n".join(body).replace("@LEGEND@", table)
    fonts = FONTS["zh" if lang.startswith("zh") else "other"]
    style = STYLE.replace("FONTS", fonts)
    return (f'<!DOCTYPE html><html lang="{html.escape(lang)}"><head><meta charset="utf-8">'
            f'<title>{html.escape(meta.get("title", title))}</title>'
            f'<meta name="author" content="{html.escape(author)}">'
            f'<meta name="description" content="{html.escape(meta.get("subject", ""))}">'
            f"<style>{style}</style></head><body>{document}</body></html>")


def render_picture(template, blocks, words, screenshot, lang, name):
    """The numbered picture's SVG in this language: its screenshot and its words."""
    notes = {ident: value for kind, ident, value, _ in blocks if kind == "picturetext"}
    with open(template, encoding="utf-8") as f:
        svg = f.read()

    def note(match):
        if match.group(1) not in notes:
            raise HelpError(f"{name}: no @picturetext {match.group(1)} for the picture")
        return html.escape(expand(notes[match.group(1)], words, name), quote=False)
    svg = re.sub(r"\{\{note:([a-z]+)\}\}", note, svg)
    svg = svg.replace("{{screenshot}}", os.path.basename(screenshot))
    svg = svg.replace("{{fonts}}", FONTS["zh" if lang.startswith("zh") else "other"]
                      .replace('"', "'"))
    svg = REFERENCE.sub(lambda m: html.escape(expand(m.group(0), words, name), quote=False), svg)
    return svg


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for option in ("source", "reference", "language-file", "picture", "screenshot", "sync",
                   "work", "output"):
        parser.add_argument("--" + option, required=True)
    args = parser.parse_args()
    name = os.path.basename(args.source)
    try:
        blocks = parse_help(args.source)
        reference = parse_help(args.reference)
        check_structure(blocks, reference, name, os.path.basename(args.reference))
        words = read_language_file(args.language_file)
        lang = next((value for kind, _, value, _ in blocks if kind == "lang"), "en")
        os.makedirs(args.work, exist_ok=True)
        stem = os.path.splitext(name)[0]
        picture_name = f"{stem}-window-parts.svg"
        with open(os.path.join(args.work, picture_name), "w", encoding="utf-8") as f:
            f.write(render_picture(args.picture, blocks, words, args.screenshot, lang, name))
        for picture in (args.screenshot, args.sync):
            shutil.copyfile(picture, os.path.join(args.work, os.path.basename(picture)))
        page = os.path.join(args.work, f"{stem}.html")
        with open(page, "w", encoding="utf-8") as f:
            f.write(render_html(blocks, words, picture_name, name))
    except (HelpError, OSError) as error:
        print(f"make_help: {error}", file=sys.stderr)
        return 1
    # Into a temporary name first: a failed run must not leave a PDF that looks up to date.
    # The typesetter's warnings (a font or picture it could not use) fail the build too.
    partial = args.output + ".tmp"
    run = subprocess.run(["weasyprint", page, partial], capture_output=True, text=True)
    messages = (run.stdout + run.stderr).strip()
    if run.returncode != 0 or messages:
        print(f"make_help: weasyprint failed for {name}:\n{messages}", file=sys.stderr)
        return 1
    os.replace(partial, args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())

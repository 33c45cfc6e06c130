#!/usr/bin/env python3
"""Reads a spreadsheet export with readers that are not the program's own.

    lit_tableur.py csv FICHIER    Python's csv module (";", UTF-8 with its mark)
    lit_tableur.py fods FICHIER   a flat OpenDocument sheet: each cell's type

Writes one line per row, each cell as TYPE:HEX, HEX the hex of its UTF-8 text,
separated by spaces. TYPE is "csv" in csv mode; in fods mode it is the office
value type the spreadsheet gave the cell (string, float, date, ...), and the
text is what the cell shows, its paragraphs joined with LF.
"""
import csv
import sys
import xml.etree.ElementTree as ET

TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
TEXT = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"


def hexa(texte):
    return texte.encode("utf-8").hex()


def lit_csv(chemin):
    with open(chemin, encoding="utf-8-sig", newline="") as f:
        for rang in csv.reader(f, delimiter=";", quotechar='"', strict=True):
            print(" ".join("csv:" + hexa(c) for c in rang))


def texte_de(element):
    morceaux = [element.text or ""]
    for e in element:
        if e.tag == f"{{{TEXT}}}s":
            morceaux.append(" " * int(e.get(f"{{{TEXT}}}c", "1")))
        elif e.tag == f"{{{TEXT}}}tab":
            morceaux.append("\t")
        elif e.tag == f"{{{TEXT}}}line-break":
            morceaux.append("\n")
        else:
            morceaux.append(texte_de(e))
        morceaux.append(e.tail or "")
    return "".join(morceaux)


def lit_fods(chemin):
    table = ET.parse(chemin).getroot().find(f".//{{{TABLE}}}table")
    for rang in table.iter(f"{{{TABLE}}}table-row"):
        cellules = []
        for c in rang.findall(f"{{{TABLE}}}table-cell"):
            type_ = c.get(f"{{{OFFICE}}}value-type", "vide")
            texte = "\n".join(texte_de(p) for p in c.findall(f"{{{TEXT}}}p"))
            cellules += [f"{type_}:{hexa(texte)}"] * int(c.get(f"{{{TABLE}}}number-columns-repeated", "1"))
        # The sheet's empty cells past the last value are not part of the row.
        while cellules and cellules[-1] == "vide:":
            cellules.pop()
        if cellules:
            print(" ".join(cellules))


if __name__ == "__main__":
    {"csv": lit_csv, "fods": lit_fods}[sys.argv[1]](sys.argv[2])

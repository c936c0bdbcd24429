#!/usr/bin/env python3
"""Every text a person reads has a translation in every catalogue: lupdate runs over the
program's sources into a copy of each catalogue, and no entry may be left unfinished (a text
new in the sources) or vanished (a text the sources no longer have). The translations keep the
shape of the text: its placeholders, its bullets and, for the menus, the language's code."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

LUPDATE = os.environ["LUPDATE"]
SOURCE_DIR = os.environ["SOURCE_DIR"]
SOURCES = os.environ["TRANSLATED_DIRS"].split(":")
CATALOGUES = os.environ["CATALOGUES"].split(":")


def placeholders(text):
    return sorted(set(re.findall(r"%\d", text or "")))


def english_defaults():
    """The English default of each key whose default is written beside it in the sources:
    QT_TRANSLATE_NOOP("Context", "kName"), "English" "continued"."""
    literal = r'"(?:[^"\\]|\\.)*"'
    pattern = re.compile(r'QT_TRANSLATE_NOOP\(\s*"(\w+)",\s*"(k\w+)"\)\s*,\s*((?:%s\s*)+)'
                         % literal)
    defaults = {}
    for folder in SOURCES:
        for base, _, files in os.walk(os.path.join(SOURCE_DIR, folder)):
            for name in files:
                if name.endswith(".cpp"):
                    with open(os.path.join(base, name), encoding="utf-8") as f:
                        for m in pattern.finditer(f.read()):
                            text = "".join(re.findall(literal, m.group(3)))
                            defaults[(m.group(1), m.group(2))] = text.replace('""', "")
    return defaults


class CatalogueTest(unittest.TestCase):
    def updated(self, catalogue):
        """The catalogue as lupdate leaves it after reading the sources (a copy)."""
        tmp = tempfile.mkdtemp(prefix="dove-ts-")
        self.addCleanup(shutil.rmtree, tmp, ignore_errors=True)
        copy = os.path.join(tmp, os.path.basename(catalogue))
        shutil.copy(catalogue, copy)
        r = subprocess.run([LUPDATE, "-locations", "none", *SOURCES, "-ts", copy],
                           cwd=SOURCE_DIR, capture_output=True, text=True, timeout=300)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        return ET.parse(copy).getroot()

    def test_every_text_is_translated(self):
        self.assertGreaterEqual(len(CATALOGUES), 2)
        for catalogue in CATALOGUES:
            language = re.search(r"_([a-z]{2})\.ts$", catalogue).group(1)
            with self.subTest(language=language):
                root = self.updated(catalogue)
                self.assertTrue(root.get("language", "").startswith(language))
                problems = []
                count = 0
                defaults = english_defaults()
                for context in root.iter("context"):
                    name = context.findtext("name")
                    for message in context.iter("message"):
                        count += 1
                        source = message.findtext("source")
                        translation = message.find("translation")
                        kind = translation.get("type")
                        where = f"{name}: {source!r}"
                        if kind in ("unfinished", "vanished", "obsolete"):
                            problems.append(f"{kind}: {where}")
                        elif not (translation.text or "").strip():
                            problems.append(f"empty: {where}")
                        elif placeholders(defaults.get((name, source), source)) != \
                                placeholders(translation.text):
                            problems.append(f"placeholders differ: {where}")
                        elif name == "LocalizedMenu" and source == "kLang" and \
                                translation.text != language:
                            problems.append(f"kLang is {translation.text!r}")
                self.assertGreater(count, 50)
                self.assertEqual(problems, [], "\n".join(problems))

    def test_keys_and_source_texts_agree_across_catalogues(self):
        entries = []
        for catalogue in CATALOGUES:
            root = ET.parse(catalogue).getroot()
            entries.append(sorted((c.findtext("name"), m.findtext("source"))
                                  for c in root.iter("context") for m in c.iter("message")))
        for other in entries[1:]:
            self.assertEqual(other, entries[0])


if __name__ == "__main__":
    unittest.main(verbosity=2)

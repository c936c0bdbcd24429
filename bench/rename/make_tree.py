#!/usr/bin/env python3
"""Writes a tree of about N entries for measuring tovalin-rename (the same tree every time):
three levels of ten folders each, the files spread over the 1000 deepest folders. Every
third name is decomposed (as names copied from macOS are): Latin letters with accents,
voiced kana and Hangul as conjoining jamo; the rest are in NFC, some with protected
characters (U+212B, U+FA67), which stay as they are.

    make_tree.py N DIR"""
import os
import random
import sys
import unicodedata

WORDS = ["r\u00E9sum\u00E9", "Caf\u00E9", "\u304C\u304E\u3050\u3052", "\u30D1\u30F3\u30C9\u30E9",
         "\uD55C\uAE00", "na\u00EFve", "\u00C5ngstr\u00F6m", "plain-name", "photo_2024",
         "Ma\u00F1ana", "\u3071\u3074\u3077"]
KEPT = ["\u212B", "\uFA67", ""]


def main():
    total, root = int(sys.argv[1]), sys.argv[2]
    rng = random.Random(20251213)
    serial = 0

    def name(kind):
        nonlocal serial
        serial += 1
        word = rng.choice(WORDS)
        if serial % 3 == 0:
            word = unicodedata.normalize("NFD", word)
        return f"{word}{rng.choice(KEPT)}-{serial}{kind}"

    os.makedirs(root)
    leaves = []
    level = [root]
    for _ in range(3):
        nxt = []
        for parent in level:
            for _ in range(10):
                path = os.path.join(parent, name(""))
                os.mkdir(path)
                nxt.append(path)
        level = nxt
        leaves = nxt
    folders = 10 + 100 + 1000
    files = max(0, total - folders)
    for i, leaf in enumerate(leaves):
        count = files // len(leaves) + (1 if i < files % len(leaves) else 0)
        for _ in range(count):
            open(os.path.join(leaf, name(".txt")), "wb").close()


if __name__ == "__main__":
    main()

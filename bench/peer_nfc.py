"""A peer for the whole-process comparison: Python's unicodedata NFC of a whole file."""
import sys
import unicodedata

with open(sys.argv[1], encoding="utf-8") as f:
    sys.stdout.buffer.write(unicodedata.normalize("NFC", f.read()).encode())

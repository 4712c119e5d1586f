#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the texts an NSIS installer shows: the strings of its header, which hold its language
strings, its pages' texts and the licence page's text, and then those of the uninstaller it
carries, under a line "== uninstaller ==".

    nsis_strings.py SETUP.exe

Reads installers that makensis builds as Unicode with solid LZMA compression, as
packaging/windows/morvik-vexilaris.nsi asks; anything else stops the script with a message.
A reference to a variable or to another language string shows as "$(…)".
"""
import lzma
import re
import struct
import sys

SIGNATURE = b"\xef\xbe\xad\xdeNullsoftInst"
# After the signature: the header's length and the length of all that follows.
FIRST_HEADER_REST = 8


def decompress(data, start):
    """The solid LZMA stream at start: five bytes of properties, then the stream."""
    props = data[start]
    if props >= 9 * 5 * 5:
        sys.exit(f"nsis_strings: no LZMA stream at {start}: is it compressed /SOLID lzma?")
    (dict_size,) = struct.unpack_from("<I", data, start + 1)
    lc, rest = props % 9, props // 9
    decoder = lzma.LZMADecompressor(
        format=lzma.FORMAT_RAW,
        filters=[{"id": lzma.FILTER_LZMA1, "dict_size": dict_size, "lc": lc, "lp": rest % 5,
                  "pb": rest // 5}])
    try:
        return decoder.decompress(data[start + 5:])
    except lzma.LZMAError as error:
        sys.exit(f"nsis_strings: the stream at {start} does not decompress: {error}")


# The header of a 64-bit installer: its flags, then eight blocks (pages, sections, entries,
# strings, language tables, ...), each an 8-byte offset into the header and a 4-byte count.
BLOCK = struct.Struct("<QI")
STRINGS, LANGUAGE_TABLES = 3, 4


def header_texts(data, signature_at):
    """The strings of the header after the signature found at signature_at, and the whole
    decompressed stream, in which the uninstaller's own first header is."""
    (header_length,) = struct.unpack_from("<I", data, signature_at + len(SIGNATURE))
    stream = decompress(data, signature_at + len(SIGNATURE) + FIRST_HEADER_REST)
    (stored_length,) = struct.unpack_from("<I", stream, 0)
    if stored_length != header_length:
        sys.exit("nsis_strings: the stream does not start with the header")
    header = stream[4:4 + header_length]
    start, _ = BLOCK.unpack_from(header, 4 + STRINGS * BLOCK.size)
    end, _ = BLOCK.unpack_from(header, 4 + LANGUAGE_TABLES * BLOCK.size)
    if not 0 < start < end <= header_length:
        sys.exit("nsis_strings: no string table where a 64-bit Unicode installer has it")
    texts = []
    for text in header[start:end].decode("utf-16-le", errors="replace").split("\0"):
        # Codes 1 to 4 (a language string, a shell folder, a variable, a skipped character)
        # are followed by one unit that numbers what they stand for.
        text = re.sub("[\x01-\x04].", "$(…)", text, flags=re.DOTALL)
        if text:
            texts.append(text)
    return texts, stream


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    at = data.find(SIGNATURE)
    if at < 0:
        sys.exit(f"nsis_strings: {sys.argv[1]} is no NSIS installer")
    texts, stream = header_texts(data, at)
    # The uninstaller is stored whole in the installer's data, its header compressed on its own.
    uninstaller_at = stream.find(SIGNATURE)
    if uninstaller_at < 0:
        sys.exit(f"nsis_strings: {sys.argv[1]} carries no uninstaller")
    uninstaller_texts, _ = header_texts(stream, uninstaller_at)
    sys.stdout.write("\n".join(texts + ["== uninstaller =="] + uninstaller_texts) + "\n")


if __name__ == "__main__":
    main()

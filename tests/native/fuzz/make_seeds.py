#!/usr/bin/env python3
"""Writes the seed corpora of the text parsers' fuzz targets: OUTDIR/<target>/<n>, a few
inputs each, made here so that no binary blob is kept in the tree.

Usage: make_seeds.py OUTDIR
"""
import json
import os
import shutil
import struct
import sys

URLS = [
    "tavrin://open/tools/json?text=%7B%7D#top",
    "tavrin:open?x=1",
    "tavrin://user:pw@host:8080/a/./b/../c?q=a b#frag ment",
    "TAVRIN://Host/%2e%2E/x",
    "tavrin:/.//p",
    "tavrin://[::1]:1/x",
    "tavrin://[1:2::3:4.5.6.7]/",
    "http://example.com:80/a\\b?c'd#e",
    "file:///home/user/a b.txt",
    "file://localhost/etc",
    "ws://h/?#",
    "tavrin:path with space ?query",
    "  tavrin://a\t/b\n  ",
    "\u5c9a://x",
]

JSON_TEXTS = [
    '{"b": 1, "a": [true, false, null], "a": {"x": -0.0}}',
    '[1e-7, 1.5e300, 100.0, 0.001, -12345678901234567890, 18446744073709551615]',
    '"\\u00e9\\ud83d\\ude00\\n\\t\\"\\\\\\/"',
    '{"k": "\u5c9a", "": {}, "e": []}',
    '[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]',
    ' \r\n\t0 ',
    '{"a":1,}',
    '[1 2]',
    '1e400',
    '"\\ud800"',
]

PAGE_ARGS = [
    '{"path":"/tmp/a.txt","texts":["a","b"],"n":3,"f":1.5,"on":true,"none":null}',
    '{"pairs":[{"from":"a","to":"b"},["c","d"]],"ids":[0,1,18446744073709551615]}',
    '{"i":-2147483648,"j":2147483648,"u":9007199254740993,"big":1e300,"neg":-1}',
    '{"deep":{"a":[[{"b":[[]]}]]},"s":"\\ud83d\\ude00\\u0000"}',
    '{"lone":"\\ud800"}',
    '[1,2]',
    '{"k":1,"k":2}',
]

ACCELERATORS = [
    "Ctrl+Shift+D",
    "CommandOrControl+Alt+F12",
    "super + space",
    "Ctrl+`",
    "Win+Meta+Option+PageDown",
    "Ctrl+\\",
    "Shift+F1+F2",
    "Ctrl++A",
    "Ctrl",
    "F13",
    "  ",
]

HAND_OVER_STARTS = [
    ("/home/user", ["/usr/bin/tavrin-toolbox", "tavrin://open"]),
    ("/", ["tavrin-toolbox"]),
    ("/tmp/\u5c9a", ["tavrin-toolbox", "--flag", "", "a\nb"]),
]


def frame(body):
    return struct.pack(">I", len(body)) + body


def hand_over_seeds():
    seeds = []
    for cwd, args in HAND_OVER_STARTS:
        body = json.dumps({"cwd": cwd, "args": args}, ensure_ascii=False, separators=(",", ":"))
        seeds.append(frame(body.encode()))
    seeds.append(frame(b'{"cwd":"/","args":[1]}'))
    seeds.append(frame(b'{"cwd":"/","cwd":"/x","args":[]}'))
    seeds.append(b"\x00\x00\x01\x00{")
    seeds.append(b"/home/user\ntavrin-toolbox\ntavrin://open\n\xff")
    return seeds


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    corpora = {
        "url": [u.encode() for u in URLS] + [json.dumps(URLS[:4]).encode(), b'["tavrin://a", 1]'],
        "json_tool": [t.encode() for t in JSON_TEXTS],
        "page_args": [t.encode() for t in PAGE_ARGS],
        "accelerator": [a.encode() for a in ACCELERATORS],
        "hand_over": hand_over_seeds(),
    }
    for name, seeds in corpora.items():
        target = os.path.join(argv[1], name)
        shutil.rmtree(target, ignore_errors=True)
        os.makedirs(target)
        for i, seed in enumerate(seeds):
            with open(os.path.join(target, str(i)), "wb") as f:
                f.write(seed)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

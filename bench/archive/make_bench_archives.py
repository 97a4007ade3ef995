#!/usr/bin/env python3
"""Makes the archives of the extraction benchmark in OUTDIR: 2000 files of 100 KB (half
random bytes, half text) as bench.zip (deflate level 6) and bench.tar.gz (gzip level 6)."""
import io
import os
import random
import sys
import tarfile
import zipfile

FILES = 2000
SIZE = 100 * 1024
WORDS = [b"alpha", b"beta", b"gamma", b"delta", b"\xe5\xb7\xa5\xe5\x85\xb7", b"archive",
         b"extract", b"folder", b"0123456789", b"the", b"and", b"of"]


def line_pool(rng):
    return [b" ".join(rng.choice(WORDS) for _ in range(rng.randint(3, 14))) + b"\n" for _ in range(20000)]


def text_bytes(rng, pool):
    out = bytearray()
    while len(out) < SIZE:
        out += b"".join(rng.choices(pool, k=200))
    return bytes(out[:SIZE])


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    rng = random.Random(2024)
    pool = line_pool(rng)
    files = []
    for i in range(FILES):
        name = "bench/%s/%04d.%s" % ("bin" if i % 2 == 0 else "txt", i, "bin" if i % 2 == 0 else "txt")
        data = rng.randbytes(SIZE) if i % 2 == 0 else text_bytes(rng, pool)
        files.append((name, data))

    with zipfile.ZipFile(os.path.join(out_dir, "bench.zip"), "w", zipfile.ZIP_DEFLATED, compresslevel=6) as z:
        for name, data in files:
            z.writestr(name, data)
    with tarfile.open(os.path.join(out_dir, "bench.tar.gz"), "w:gz", compresslevel=6) as tar:
        for name, data in files:
            info = tarfile.TarInfo(name)
            info.size = len(data)
            info.mode = 0o644
            tar.addfile(info, io.BytesIO(data))


if __name__ == "__main__":
    main(sys.argv[1])

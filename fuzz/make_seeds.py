#!/usr/bin/env python3
"""Writes the seed corpus of every harness (fuzz/corpus/<harness>/seed-*) from the game's
own files: the tables, stories and save script of resources/, the sheets, particle files
and bitmap font of a build's generated resources, and a save that the game's model wrote
(through the end-to-end save tool).

  fuzz/make_seeds.py [BUILD [RESOURCES]]
      BUILD: default build/dev (its tests/e2e/e2e_save_tool)
      RESOURCES: the generated resources, default BUILD/resources

Inputs that fuzzing found are kept beside the seeds under other names (crash-*, timeout-*,
leak-*); this script only replaces the seed-* files.
"""

import base64
import os
import plistlib
import sqlite3
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES = os.path.join(ROOT, "resources")
BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "dev")
GEN = sys.argv[2] if len(sys.argv) > 2 else os.path.join(BUILD, "resources")
SAVE_TOOL = os.path.join(BUILD, "tests", "e2e", "e2e_save_tool")
CORPUS = os.path.join(ROOT, "fuzz", "corpus")

# The table files in the order the tables harness numbers them (its first byte).
TABLES = [
    "strings_zh-tw", "mob_zh-tw", "relic_zh-tw", "relic_params", "mercenary_zh-tw",
    "mercenary_params", "player_c_zh-tw", "player_c_params", "player_a_zh-tw",
    "player_a_params", "player_w_zh-tw", "player_w_params", "skill_zh-tw", "casino_zh-tw",
]


def read(*parts):
    with open(os.path.join(*parts), "rb") as f:
        return f.read()


def binary(xml):
    return plistlib.dumps(plistlib.loads(xml), fmt=plistlib.FMT_BINARY)


def write(harness, seeds):
    folder = os.path.join(CORPUS, harness)
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        if name.startswith("seed-"):
            os.remove(os.path.join(folder, name))
    for name, data in seeds.items():
        with open(os.path.join(folder, "seed-" + name), "wb") as f:
            f.write(data)


def main():
    sql = read(RES, "data", "data.sql")

    write("base64", {
        "empty": b"",
        "one": b"QQ==",
        "two": b"QUI=",
        "unpadded": b"QUI",
        "lines": b"QUJD\nREVG\r\n",
        "script": base64.b64encode(sql),
    })

    write("bmfont", {"digits.fnt": read(GEN, "fonts", "sf-intellivised.fnt")})

    sheet = read(GEN, "images", "bg_world_19.plist")
    particle = read(GEN, "plist", "particle_texture_tap.plist")
    write("plist", {
        "sheet.plist": sheet,
        "sheet-binary.plist": binary(sheet),
        "story-sheet.plist": read(GEN, "images", "story.plist"),
        "particle.plist": particle,
        "particle-binary.plist": binary(particle),
        "goddess.plist": read(GEN, "plist", "goddess_particle_texture.plist"),
    })

    tables = {}
    for i, stem in enumerate(TABLES):
        tables[stem] = bytes([i]) + read(RES, "plist", stem + ".plist")
    tables["relic_params-binary"] = bytes([3]) + binary(read(RES, "plist", "relic_params.plist"))
    write("tables", tables)

    write("story", {
        "story_11.plist": read(RES, "story", "_story_11_zh-tw.plist"),
        "help_06.plist": read(RES, "story", "_help_06_zh-tw.plist"),
        "tutorial_00.plist": read(RES, "story", "_tutorial_00_zh-tw.plist"),
        "help_02-binary.plist": binary(read(RES, "story", "_help_02_zh-tw.plist")),
    })

    # Texts as labels lay them out; the first byte is the line width in characters.
    story = plistlib.loads(read(RES, "story", "_story_11_zh-tw.plist"))
    strings = plistlib.loads(read(RES, "plist", "strings_zh-tw.plist"))
    write("text_layout", {
        "story-line": bytes([12]) + story["scenario"][0]["text"].encode(),
        "story-page": bytes([16]) + "\n".join(p["text"] for p in story["scenario"][:6]).encode(),
        "mixed": bytes([9]) + strings["lvup"].encode() + b" Lv.1000 +25%\r\n" +
                 "點擊對頭目的傷害 +%d%".encode(),
        "unwrapped": bytes([0]) + b"one line\ntwo lines\n",
    })

    write("command_line", {
        "headless-run": b"--headless\0--frames\0600\0--seed\0042\0--size\0768x1024\0"
                        b"--script\0play.txt",
        "locale": b"--locale\0zh-tw\0--data-dir\0/tmp/orvel",
        "locale-tag": b"zh_Hant_TW.UTF-8@euro",
        "test-scene": b"--test-scene\0clip\0--screenshot\0shot.png",
        "android": b"--resources\0/data/user/0/org.orvel.game/files/assets\0--data\0"
                   b"/data/user/0/org.orvel.game/files",
    })

    # Requests on one connection to the time server.
    write("timeserver_request", {
        "kept-open": b"GET /game/serverTime HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
                     b"GET /game/serverTime HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                     b"Connection: close\r\n\r\n",
        "head-range": b"HEAD /game/serverTime?x=1 HTTP/1.1\r\nRange: bytes=0-3\r\n\r\n"
                      b"GET /game/serverTime HTTP/1.0\r\nRange: bytes=2-5,7-\r\n\r\n",
        "post-chunked": b"POST /game/serverTime HTTP/1.1\r\nTransfer-Encoding: chunked\r\n"
                        b"\r\n4\r\nabcd\r\n0\r\n\r\nGET /other HTTP/1.1\r\n\r\n",
        "expect-body": b"GET /game/serverTime HTTP/1.1\r\nContent-Length: 5\r\n"
                       b"Expect: 100-continue\r\nAccept-Encoding: gzip, br\r\n\r\nhello",
    })

    # Replies of the time server, against the harness's device clock of 1767225600 s.
    write("time_reply", {
        "confirmed": b'{"result":"1767225600123"}',
        "changed": b'{"result":"1767229200000"}',
        "number": b'{"result":1767225600123}',
        "negative": b'{"status":"ok","result":"-1"}',
    })

    write("settings", {
        "switches": b"orvel-settings 1\nkey_sound\t0\nkey_se\t1\nkey_push\t1\nepl\t11\n"
                    b"yyjl\t1\nBox\t1735000000\nLostTimes\t2\n",
        "escapes": b"orvel-settings 1\na\\tb\tx\\ny\n\\\\n\t\\r\n\t1.5\n",
        "header-only": b"orvel-settings 1\n",
    })

    write("input_script", {
        "taps": b"# first area\n6 tap 450 600 900 0.1   # ten a second\n97 quit\n",
        "every-event": b"0.5 tap 100 200\n1 key back\n2 background\n3 foreground\n"
                       b"4 screenshot shot.png\n5 quit\n",
    })

    # Saves: one the model wrote (encrypted, past the tutorial, with progress), the same rows
    # as a plain database, and a first start's plain file (the table and no rows). The save
    # harness encrypts a plain database itself (its first byte picks the form).
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "data")
        subprocess.run([SAVE_TOOL, data, "prepare", "--area", "12", "--stage", "5", "--level",
                        "80", "--coins", "123456789012345", "--skills", "3", "--diamonds", "50"],
                       check=True, capture_output=True)
        stored = read(data, "data.sqlite")
        rows = subprocess.run([SAVE_TOOL, data, "rows"], check=True, capture_output=True,
                              text=True).stdout.splitlines()
        plain = {}
        for name, script in (("played", rows), ("first-start", [])):
            path = os.path.join(tmp, name + ".sqlite")
            db = sqlite3.connect(path)
            db.executescript(sql.decode())
            db.executemany("INSERT INTO params (key,value) VALUES (?,?)",
                           [r.split("=", 1) for r in script])
            db.commit()
            db.close()
            plain[name] = read(path)
    write("save_file", {
        "stored-played": b"\x00" + stored,
        "plain-played": b"\x01" + plain["played"],
        "plain-first-start": b"\x01" + plain["first-start"],
    })
    # Rows as "key=value" lines, set over a first start's save by the save_rows harness.
    write("save_rows", {
        "played": "\n".join(rows).encode() + b"\n",
        "one-row": b"_area=12\n",
    })
    write("cloud_payload", {
        "played": base64.b64encode(stored),
        "not-a-save": base64.b64encode(plain["played"]),
    })
    # What the Java side sends, one call a line (the java_answers harness): the desktop
    # edition's start, a video watched to its end and one closed early, the quit window,
    # the welcome reward, and a cloud load of the played save.
    write("java_answers", {
        "video-watched": b"start 3\nframes 2\nrequest KivADOKPig\nframes 40\npress 0\n"
                         b"frames 2\nanswer 7\n",
        "video-closed": b"start 0\nrequest KivADOKDuBo\nframes 5\npress 0\nframes 2\n"
                        b"answer 5\nanswer 6\nframes 1\n",
        "answers": b"answer 41\nstart 1\nanswer 44\nanswer 55\nanswer 98\nanswer 99\n"
                   b"request KivADOKBox\nanswer 9\nanswer 9\nanswer -1\nanswer 2147483647\n"
                   b"frames 1\nhook autotap\nhook GetAllCD\nhook SetBoxCD\nhook AddLostTimes\n"
                   b"remind 3 600 text\nforget 3\nframes 1\n",
        "welcome": b"start 3\nframes 1\nhook noscene\nhook CreateYYlayer\nhook Showyyjl\n"
                   b"hook scene\nframes 2\npress 0\npress 0\npress 0\nframes 1\n",
        "quit": b"start 2\nrequest Quite\nframes 1\npress 1\nrequest Quite\nframes 1\n"
                b"press 0\nframes 3\n",
        "cloud": b"start 3\ncloudsavetime 0 1767225600 2\ncloudload 0 1767225600 2 " +
                 base64.b64encode(stored) + b"\nframes 2\nshare\nmovie\ncloudsave 0 1\n"
                 b"cloudload 1 0 0 AAAA\nframes 1\n",
    })
    # The page cipher's first byte: page number - 1 in bits 0-1, log2(page size / 512) in
    # bits 2-4 (4096: 3).
    write("page_cipher", {
        "stored-page1": bytes([3 << 2 | 0]) + stored[:4096],
        "stored-page2": bytes([3 << 2 | 1]) + stored[4096:8192],
        "plain-page1": bytes([3 << 2 | 0]) + plain["played"][:4096],
    })

if __name__ == "__main__":
    main()

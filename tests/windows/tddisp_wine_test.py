#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# TDDISP.EXE under Wine, from the file to the started program, over the prefix's real registry:
# each sample kind starts the recorder chosen for it, a 32-bit one with the command line as it
# came, a 64-bit one with the short form, and under the Windows 95 setting every one with the short
# form; a stored program under a folder with a blank starts, not a planted "Rec.exe" beside that
# folder; each refusal exits 255 with its message (read from Wine's relay trace of MessageBoxA) in
# the user's language and the system code page.
# Usage: tddisp_wine_test.py <wine-run> <bin directory> <32-bit recorder> <64-bit recorder>
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

wine_run, bin_dir, recorder32, recorder64 = sys.argv[1:5]
failures = []


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def wine(args, lang="en_US.UTF-8", trace=False):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["LANG"] = lang
    env["LC_ALL"] = lang
    if trace:
        env["WINEDEBUG"] = "-all,+relay"
    return subprocess.run([wine_run] + args, env=env, capture_output=True, timeout=120)


def set_registry(directory, rows, win95):
    lines = ["REGEDIT4", "", r"[-HKEY_LOCAL_MACHINE\SOFTWARE\Obrenti]",
             r"[-HKEY_CURRENT_USER\Software\Obrenti]",
             r"[-HKEY_CURRENT_USER\Software\Wine\AppDefaults\TDDISP.EXE]", ""]
    for key, values in rows.items():
        lines.append("[%s]" % key)
        for name, data in values.items():
            lines.append('"%s"="%s"' % (name, data.replace("\\", "\\\\")))
        lines.append("")
    if win95:
        lines += [r"[HKEY_CURRENT_USER\Software\Wine\AppDefaults\TDDISP.EXE]", '"Version"="win95"', ""]
    reg = os.path.join(directory, "rows.reg")
    with open(reg, "w", encoding="ascii", newline="\r\n") as out:
        out.write("\n".join(lines))
    result = wine(["reg", "import", windows_path(reg), "/reg:32"])
    if result.returncode != 0:
        sys.exit("reg import failed: %r" % result.stderr[-400:])


LIBRARY_KEY = r"HKEY_LOCAL_MACHINE\SOFTWARE\Obrenti\Tandrel\Library"
LIBRARIES = {"DOC": "TDDLLDOC", "JPG": "TDDLLJPG", "PIC": "TDDLLPIC"}


def jpeg(frame):
    head = b"\xff\xd8\xff\xe0\x00\x10JFIF"
    return head + b"\x00" * (159 - len(head)) + bytes([frame]) + b"\x00" * 96


# kind, extension, bytes, type the library gives
SAMPLES = [
    ("compound document", "doc", b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1" + b"\x00" * 56, 1),
    ("plain-text document", "doc", b"A memo, written in plain text.\r\n", 2),
    ("standard JPEG", "jpg", jpeg(0xC0), 1),
    ("progressive JPEG", "jpg", jpeg(0xC2), 2),
    ("X68K PIC", "pic", b"PIC\x1a" + b"\x00" * 60, 1),
    ("PICT", "pic", b"\x00" * 512 + b"\x11\x01", 2),
]
# recorder, Windows 95 setting, the form the recorder gets
RECORDERS = [(recorder32, False, "as it came"), (recorder64, False, "short"),
             (recorder32, True, "short"), (recorder64, True, "short")]


def wait_for(path):
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        if os.path.exists(path):
            return True
        time.sleep(0.05)
    return False


def check(name, condition, detail=""):
    if not condition:
        failures.append("%s: %s" % (name, detail))


for kind, extension, content, app_type in SAMPLES:
    for recorder, win95, form in RECORDERS:
        name = "%s, %s recorder%s" % (kind, "64-bit" if recorder == recorder64 else "32-bit",
                                      ", Windows 95" if win95 else "")
        with tempfile.TemporaryDirectory(prefix="tandrel-wine-") as directory:
            sample = os.path.join(directory, "Long name with blanks." + extension)
            with open(sample, "wb") as out:
                out.write(content)
            program = os.path.join(directory, os.path.basename(recorder))
            shutil.copy(recorder, program)
            set_registry(directory, {
                LIBRARY_KEY: LIBRARIES,
                r"HKEY_CURRENT_USER\Software\Obrenti\Tandrel\%s" % extension.upper():
                    {"App%d" % app_type: windows_path(program)},
            }, win95)
            result = wine([windows_path(os.path.join(bin_dir, "TDDISP.EXE")), windows_path(sample)])
            check(name, result.returncode == 0, "exit %d" % result.returncode)
            record = program + ".txt"
            if not wait_for(record):
                check(name, False, "the recorder was not started")
                continue
            given, long_form = open(record, encoding="latin-1").read().split("\n")[:2]
            if form == "as it came":
                check(name, given == '"%s"' % windows_path(sample), "got %r" % given)
            else:
                check(name, " " not in given and given.upper().endswith("." + extension.upper()),
                      "not a short form: %r" % given)
                check(name, long_form.lower() == windows_path(sample).lower(),
                      "%r is not the sample's short form (%r)" % (given, long_form))

# A stored program under a folder with a blank, and a planted "Rec.exe" beside that folder, which
# the system's search of the unquoted command line reaches first: the stored program starts, its
# command line still the stored command, a blank and the file.
for recorder, form in [(recorder32, "as it came"), (recorder64, "short")]:
    name = "stored program beside a planted Rec.exe, %s recorder" % (
        "64-bit" if recorder == recorder64 else "32-bit")
    with tempfile.TemporaryDirectory(prefix="tandrel-wine-") as directory:
        sample = os.path.join(directory, "Long name with blanks.doc")
        with open(sample, "wb") as out:
            out.write(b"A memo, written in plain text.\r\n")
        os.mkdir(os.path.join(directory, "Rec Dir"))
        program = os.path.join(directory, "Rec Dir", "rec.exe")
        shutil.copy(recorder, program)
        planted = os.path.join(directory, "Rec.exe")
        shutil.copy(recorder32, planted)
        set_registry(directory, {
            LIBRARY_KEY: LIBRARIES,
            r"HKEY_CURRENT_USER\Software\Obrenti\Tandrel\DOC": {"App2": windows_path(program)},
        }, False)
        result = wine([windows_path(os.path.join(bin_dir, "TDDISP.EXE")), windows_path(sample)])
        check(name, result.returncode == 0, "exit %d" % result.returncode)
        if not wait_for(program + ".txt"):
            check(name, False, "the stored program was not started (planted one started: %s)" %
                  os.path.exists(planted + ".txt"))
            continue
        check(name, not os.path.exists(planted + ".txt"), "the planted Rec.exe started too")
        line = open(program + ".txt", encoding="latin-1").read().split("\n")[2]
        given = line[len(windows_path(program)) + 1:]
        check(name, line.startswith(windows_path(program) + " "), "command line %r" % line)
        if form == "as it came":
            check(name, given == '"%s"' % windows_path(sample), "command line %r" % line)
        else:
            check(name, " " not in given and given.upper().endswith(".DOC"),
                  "not a short form: %r" % line)


def message_of(trace):
    found = re.search(rb'Call user32\.MessageBoxA\([0-9a-f]+,[0-9a-f]+ "((?:[^"\\]|\\.)*)"', trace)
    if not found:
        return None
    # The trace writes the text's bytes with C escapes; bytes of the code page stay as they are.
    return found.group(1).decode("latin-1").encode("latin-1").decode("unicode_escape").encode(
        "latin-1")


# refusal, command line, registry rows, (language, code page, first line of the message)
REFUSALS = [
    ("no library row", ["memo.xyz"], {LIBRARY_KEY: LIBRARIES}),
    ("two files", ["a.doc", "b.doc"], {LIBRARY_KEY: LIBRARIES}),
    ("no library key", ["memo.doc"], {}),
    ("a library that is not there", ["memo.doc"], {LIBRARY_KEY: {"DOC": "TDDLLNONE"}}),
]
TEXTS = {
    "no library row": ("レジストリからの読み込みに失敗しました", "Could not read from Tandrel's settings."),
    "two files": ("ファイルの種類が不明です", "The type of the file is unknown."),
    "no library key": ("レジストリのオープンに失敗しました", "Could not open Tandrel's settings."),
    "a library that is not there": ("ファイルの種類が不明です", "The type of the file is unknown."),
}
LANGUAGES = [("ja_JP.UTF-8", "cp932", 0), ("en_US.UTF-8", "cp1252", 1)]

for refusal, arguments, rows in REFUSALS:
    for lang, code_page, column in LANGUAGES:
        name = "%s (%s)" % (refusal, lang)
        with tempfile.TemporaryDirectory(prefix="tandrel-wine-") as directory:
            set_registry(directory, rows, False)
            paths = []
            for argument in arguments:
                path = os.path.join(directory, argument)
                with open(path, "wb") as out:
                    out.write(b"PIC")
                paths.append(windows_path(path))
            result = wine([windows_path(os.path.join(bin_dir, "TDDISP.EXE"))] + paths, lang, True)
            check(name, result.returncode == 255, "exit %d" % result.returncode)
            text = message_of(result.stderr)
            expected = TEXTS[refusal][column].encode(code_page)
            check(name, text is not None and text.split(b"\n")[0] == expected,
                  "message %r, not %r" % (text, expected))
            # The file and the hint stand below the message, as its second paragraph.
            check(name, text is not None and b"\n\n" in text, "no second paragraph: %r" % text)

for failure in failures:
    print("FAIL", failure)
sys.exit(1 if failures else 0)

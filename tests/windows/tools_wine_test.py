#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# tdreg.exe and tdwhich.exe under Wine, over the prefix's real registry: a REGEDIT4 file imports,
# reads back with the system's own reg (the 32-bit view) as written, and exports byte for byte as
# it came, also in code page 932; a damaged file stops at its line; tdwhich names the program that
# TDDISP.EXE starts for a stored command.
# Usage: tools_wine_test.py <wine-run> <bin directory> <a program to start>
import os
import shutil
import subprocess
import sys
import tempfile

wine_run, bin_dir, program = sys.argv[1:4]
failures = []
KEY = r"HKEY_LOCAL_MACHINE\SOFTWARE\Obrenti\Tandrel"
USER_KEY = r"HKEY_CURRENT_USER\Software\Obrenti\Tandrel"


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def wine(args, lang="en_US.UTF-8"):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["LANG"] = env["LC_ALL"] = lang
    return subprocess.run([wine_run] + args, env=env, capture_output=True, timeout=120)


def tool(name, *args, lang="en_US.UTF-8"):
    return wine([windows_path(os.path.join(bin_dir, name))] + list(args), lang)


def check(name, condition, detail=""):
    if not condition:
        failures.append("%s: %s" % (name, detail))


def query(key, name):
    """The (type, data) that the system's reg reads for a value, None when it finds none."""
    result = wine(["reg", "query", key, "/v" if name else "/ve"] + ([name] if name else []) +
                  ["/reg:32"])
    if result.returncode != 0:
        return None
    # reg writes in the console's code page (437 beside the system's 1252).
    for line in result.stdout.decode("cp437").splitlines():
        fields = line.strip().split("    ")
        if len(fields) >= 2 and fields[1].startswith("REG_"):
            return fields[1], fields[2] if len(fields) > 2 else ""
    return None


def write_reg(directory, lines):
    path = os.path.join(directory, "import.reg")
    with open(path, "wb") as out:
        out.write("".join(line + "\r\n" for line in lines).encode("cp1252"))
    return path


# key, value name ("" the unnamed value), its line in the file, what reg reads
VALUES = [
    (KEY + r"\RoundTrip", "", '@="unnamed"', ("REG_SZ", "unnamed")),
    (KEY + r"\RoundTrip", "App1", r'"App1"="C:\\Program Files\\Rec\\rec.exe \"%1\""',
     ("REG_SZ", r'C:\Program Files\Rec\rec.exe "%1"')),
    (KEY + r"\RoundTrip", "Café", '"Café"="crème"', ("REG_SZ", "crème")),
    (KEY + r"\RoundTrip", "Count", '"Count"=dword:0000002a', ("REG_DWORD", "0x2a")),
    (KEY + r"\RoundTrip", "Raw", '"Raw"=hex:01,ff,00', ("REG_BINARY", "01FF00")),
    (KEY + r"\RoundTrip\Sub Key", "Empty", '"Empty"=""', ("REG_SZ", "")),
    (USER_KEY + r"\RoundTrip", "Name with blanks", '"Name with blanks"="x"', ("REG_SZ", "x")),
]


def round_trip(directory):
    for root in (KEY + r"\RoundTrip", USER_KEY + r"\RoundTrip"):
        tool("tdreg.exe", "delete", root)
    lines = ["REGEDIT4"]
    for key in dict.fromkeys(key for key, _, _, _ in VALUES):
        lines += ["", "[%s]" % key] + [line for k, _, line, _ in VALUES if k == key]
    reg = write_reg(directory, lines + [""])
    result = tool("tdreg.exe", "import", windows_path(reg))
    check("import", result.returncode == 0, "exit %d %r" % (result.returncode, result.stderr))
    for key, name, _, expected in VALUES:
        got = query(key, name)
        check("read back %s %r" % (key, name), got == expected, "%r, not %r" % (got, expected))
    exported = b""
    for root in (KEY + r"\RoundTrip", USER_KEY + r"\RoundTrip"):
        result = tool("tdreg.exe", "export", root)
        check("export " + root, result.returncode == 0, "exit %d" % result.returncode)
        exported += result.stdout if not exported else result.stdout[len(b"REGEDIT4\r\n\r\n"):]
    with open(reg, "rb") as original:
        expected = original.read()
    check("export", exported == expected, "%r\nnot\n%r" % (exported, expected))
    # A missing value and a deletion are tdreg_tests' (tests/tools/tdreg).
    for root in (KEY + r"\RoundTrip", USER_KEY + r"\RoundTrip"):
        tool("tdreg.exe", "delete", root)


def japanese(directory):
    """Code page 932, whose second bytes include the backslash (表 is 95 5C): a name and a value
    written by tdreg export with that byte escaped, and imported back whole."""
    key, text, ja = USER_KEY + r"\Japanese", "表示ソフト", "ja_JP.UTF-8"
    tool("tdreg.exe", "set", key, text, text, lang=ja)
    exported = tool("tdreg.exe", "export", key, lang=ja).stdout
    line = b'"%s"="%s"' % ((text.encode("cp932").replace(b"\\", b"\\\\"),) * 2)
    check("Japanese export", line in exported, "%r has no %r" % (exported, line))
    tool("tdreg.exe", "delete", key, lang=ja)
    reg = os.path.join(directory, "japanese.reg")
    with open(reg, "wb") as out:
        out.write(exported)
    result = tool("tdreg.exe", "import", windows_path(reg), lang=ja)
    check("Japanese import", result.returncode == 0, "exit %d %r" % (result.returncode, result.stderr))
    got = tool("tdreg.exe", "get", key, text, lang=ja)
    check("Japanese import", got.stdout.rstrip(b"\r\n") == text.encode("cp932"), repr(got.stdout))
    tool("tdreg.exe", "delete", key, lang=ja)


def damaged(directory):
    reg = write_reg(directory, ["REGEDIT4", "", "[%s\\Before]" % KEY, '"A"="1"', '"B"=dword:xyz',
                                "", "[%s\\After]" % KEY, '"C"="3"', ""])
    result = tool("tdreg.exe", "import", windows_path(reg))
    check("damaged import", result.returncode == 1, "exit %d" % result.returncode)
    check("damaged import", b"import.reg:5:" in result.stderr, "no line: %r" % result.stderr)
    check("damaged import", query(KEY + r"\After", "C") is None, "a key past the fault was written")
    tool("tdreg.exe", "delete", KEY + r"\Before")


# the stored program (%D its folder, "Rec Dir"), a file planted beside that folder, the program
# tdwhich names (None: none starts), whether it warns of a relative path. The stored program
# stands unquoted in the command line, where the system's search would reach a planted "Rec.exe"
# first; TDDISP.EXE starts the program it checked, and tdwhich names that one.
WHICH = [
    (r"%D\rec.exe", None, r"%D\rec.exe", False),
    (r"%D\rec.exe", "Rec.exe", r"%D\rec.exe", False),
    (r"%D\rec", None, None, False),
    (r"%D\missing.exe", None, None, False),
    (r"rec-nowhere.exe", None, None, True),
]


def which(directory):
    folder = os.path.join(directory, "Rec Dir")
    os.mkdir(folder)
    shutil.copy(program, os.path.join(folder, "rec.exe"))
    sample = os.path.join(directory, "memo file.doc")
    with open(sample, "wb") as out:
        out.write(b"A memo, written in plain text.\r\n")
    for stored, planted, expected, relative in WHICH:
        def place(text):
            return text.replace("%D", windows_path(folder))
        command = place(stored)
        if planted:
            shutil.copy(program, os.path.join(directory, planted))
        reg = write_reg(directory, ["REGEDIT4", "", "[%s\\Library]" % KEY, '"DOC"="TDDLLDOC"', "",
                                    "[%s\\DOC]" % USER_KEY,
                                    '"App2"="%s"' % command.replace("\\", "\\\\").replace('"', '\\"'),
                                    ""])
        tool("tdreg.exe", "import", windows_path(reg))
        result = tool("tdwhich.exe", windows_path(sample))
        out = result.stdout.decode("cp1252")
        name = "tdwhich for %s%s" % (command, ", %s planted" % planted if planted else "")
        if expected is None:
            check(name, result.returncode == 1 and "would start" not in out, out)
        else:
            start = place(expected)
            check(name, result.returncode == 0, "exit %d" % result.returncode)
            check(name, "  would start: %s\r\n" % start in out, out)
            check(name, "  with argument: %s\r\n" % windows_path(sample) in out, out)
        check(name, ("relative path" in out) == relative, out)
        if planted:
            os.remove(os.path.join(directory, planted))
    tool("tdreg.exe", "delete", KEY + r"\Library")
    tool("tdreg.exe", "delete", USER_KEY + r"\DOC")


for case in (round_trip, japanese, damaged, which):
    with tempfile.TemporaryDirectory(prefix="tandrel-wine-") as directory:
        case(directory)

for failure in failures:
    print("FAIL", failure)
sys.exit(1 if failures else 0)

#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The MSI under Wine: install, the associations, upgrade, uninstall and an office's rollout.

Each case runs in a fresh Wine prefix of its own, with its own wineserver, in a temporary folder.
Usage: msi_test.py CASE MSI EARLIER_MSI RECORDER VERSION
EARLIER_MSI is the same files with a lower version, to upgrade from; RECORDER a 32-bit program
that writes the rest of its command line to <its path>.txt; VERSION the MSI's ProductVersion.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

INSTALL_DIR = r"C:\Program Files (x86)\Tandrel"
PROGRAMS = ["TDDISP.EXE", "TDSETUP.EXE", "TDDLLDOC.DLL", "TDDLLJPG.DLL", "TDDLLPIC.DLL",
            "tdwhich.exe", "tdreg.exe"]
LIBRARY_KEY = r"HKLM\SOFTWARE\Obrenti\Tandrel\Library"
# The library key's rows, in the order the MSI writes them.
LIBRARY_ROWS = [("DOC", "TDDLLDOC"), ("PIC", "TDDLLPIC"), ("JPG", "TDDLLJPG"),
                ("JPEG", "TDDLLJPG"), ("JPE", "TDDLLJPG")]
SERVED = [extension for extension, _ in LIBRARY_ROWS]
OPEN_COMMAND = '"' + INSTALL_DIR + r'\TDDISP.EXE" "%1"'
MACHINE_CHOICES = r"HKLM\SOFTWARE\Obrenti\Tandrel"
USER_CHOICES = r"HKCU\Software\Obrenti\Tandrel"


def jfif(frame_type):
    data = bytes([0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10]) + b"JFIF\0" + bytes(
        [0x01, 0x01, 0x00, 0x00, 0x48, 0x00, 0x48, 0x00, 0x00])
    for table in range(2):
        data += bytes([0xFF, 0xDB, 0x00, 0x43, table]) + b"\x10" * 64
    data += bytes([0xFF, frame_type, 0x00, 0x11, 0x08, 0x00, 0x10, 0x00, 0x10, 0x03])
    return data.ljust(400, b"\0")


# The sample files: name, content, and the extension and type whose program opens it.
SAMPLES = [
    ("report.doc", b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1compound document", "DOC", 1),
    ("memo file.doc", b"Shopping list: milk, eggs\r\n", "DOC", 2),
    ("photo.jpg", jfif(0xC0), "JPG", 1),
    ("scan.jpg", jfif(0xC2), "JPG", 2),
    ("photo.jpeg", jfif(0xC0), "JPEG", 1),
    ("scan.jpe", jfif(0xC2), "JPE", 2),
    ("image.pic", b"PIC\x1aX68K image", "PIC", 1),
    ("picture.pic", b"\0" * 600, "PIC", 2),
]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Prefix:
    """A fresh Wine prefix and its wineserver."""

    def __init__(self, folder):
        self.path = os.path.join(folder, "prefix")
        self.env = dict(os.environ, WINEPREFIX=self.path, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        self.env.pop("DISPLAY", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        os.mkdir(self.path)
        subprocess.run(["wineserver", "-p"], env=self.env, check=True, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wine("wineboot", "-i")

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def wine(self, *args, check_status=True):
        # Into files, not pipes: the programs that Wine starts on the side (services, explorer)
        # keep the streams open, and a pipe would not end.
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            status = subprocess.run(["wine", *args], env=self.env, stdin=subprocess.DEVNULL,
                                    stdout=out, stderr=err).returncode
            out.seek(0)
            err.seek(0)
            done = subprocess.CompletedProcess(args, status, out.read(), err.read())
        if check_status and done.returncode != 0:
            raise Failure("wine %s: exit status %d\n%s%s" % (
                " ".join(args), done.returncode, done.stdout.decode(errors="replace"),
                done.stderr.decode(errors="replace")))
        return done

    def unix(self, windows_path):
        drive, rest = windows_path.split(":", 1)
        check(drive.upper() == "C", "not on drive C: " + windows_path)
        return os.path.join(self.path, "drive_c", *rest.strip("\\").split("\\"))

    def msiexec(self, *args):
        self.wine("msiexec", *args)

    def query(self, key, view):
        """The key's values as {name: data} (the unnamed value as ""), or None without the key."""
        done = self.wine("reg", "query", key, "/reg:" + view, check_status=False)
        if done.returncode != 0:
            return None
        values = {}
        for line in done.stdout.decode("utf-8", errors="replace").splitlines():
            if not line.startswith("    "):
                continue
            name, kind, *data = line.strip().split("    ", 2)
            values["" if name == "(Default)" else name] = data[0] if data else ""
            check(kind.startswith("REG_"), "reg query: " + line)
        return values

    def export(self, root):
        """Both registry views of a root, as a set of (view, key, value line)."""
        lines = set()
        for view in ("32", "64"):
            out = os.path.join(self.path, "drive_c", "export.reg")
            self.wine("reg", "export", root, r"C:\export.reg", "/reg:" + view, "/y")
            with open(out, "rb") as f:
                text = f.read().decode("utf-16")
            os.remove(out)
            key = None
            for line in text.splitlines():
                if line.startswith("["):
                    key = line.strip("[]")
                    lines.add((view, key, None))
                elif line and key and not line.startswith("Windows Registry"):
                    lines.add((view, key, line))
        return lines

    def files(self):
        listed = set()
        root = os.path.join(self.path, "drive_c")
        for folder, _, names in os.walk(root):
            for name in names:
                listed.add(os.path.relpath(os.path.join(folder, name), root))
        return listed

    def snapshot(self):
        return self.files(), self.export("HKLM\\SOFTWARE") | self.export("HKCU\\Software")


def write_file(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def recorder_path(extension, type_number):
    return r"C:\recorders\%s-%d.exe" % (extension.lower(), type_number)


def place_recorders(prefix, recorder):
    for extension, type_number in {(s[2], s[3]) for s in SAMPLES}:
        path = prefix.unix(recorder_path(extension, type_number))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        shutil.copy(recorder, path)


def choose(prefix, key_root, extension, type_number):
    prefix.wine("reg", "add", key_root + "\\" + extension, "/v", "App%d" % type_number,
                "/t", "REG_SZ", "/d", recorder_path(extension, type_number), "/f", "/reg:32")


def open_samples(prefix):
    """Opens each sample with `wine start`, through its association, and checks that the program
    chosen for its kind got it."""
    for name, data, _, _ in SAMPLES:
        write_file(prefix.unix("C:\\samples\\" + name), data)
    for name, _, extension, type_number in SAMPLES:
        sample = "C:\\samples\\" + name
        log = prefix.unix(recorder_path(extension, type_number) + ".txt")
        if os.path.exists(log):
            os.remove(log)
        prefix.wine("start", sample)
        # TDDISP does not wait for the program it starts; the log appears when the program ran.
        for _ in range(300):
            if os.path.exists(log):
                break
            time.sleep(0.1)
        check(os.path.exists(log), "%s reached no %s-%d" % (name, extension.lower(), type_number))
        line = open(log, "rb").read().decode("cp1252").splitlines()[0]
        check(sample in line, "%s-%d was started as %r, not with %s" % (
            extension.lower(), type_number, line, sample))


def check_installed(prefix):
    for name in PROGRAMS:
        check(os.path.isfile(prefix.unix(INSTALL_DIR + "\\" + name)), "missing " + name)
    links = [f for f in prefix.files() if f.endswith(os.path.join("Programs", "Tandrel Setup.lnk"))]
    check(links, "no Start menu entry Tandrel Setup")
    check(open(os.path.join(prefix.path, "drive_c", links[0]), "rb").read().find(
        b"TDSETUP.EXE") >= 0, "the Start menu entry does not start TDSETUP.EXE")
    for extension in SERVED:
        progid = "Tandrel." + extension
        command = prefix.query(r"HKLM\SOFTWARE\Classes\%s\shell\open\command" % progid, "32")
        check(command == {"": OPEN_COMMAND}, "%s opens with %r" % (progid, command))
        listed = prefix.query(r"HKLM\SOFTWARE\Classes\.%s\OpenWithProgids" % extension.lower(), "32")
        check(listed is not None and progid in listed, ".%s does not list %s" % (extension, progid))
        capability = prefix.query(MACHINE_CHOICES + r"\Capabilities\FileAssociations", "32")
        check(capability.get("." + extension.lower()) == progid,
              "the capabilities do not give .%s to %s" % (extension.lower(), progid))
    registered = prefix.query(r"HKLM\SOFTWARE\RegisteredApplications", "32")
    check(registered.get("Tandrel") == r"SOFTWARE\Obrenti\Tandrel\Capabilities",
          "RegisteredApplications: %r" % registered)


def check_library_rows(prefix, expected):
    rows = prefix.query(LIBRARY_KEY, "32")
    check(rows is not None, "no library key")
    # Wine's registry lists values by name, whatever the order they were written in.
    check(rows == dict(expected), "library rows %r, not %r" % (rows, dict(expected)))
    # The programs are 32-bit: nothing of Tandrel's store may land in the 64-bit view alone.
    check(prefix.query(r"HKLM\SOFTWARE\Obrenti", "64") is None,
          "the MSI wrote the store into the 64-bit view")


def defaults(prefix):
    return {e: (prefix.query(r"HKLM\SOFTWARE\Classes\." + e.lower(), "32") or {}).get("")
            for e in SERVED}


def case_install(prefix, args):
    before = defaults(prefix)
    prefix.msiexec("/i", args.msi, "/qn")
    check_installed(prefix)
    check_library_rows(prefix, LIBRARY_ROWS)
    check(defaults(prefix) == before, "installing changed a default: %r" % defaults(prefix))


def case_associate(prefix, args):
    prefix.msiexec("/i", args.msi, "/qn", "ASSOCIATE=1")
    check_installed(prefix)
    check(defaults(prefix) == {e: "Tandrel." + e for e in SERVED}, "defaults %r" % defaults(prefix))
    place_recorders(prefix, args.recorder)
    for _, _, extension, type_number in SAMPLES:
        choose(prefix, USER_CHOICES, extension, type_number)
    open_samples(prefix)


def case_rollout(prefix, args):
    prefix.msiexec("/i", args.msi, "/qn", "ASSOCIATE=1")
    place_recorders(prefix, args.recorder)
    # The administrator's file, as README.md gives it; the user chooses nothing.
    lines = ["REGEDIT4", ""]
    for extension in SERVED:
        lines.append("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Obrenti\\Tandrel\\%s]" % extension)
        for _, _, e, type_number in SAMPLES:
            if e == extension:
                lines.append('"App%d"="%s"' % (type_number,
                                               recorder_path(e, type_number).replace("\\", "\\\\")))
        lines.append("")
    write_file(prefix.unix(r"C:\tandrel-defaults.reg"), "\r\n".join(lines).encode("ascii"))
    prefix.wine("reg", "import", r"C:\tandrel-defaults.reg", "/reg:32")
    check(prefix.query(USER_CHOICES + r"\DOC", "32") is None, "the user has choices of their own")
    open_samples(prefix)


def store_of(prefix):
    return {key: prefix.query(key, "32") for key in
            [LIBRARY_KEY, MACHINE_CHOICES + r"\DOC", USER_CHOICES + r"\DOC", USER_CHOICES + r"\PIC"]}


def installed_versions(prefix):
    uninstall = r"HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall"
    done = prefix.wine("reg", "query", uninstall, "/s", "/reg:32")
    text = done.stdout.decode("utf-8", errors="replace")
    versions = []
    for block in text.split("\r\n\r\n"):
        if "DisplayName    REG_SZ    Tandrel" in block:
            versions += [l.split("REG_SZ")[1].strip() for l in block.splitlines()
                         if l.strip().startswith("DisplayVersion")]
    return versions


def case_upgrade(prefix, args):
    prefix.msiexec("/i", args.earlier, "/qn", "ASSOCIATE=1")
    place_recorders(prefix, args.recorder)
    choose(prefix, USER_CHOICES, "DOC", 1)
    choose(prefix, USER_CHOICES, "PIC", 2)
    choose(prefix, MACHINE_CHOICES, "DOC", 2)
    stores = store_of(prefix)
    prefix.msiexec("/i", args.msi, "/qn")
    check(store_of(prefix) == stores, "the upgrade changed the stores: %r, was %r" % (
        store_of(prefix), stores))
    check_installed(prefix)
    check(defaults(prefix) == {e: "Tandrel." + e for e in SERVED},
          "the upgrade lost the defaults: %r" % defaults(prefix))
    check(len(set(installed_versions(prefix))) == 1 and installed_versions(prefix) != [],
          "installed: %r" % installed_versions(prefix))


# What an administrator did to the library key before the upgrade, and what must stay.
DELETED_ROWS = {
    "one-row": (["PIC"], {"DOC": "MYDOC"}),
    "every-row": (SERVED, {}),
}


def case_deleted_row(prefix, args, variant):
    deleted, changed = DELETED_ROWS[variant]
    prefix.msiexec("/i", args.earlier, "/qn")
    for extension in deleted:
        prefix.wine("reg", "delete", LIBRARY_KEY, "/v", extension, "/f", "/reg:32")
    for extension, library in changed.items():
        prefix.wine("reg", "add", LIBRARY_KEY, "/v", extension, "/t", "REG_SZ", "/d", library,
                    "/f", "/reg:32")
    expected = [(e, changed.get(e, l)) for e, l in LIBRARY_ROWS if e not in deleted]
    check_library_rows(prefix, expected)
    prefix.msiexec("/i", args.msi, "/qn")
    check_installed(prefix)
    check_library_rows(prefix, expected)


STORE_KEYS = {"SOFTWARE\\OBRENTI", "SOFTWARE\\OBRENTI\\TANDREL"} | {
    "SOFTWARE\\OBRENTI\\TANDREL\\" + name for name in SERVED + ["LIBRARY"]}


def kept_on_removal(entry):
    """The stores, which a removal keeps (in either view), and the empty keys that Windows
    Installer keeps for its own records."""
    _, key, line = entry
    path = key.upper().partition("\\")[2]
    path = path.replace("WOW6432NODE\\", "")
    if path in STORE_KEYS:
        return True
    return line is None and path.split("\\")[-1] in ("INSTALLER", "FEATURES", "PRODUCTS",
                                                      "UPGRADECODES", "USERDATA", "S-1-5-18",
                                                      "COMPONENTS")


def case_uninstall(prefix, args):
    files_before, registry_before = prefix.snapshot()
    prefix.msiexec("/i", args.msi, "/qn", "ASSOCIATE=1")
    choose(prefix, USER_CHOICES, "DOC", 1)
    choose(prefix, MACHINE_CHOICES, "JPG", 2)
    stores = store_of(prefix)
    prefix.msiexec("/x", args.msi, "/qn")
    files_after, registry_after = prefix.snapshot()
    check(files_after == files_before, "uninstalling left files %r and took %r" % (
        sorted(files_after - files_before), sorted(files_before - files_after)))
    left = sorted((e for e in registry_after - registry_before if not kept_on_removal(e)), key=repr)
    taken = sorted(registry_before - registry_after, key=repr)
    check(not left and not taken, "uninstalling left %r and took %r" % (left, taken))
    check(store_of(prefix) == stores, "uninstalling changed the stores")


def case_tables(_, args):
    """The MSI's tables, read back with msiinfo, hold what README.md says."""
    def table(name):
        done = subprocess.run(["msiinfo", "export", args.msi, name], capture_output=True, check=True)
        return [line.split("\t") for line in done.stdout.decode().splitlines()[3:]]

    summary = subprocess.run(["msiinfo", "suminfo", args.msi], capture_output=True, check=True)
    check("Template: Intel;1033" in summary.stdout.decode(), "not a 32-bit package")
    properties = dict((row[0], row[1]) for row in table("Property"))
    check(properties.get("ProductVersion") == args.version,
          "ProductVersion %r, not %s" % (properties.get("ProductVersion"), args.version))
    check(properties.get("ALLUSERS") == "1", "not for all users")
    check(sorted(row[2].split("|")[-1] for row in table("File")) == sorted(PROGRAMS),
          "files %r" % table("File"))
    directories = {row[0]: row for row in table("Directory")}
    check(directories["INSTALLDIR"][1:] == ["ProgramFilesFolder", "Tandrel"],
          "installed into %r" % directories["INSTALLDIR"])
    shortcuts = table("Shortcut")
    check([(s[1], s[2], s[4]) for s in shortcuts] == [
        ("ProgramMenuFolder", "Tandrel Setup", "[#TDSETUP.EXE]")], "shortcuts %r" % shortcuts)
    registry = {(row[2], row[3], row[4]) for row in table("Registry")}
    for extension in SERVED:
        progid = "Tandrel." + extension
        for row in [("SOFTWARE\\Classes\\%s\\shell\\open\\command" % progid, "",
                     '"[#TDDISP.EXE]" "%1"'),
                    ("SOFTWARE\\Classes\\.%s\\OpenWithProgids" % extension.lower(), progid, "")]:
            check(row in registry, "no Registry row %r" % (row,))
    # Nothing in the table makes a default or writes the store: the custom actions do, by rule.
    for key, name, _ in registry:
        check(not (key.lower().startswith("software\\classes\\.") and name == ""),
              "a Registry row sets a default: " + key)
        check("library" not in key.lower(), "a Registry row writes the library key: " + key)
    actions = {row[0]: row for row in table("CustomAction")}
    check(sorted(actions) == ["Associate", "CreateLibraryKey", "Unassociate"], "actions %r" % actions)
    sequence = {row[0]: row[1] for row in table("InstallExecuteSequence")}
    check(sequence.get("Associate") ==
          '(ASSOCIATE="1" OR TANDRELDEFAULT="Tandrel.DOC") AND NOT (REMOVE~="ALL")',
          "Associate runs when %r" % sequence.get("Associate"))
    check(sequence.get("Unassociate") == 'REMOVE~="ALL" AND NOT UPGRADINGPRODUCTCODE',
          "Unassociate runs when %r" % sequence.get("Unassociate"))


CASES = {
    "install": case_install,
    "associate": case_associate,
    "rollout": case_rollout,
    "upgrade": case_upgrade,
    "uninstall": case_uninstall,
    "deleted-one-row": lambda p, a: case_deleted_row(p, a, "one-row"),
    "deleted-every-row": lambda p, a: case_deleted_row(p, a, "every-row"),
}


class Arguments:
    def __init__(self, argv):
        self.case, self.msi, self.earlier, self.recorder, self.version = argv[1:6]


def main(argv):
    args = Arguments(argv)
    if args.case == "tables":
        case_tables(None, args)
        return 0
    with tempfile.TemporaryDirectory(prefix="msi-" + args.case + "-") as folder:
        for name in ("msi", "earlier"):
            copy = os.path.join(folder, name + ".msi")
            shutil.copy(getattr(args, name), copy)
            setattr(args, name, "Z:" + copy.replace("/", "\\"))
        prefix = Prefix(folder)
        try:
            CASES[args.case](prefix, args)
        finally:
            prefix.stop()
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except Failure as failure:
        print("FAILED: %s" % failure, file=sys.stderr)
        sys.exit(1)

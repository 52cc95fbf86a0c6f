# SPDX-License-Identifier: MIT
"""Reads TDSETUP's accessibility tree through AT-SPI, as a screen reader does, and finds each
control of its message box, its dialog and its About box by name and role.
Usage: /usr/bin/python3 accessibility_tree.py en|ja   (tdsetup runs on the session's bus, started
with a library row that fails, so that message 199 comes first)."""
import subprocess
import sys
import time

import pyatspi

NAMES = {
    "en": {
        "message": "The library is not working properly. Please contact its developer.",
        "dialog": [("combo box", "Extension:"), ("list", "File types"), ("text", "Program to run:"),
                   ("push button", "Browse..."), ("push button", "Set"), ("push button", "Close"),
                   ("label", "Extension:"), ("label", "API Version :"), ("label", "Program to run:")],
        "about": "About Zaduved Avoza",
    },
    "ja": {
        "message": "DLL の動作が不良です.開発元へ連絡してください.",
        "dialog": [("combo box", "拡張子(E):"), ("list", "ファイルの種類"),
                   ("text", "実行するアプリケーションプログラム(P) :"), ("push button", "参照(B)..."),
                   ("push button", "設定(S)"), ("push button", "閉じる(C)"), ("label", "拡張子(E):"),
                   ("label", "API Version :"), ("label", "実行するアプリケーションプログラム(P) :")],
        "about": "バージョン情報",
    },
}
ABOUT = [("image", "tdsetup"), ("label", "Tandrel Version 2.3"), ("label", "Copyright (C) Obrenti"),
         ("label", "All rights reserved."), ("push button", "OK")]

failures = []


def wait_for(find, what, timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    print(f"FAIL: {what} never appeared")
    sys.exit(1)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "tdsetup":
            return app
    return None


def window(app, role, name=None, holding=None):
    """The top-level window of that role (and name, or holding a label with that text)."""
    for child in app:
        if child is None or child.getRoleName() != role:
            continue
        if name is not None and child.name != name:
            continue
        if holding is not None and find(child, "label", holding) is None:
            continue
        return child
    return None


def find(root, role, name):
    for child in root:
        if child is None:
            continue
        if child.getRoleName() == role and child.name == name:
            return child
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def expect(root, role, name, where):
    control = find(root, role, name)
    if control is None:
        failures.append(f"{where}: no {role} named {name!r}")
    return control


def press(button):
    action = button.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() == "press":
            action.doAction(i)
            return
    failures.append(f"{button.name!r} cannot be pressed")


def main():
    names = NAMES[sys.argv[1]]
    app = wait_for(application, "tdsetup on the accessibility bus")

    box = wait_for(lambda: window(app, "alert", holding=names["message"]), "message 199")
    ok = expect(box, "push button", "OK", "message box")
    if ok is None:
        return
    press(ok)

    dialog = wait_for(lambda: window(app, "dialog", "Zaduved Avoza"), "the setup dialog")
    for role, name in names["dialog"]:
        expect(dialog, role, name, "setup dialog")

    # The About box, from the keyboard: Shift+F10 opens the system menu, A its About entry.
    # The keys go to the focused window: the dialog, once it is active again.
    wait_for(lambda: True if dialog.getState().contains(pyatspi.STATE_ACTIVE) else None,
             "the setup dialog's activation")
    subprocess.run(["xdotool", "key", "--delay", "200", "shift+F10", "a"], check=True, timeout=30)
    about = wait_for(lambda: window(app, "dialog", names["about"]), "the About box")
    for role, name in ABOUT:
        expect(about, role, name, "About box")
    about_ok = find(about, "push button", "OK")
    if about_ok is not None:
        press(about_ok)
    wait_for(lambda: None if window(app, "dialog", names["about"]) else True, "the About box's end")

    close = find(dialog, "push button", names["dialog"][5][1])
    if close is not None:
        press(close)


main()
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)

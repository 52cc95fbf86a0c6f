# SPDX-License-Identifier: MIT
"""Reads TDSETUP's accessibility tree through AT-SPI, as a screen reader does, and finds each
control of its message box, its dialog and its About box by name and role.
Usage: /usr/bin/python3 accessibility_tree.py en|ja   (tdsetup runs on the session's bus, started
with a library row that fails, so that message 199 comes first, and everyone's default for DOC
type 1). It checks the focus, the extension box's value after Down, the grey choice and a failed Set's
box too."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

NAMES = {
    "en": {
        "message": "The library is not working properly. Please contact its developer.",
        "dialog": [("combo box", "Extension:"), ("list", "File types"), ("text", "Program to run:"),
                   ("push button", "Browse..."), ("push button", "Set"), ("push button", "Close"),
                   ("label", "Extension:"), ("label", "API Version :"), ("label", "Program to run:")],
        "about": "About Zaduved Avoza",
        "default": "everyone's default: /usr/bin/everyone",
        "not_executable": "The specified file is not in executable format.",
        "why": "There is no file of this name. Give the program's full path.",
    },
    "ja": {
        "message": "DLL の動作が不良です.開発元へ連絡してください.",
        "dialog": [("combo box", "拡張子(E):"), ("list", "ファイルの種類"),
                   ("text", "実行するアプリケーションプログラム(P) :"), ("push button", "参照(B)..."),
                   ("push button", "設定(S)"), ("push button", "閉じる(C)"), ("label", "拡張子(E):"),
                   ("label", "API Version :"), ("label", "実行するアプリケーションプログラム(P) :")],
        "about": "バージョン情報",
        "default": "全ユーザーの既定: /usr/bin/everyone",
        "not_executable": "指定されたファイルは実行可能形式ではありません",
        "why": "この名前のファイルはありません.プログラムのフルパスを指定してください.",
    },
}
ABOUT = [("image", "tdsetup"), ("label", "Tandrel Version 2.3"), ("label", "Copyright (C) Obrenti"),
         ("label", "All rights reserved."), ("push button", "OK")]

failures = []


def wait_for(find, what, timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        try:
            found = find()
        except GLib.GError:  # a window that went while it was read: read again
            found = None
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


def focused(root):
    """Every object below root that reports the focus."""
    found = []
    for child in root:
        if child is None:
            continue
        if child.getState().contains(pyatspi.STATE_FOCUSED):
            found.append(f"{child.getRoleName()} {child.name!r}")
        found += focused(child)
    return found


def combo_row(combo):
    """The extension box's value as a screen reader reads it: its text, and the selected row of
    its list."""
    text = combo.queryText()
    selected = [item.name for item in combo[0] if item.getState().contains(pyatspi.STATE_SELECTED)]
    return text.getText(0, text.characterCount), selected


def events_during(action, seconds=2.0):
    """The name-change and focus events that action causes, as (event type, role, name)."""
    seen = []

    def listener(event):
        seen.append((event.type, event.source.getRoleName(), event.source.name))

    # Qt sends an event only of a kind that some listener asked for; a screen reader asks for
    # these, and so must the test, or the combo box's change of row would send nothing.
    kinds = ["object:property-change:accessible-name", "object:state-changed:focused", "focus:",
             "object:property-change:accessible-value", "object:selection-changed"]
    pyatspi.Registry.registerEventListener(listener, *kinds)
    # The action runs once the registry delivers to the listener, inside its loop.
    GLib.timeout_add(500, lambda: action() and False)
    GLib.timeout_add(int(500 + seconds * 1000), pyatspi.Registry.stop)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(listener, *kinds)
    return seen


def check_focus_and_value(dialog, names):
    """One object has the focus, the extension box; its value follows Down; the grey choice is
    told as everyone's default."""
    if focused(dialog) != [f"combo box {names['dialog'][0][1]!r}"]:
        failures.append(f"focused at start: {focused(dialog)}")
    combo = find(dialog, "combo box", names["dialog"][0][1])
    if combo is None:
        return
    if combo_row(combo) != ("AAA", ["AAA"]):
        failures.append(f"extension box at start: {combo_row(combo)}")
    seen = events_during(lambda: subprocess.run(["xdotool", "key", "Down"], check=True, timeout=30))
    if combo_row(combo) != ("DOC", ["DOC"]):
        failures.append(f"extension box after Down: {combo_row(combo)}")
    # The version box's text changes, and with it its name; the extension box keeps its name and
    # the focus, so it gets no name change and nothing else a focus event.
    for kind, role, name in seen:
        renamed = kind.startswith("object:property-change:accessible-name")
        focus = kind.startswith("focus") or kind.startswith("object:state-changed:focused")
        if (renamed and role == "combo box") or (focus and role != "combo box"):
            failures.append(f"after Down, a spurious {kind} of the {role} {name!r}")
    if not any(kind.startswith("object:property-change:accessible-value") for kind, _, _ in seen):
        failures.append(f"after Down, no value change of the extension box: {seen}")
    if focused(dialog) != [f"combo box {names['dialog'][0][1]!r}"]:
        failures.append(f"focused after Down: {focused(dialog)}")
    path = find(dialog, "text", names["dialog"][2][1])
    if path is not None and path.description != names["default"]:
        failures.append(f"the grey choice is told as {path.description!r}")


def labels(root):
    found = []
    for child in root:
        if child is None:
            continue
        if child.getRoleName() == "label":
            found.append(child.name)
        found += labels(child)
    return found


def check_failed_set(app, names):
    """A failed Set's box gives the typed text and why, read as a screen reader reads it."""
    typed = "/nonexistent/program"
    subprocess.run(["xdotool", "key", "--delay", "100", "alt+p"], check=True, timeout=30)
    subprocess.run(["xdotool", "type", "--delay", "20", typed], check=True, timeout=30)
    subprocess.run(["xdotool", "key", "alt+s"], check=True, timeout=30)
    box = wait_for(lambda: window(app, "alert", holding=names["not_executable"]), "message 201")
    if not any(typed in text and names["why"] in text for text in labels(box)):
        failures.append(f"message 201 tells {labels(box)}")
    ok = expect(box, "push button", "OK", "message 201")
    if ok is not None:
        press(ok)
    wait_for(lambda: None if window(app, "alert", holding=names["not_executable"]) else True,
             "message 201's end")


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
    wait_for(lambda: True if dialog.getState().contains(pyatspi.STATE_ACTIVE) else None,
             "the setup dialog's activation")
    check_focus_and_value(dialog, names)
    check_failed_set(app, names)
    # Without a window manager, the focus goes back to the dialog only when given.
    subprocess.run(["xdotool", "search", "--name", "^Zaduved Avoza$", "windowfocus", "--sync"],
                   check=True, timeout=30)
    wait_for(lambda: True if dialog.getState().contains(pyatspi.STATE_ACTIVE) else None,
             "the setup dialog's activation")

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

#!/usr/bin/env python3
"""Reads the real game as a screen reader does, through the accessibility bus.

Run under an X server and a D-Bus session (the test command starts both):
    a11y_check.py path/to/voduz

Checks that the title's text is read as a label, that the face selection
button is listed as a push button that the reader can press, and that the
press does what a click does: the face shown changes. Then, that the help's
page reads as the help is written (without the joiners that hold its phrases
together where drawn), and that the text changes it tells when a link shows
another topic turn the reader's copy into the new page. Then, in the add-face
dialog, that the name box's drop-down list is read row by row, that the row
the arrow keys move to is the focused one, and that pressing a row chooses
that face.

The game runs from a copy of its folder, so that the catalogue is the test's.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

TITLE_TEXT = "どこかをクリックするとゲームが始まります。"
SELECT_FACE = "顔選択"
NAMES = ["トナカイ", "雪だるま", "サンタ", "ゆきおんな"]
HELP_TITLE = "voduz の遊び方"
# Lines of the help as written; drawn, their phrases are held together by
# word joiners, and a number by a no-break space to its unit.
HELP_LINES = ["好きな顔が出たら「スタート」ボタンを押して下さい。",
              "メニューの「ゲーム」－「顔の作成」で、250 × 250 ピクセル以下の好きな画像から新しい顔を作れます。",
              "F11 キーか、メニューの「表示」－「全画面表示」で画面いっぱいになり"]


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def pump():
    """Delivers the events the reader has been sent meanwhile."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, probe, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump()
        try:
            found = probe()
        except Exception:  # objects come and go while the window is built
            found = None
        if found:
            return found
        time.sleep(0.2)
    fail("timed out waiting for " + what)


def descendants(acc):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def find(app, predicate):
    for acc in descendants(app):
        if predicate(acc):
            return acc
    return None


def the_game(desktop):
    for app in desktop:
        if app is not None and app.name == "voduz":
            return app
    return None


def screen_pixels(extents):
    x, y, w, h = extents
    return subprocess.run(
        ["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y), "-depth", "8", "rgb:-"],
        check=True, capture_output=True).stdout


def catalogue_line(fields):
    fields = fields + [""] * (15 - len(fields))
    return (",".join('"%s"' % f for f in fields)).encode("cp932") + b"\r\n"


def copy_game(binary, folder):
    """The game's files in a folder of the test's own, with a catalogue of
    NAMES (oldest first), every face drawn with sample face 1's pictures
    under names of its own."""
    game_dir = os.path.dirname(os.path.abspath(binary))
    for name in os.listdir(game_dir):
        source = os.path.join(game_dir, name)
        if os.path.isfile(source):
            shutil.copy2(source, folder)
    sample = ["sample1-kao.BMP", "sample1-kao2.BMP", "sample1-rme.bmp", "sample1-lme.bmp",
              "sample1-hana.gif", "sample1-kuti.bmp"]
    lines = b""
    for n, face in enumerate(NAMES):
        paths = []
        for i, picture in enumerate(sample):
            path = os.path.join(folder, "face%d-%d%s" % (n, i, os.path.splitext(picture)[1]))
            shutil.copy(os.path.join(folder, picture), path)
            paths.append(path)
        lines += catalogue_line([face] + paths)
    with open(os.path.join(folder, "kao.text"), "wb") as f:
        f.write(lines)
    return os.path.join(folder, os.path.basename(binary))


def centre(acc):
    x, y, w, h = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return x + w // 2, y + h // 2


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)
    time.sleep(0.3)


def action_index(acc, name):
    action = acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if name not in names:
        fail("%s (%s) offers no %s action: %s" % (acc.name, acc.getRoleName(), name, names))
    return action, names.index(name)


def check_help(app):
    """The help's page, read as written, and followed as it changes."""
    def open_help():
        item = find(app, lambda a: a.name == "ヘルプ" and a.getRole() == pyatspi.ROLE_MENU_ITEM and showing(a))
        if item is None:
            return None
        click(*centre(item))
        return True

    wait_for("the help menu", open_help, 10)
    page = wait_for("the help page", lambda: find(
        app, lambda a: a.getRole() == pyatspi.ROLE_TEXT and a.name == HELP_TITLE and showing(a)), 10)
    text = page.queryText()
    read = text.getText(0, -1)
    if "\u2060" in read or "\u00a0" in read:
        fail("the help page reads with its joiners: %r" % read[:200])
    for line in HELP_LINES:
        if line not in read:
            fail("the help page does not read %r" % line)
    print("the help page reads as written: %r" % HELP_LINES[0])

    # A braille display keeps a copy of the page and follows its changes:
    # the contents line's link to the next topic, clicked where the reader
    # says the link's text is, changes the copy into the new page.
    changes = []

    def changed(event):
        if event.source is not None and event.source.getRole() == pyatspi.ROLE_TEXT:
            changes.append((event.type, event.detail1, event.detail2, event.any_data))

    pyatspi.Registry.registerEventListener(changed, "object:text-changed")
    link = read.index("顔の追加")
    x, y, w, h = text.getCharacterExtents(link + 1, pyatspi.DESKTOP_COORDS)
    if w <= 0 or h <= 0:
        fail("the help page gives no box for the link's text: %s" % ((x, y, w, h),))
    click(x + w // 2, y + h // 2)

    def replayed():
        kept = read
        for kind, position, length, data in changes:
            if kind.endswith(":insert"):
                kept = kept[:position] + data + kept[position:]
            elif kind.endswith(":delete"):
                if kept[position:position + length] != data:
                    fail("the reader was told of removing %r where its copy has %r"
                         % (data[:40], kept[position:position + length][:40]))
                kept = kept[:position] + kept[position + length:]
        return "顔の追加ダイアログ" in kept and kept == text.getText(0, -1)

    wait_for("the page's changes to make the new page", replayed, 10)
    pyatspi.Registry.deregisterEventListener(changed, "object:text-changed")
    print("the reader's copy followed %d changes to the next topic" % len(changes))

    key("Escape")
    wait_for("the help closed", lambda: not showing(page), 5)


def check_name_list(app):
    """The add-face dialog's list of catalogued names, as a reader meets it."""
    def open_menu():
        menu = find(app, lambda a: a.name == "ゲーム" and showing(a))
        if menu is None:
            return None
        click(*centre(menu))
        item = wait_for("the menu item 顔の追加", lambda: find(
            app, lambda a: a.name == "顔の追加" and a.getRole() == pyatspi.ROLE_MENU_ITEM and showing(a)), 5)
        click(*centre(item))
        return True

    wait_for("the game menu", open_menu, 10)
    combo = wait_for("the name box", lambda: find(
        app, lambda a: a.getRole() == pyatspi.ROLE_COMBO_BOX and a.name == "顔の名前" and showing(a)), 10)

    # Its list is its last child, every name a row, newest first.
    listed = combo.getChildAtIndex(combo.childCount - 1)
    if listed is None or listed.getRole() != pyatspi.ROLE_LIST:
        fail("the name box's last child is %s, not a list" % (listed and listed.getRoleName()))
    rows = [listed.getChildAtIndex(i) for i in range(listed.childCount)]
    for row in rows:
        if row.getRole() != pyatspi.ROLE_LIST_ITEM:
            fail("row %r is a %s, not a list item" % (row.name, row.getRoleName()))
    read = [row.name for row in rows]
    expected = list(reversed(NAMES))
    if read != expected:
        fail("the list reads %s, not %s" % (read, expected))
    print("the name list reads, row by row: %s" % read)

    # Opened, the list takes the focus on its current row; the arrow keys
    # move it row by row. The reader is told of each.
    told = []

    def heard(event):
        if event.detail1 == 1 and event.source is not None:
            told.append((event.source.getRole(), event.source.name))

    def check_told(i, how):
        wait_for("the reader told of row %d" % i, lambda: (pyatspi.ROLE_LIST_ITEM, rows[i].name) in told, 5)
        focused = [r.name for r in rows if r.getState().contains(pyatspi.STATE_FOCUSED)]
        if focused != [rows[i].name]:
            fail("the reader was told of %r, but the focused rows are %s" % (rows[i].name, focused))
        print("%s: the reader is told of %r, the focused row" % (how, rows[i].name))

    pyatspi.Registry.registerEventListener(heard, "object:state-changed:focused")
    action, show = action_index(combo, "ShowMenu")
    if not action.doAction(show):
        fail("the name box refused to open its list")
    wait_for("the list shown", lambda: showing(listed), 5)
    check_told(0, "opened")
    for i in (1, 2):
        key("Down")
        check_told(i, "Down")
    pyatspi.Registry.deregisterEventListener(heard, "object:state-changed:focused")

    chosen = rows[3]
    action, press = action_index(chosen, "Press")
    if not action.doAction(press):
        fail("the row %r refused the press" % chosen.name)
    guidance = "「%s」でよければ" % chosen.name
    wait_for("the dialog to show the chosen face", lambda: find(
        app, lambda a: a.getRole() == pyatspi.ROLE_LABEL and guidance in a.name and showing(a)), 10)
    print("pressing the row %r chose that face" % chosen.name)

    # Opened again, the list is at the chosen face, and says so.
    del told[:]
    pyatspi.Registry.registerEventListener(heard, "object:state-changed:focused")
    if not action_index(combo, "ShowMenu")[0].doAction(show):
        fail("the name box refused to open its list again")
    check_told(3, "opened again")
    pyatspi.Registry.deregisterEventListener(heard, "object:state-changed:focused")


def click(x, y):
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
    time.sleep(0.1)
    subprocess.run(["xdotool", "click", "1"], check=True)


def main():
    if len(sys.argv) != 2:
        print("usage: a11y_check.py path/to/voduz", file=sys.stderr)
        return 2
    # Connecting first starts the accessibility bus, which the game then finds.
    desktop = pyatspi.Registry.getDesktop(0)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", SDL_AUDIODRIVER="dummy")
    env.pop("QT_QPA_PLATFORM", None)
    folder = tempfile.mkdtemp(prefix="voduz-a11y-")
    game = subprocess.Popen([copy_game(sys.argv[1], folder)], env=env)
    try:
        app = wait_for("the game on the accessibility bus", lambda: the_game(desktop), 30)

        title = wait_for("the title text", lambda: find(
            app, lambda a: TITLE_TEXT in a.name and showing(a)), 30)
        if title.getRole() != pyatspi.ROLE_LABEL:
            fail("the title text is a %s, not a label" % title.getRoleName())
        print("title text read as a label: %r" % title.name)

        # The title waits for a click anywhere; the reader's pointer is xdotool.
        frame = wait_for("the window", lambda: find(app, lambda a: a.getRole() == pyatspi.ROLE_FRAME), 5)
        fx, fy, fw, fh = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)

        def selection_shown():
            button = find(app, lambda a: a.name == SELECT_FACE and a.getRole() == pyatspi.ROLE_PUSH_BUTTON)
            if button is not None and showing(button):
                return button
            click(fx + fw - 10, fy + fh // 2)
            return None

        button = wait_for("the selection screen", selection_shown, 30)
        action = button.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        print("%s: %s, actions %s" % (SELECT_FACE, button.getRoleName(), names))
        if "Press" not in names:
            fail("%s offers no press action: %s" % (SELECT_FACE, names))

        face = wait_for("the face picture", lambda: find(
            app, lambda a: a.getRole() == pyatspi.ROLE_IMAGE and a.name == "顔" and showing(a)), 10)
        extents = face.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        before = screen_pixels(extents)
        # Nothing else changes the face meanwhile: any change is the press's.
        time.sleep(1.0)
        if screen_pixels(extents) != before:
            fail("the face picture changes by itself")
        if not action.doAction(names.index("Press")):
            fail("the press action was refused")
        wait_for("the next face after the press", lambda: screen_pixels(extents) != before, 10)
        print("pressing %s through the reader showed the next face" % SELECT_FACE)

        check_help(app)
        check_name_list(app)
        return 0
    finally:
        game.kill()
        game.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())

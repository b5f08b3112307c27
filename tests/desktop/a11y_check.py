#!/usr/bin/env python3
"""Reads the real game as a screen reader does, through the accessibility bus.

Run under an X server and a D-Bus session (the test command starts both):
    a11y_check.py path/to/voduz

Checks that the title's text is read as a label, that the face selection
button is listed as a push button that the reader can press, and that the
press does what a click does: the face shown changes.
"""

import os
import subprocess
import sys
import time

import pyatspi

TITLE_TEXT = "どこかをクリックするとゲームが始まります。"
SELECT_FACE = "顔選択"


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def wait_for(what, probe, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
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
    game = subprocess.Popen([sys.argv[1]], env=env)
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
        return 0
    finally:
        game.kill()
        game.wait()


if __name__ == "__main__":
    sys.exit(main())

"""The calculator window as a screen reader reads it, through AT-SPI.

Run by run_accessibility_test.sh inside a D-Bus session of its own: starts a
virtual display (the toolkit's AT-SPI bridge needs a real display platform; the
offscreen one has none), the accessibility bus, then the window in Russian with
the bridge switched on and a copy of a firmware opened, and reads its tree as
Orca does. Keys go in through the AT-SPI registry as a user's keys would.

Usage: accessibility_test.py PROGRAM
"""

import atexit
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import pyatspi
from gi.repository import Gio, GLib

PROGRAM = None
processes = []
app = None
# The firmware the window opens at start (its configuration is the default one).
FIRMWARE = None

# The keys of the virtual display's keyboard (evdev key codes).
CONTROL, SHIFT, KEY_A, KEY_E, KEY_H, F1, ESCAPE, UP, DOWN = 37, 50, 38, 26, 43, 67, 9, 111, 116
PAGE_UP, PAGE_DOWN = 112, 117
KEY_S, RETURN = 39, 36
DIGITS = {str(digit % 10): 9 + digit for digit in range(1, 11)}  # "1" is 10, "0" is 19


def wait_for(condition, seconds=15.0, what="a condition"):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = condition()
        if found:
            return found
        time.sleep(0.1)
    raise AssertionError(f"gave up waiting for {what}")


def find_app():
    for candidate in pyatspi.Registry.getDesktop(0):
        if candidate is not None and candidate.name == os.path.basename(PROGRAM):
            return candidate
    return None


def start_display():
    """A virtual display of a laptop's size, on the first free number; the
    registry's keys and clicks go to it too."""
    reading, writing = os.pipe()
    processes.append(subprocess.Popen(
        ["Xvfb", "-displayfd", str(writing), "-screen", "0", "1366x768x24", "-nolisten", "tcp"],
        pass_fds=[writing]))
    os.close(writing)
    with os.fdopen(reading) as number:
        os.environ["DISPLAY"] = ":" + number.readline().strip()


# The desktop service that shows programs' menus in a bar of its own (Unity,
# and Plasma with its global menu): a program that finds it on the session bus
# may hand it its menus instead of showing them in its window.
REGISTRAR_INTERFACE = """
<node>
  <interface name="com.canonical.AppMenu.Registrar">
    <method name="RegisterWindow">
      <arg type="u" name="windowId" direction="in"/>
      <arg type="o" name="menuObjectPath" direction="in"/>
    </method>
    <method name="UnregisterWindow">
      <arg type="u" name="windowId" direction="in"/>
    </method>
  </interface>
</node>
"""


def offer_global_menu():
    """Takes every menu a program registers, on a thread of its own, for as
    long as the test runs."""
    ready = threading.Event()

    def serve():
        context = GLib.MainContext()
        context.push_thread_default()
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        interface = Gio.DBusNodeInfo.new_for_xml(REGISTRAR_INTERFACE).interfaces[0]
        bus.register_object("/com/canonical/AppMenu/Registrar", interface,
                            lambda *call: call[-1].return_value(None), None, None)
        Gio.bus_own_name_on_connection(bus, "com.canonical.AppMenu.Registrar",
                                       Gio.BusNameOwnerFlags.NONE, lambda *owned: ready.set(),
                                       None)
        loop = GLib.MainLoop(context)
        loop.run()

    threading.Thread(target=serve, daemon=True).start()
    assert ready.wait(10), "the menu registrar did not start"


def start_window():
    """The accessibility bus and the window on it; None when the window did not
    come up (its display was taken meanwhile by another server)."""
    processes.append(
        subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"]))
    time.sleep(1)
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    window = subprocess.Popen([PROGRAM, "--language", "ru", FIRMWARE], env=environment)
    processes.append(window)
    return wait_for(lambda: find_app() or window.poll() is not None,
                    what="the window on the accessibility bus")


def stop_all():
    for process in reversed(processes):
        if process.poll() is None:
            process.terminate()
            process.wait(10)
    processes.clear()


def setUpModule():
    global app, FIRMWARE
    # Whatever fails, no server outlives the test (ctest would wait for it).
    atexit.register(stop_all)
    folder = tempfile.mkdtemp(prefix="korvix-accessibility-")
    atexit.register(shutil.rmtree, folder, True)
    FIRMWARE = os.path.join(folder, "fw20k.hex")
    shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "hexfile",
                             "fixtures", "firmware_16_crlf.hex"), FIRMWARE)
    offer_global_menu()
    for attempt in range(3):
        start_display()
        app = start_window()
        if app is not True:
            break
        stop_all()
    assert app not in (None, True), "the window did not start"
    # The first calculation (300 ms after start) gives the code boxes their notes.
    wait_for(lambda: find(lambda o: o.name == "Код 1" and o.description), what="the codes")
    # A click on the schematic makes it the active window (there is no window
    # manager to do it), so that it gets the keys.
    picture = find(lambda o: o.getRole() == pyatspi.ROLE_IMAGE)
    x, y, width, height = picture.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(x + width // 2, y + height // 2, "b1c")
    frame = app.getChildAtIndex(0)
    wait_for(lambda: frame.getState().contains(pyatspi.STATE_ACTIVE), what="the active window")


def tearDownModule():
    stop_all()


def walk(obj):
    yield obj
    for index in range(obj.childCount):
        child = obj.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def find(condition):
    for obj in walk(app):
        if condition(obj):
            return obj
    return None


def named(name):
    found = find(lambda o: o.name == name and o.getRole() != pyatspi.ROLE_LABEL)
    assert found is not None, f"nothing is called {name!r}"
    return found


def press(*codes):
    """Presses the keys one after another and lets them go in reverse order."""
    for code in codes:
        pyatspi.Registry.generateKeyboardEvent(code, None, pyatspi.KEY_PRESS)
    for code in reversed(codes):
        pyatspi.Registry.generateKeyboardEvent(code, None, pyatspi.KEY_RELEASE)


def focus(accessible, what):
    """Gives the control the keyboard focus and waits until it has it."""
    accessible.queryComponent().grabFocus()
    wait_for(lambda: accessible.getState().contains(pyatspi.STATE_FOCUSED), what=what)


def retype(digits):
    """Replaces the text of the focused box by the digits, typed."""
    press(CONTROL, KEY_A)
    for digit in digits:
        press(DIGITS[digit])


def events_while(kinds, action, until, seconds=10.0):
    """The events of the kinds that arrive while the action runs, until one
    matches or the time is up."""
    seen = []
    loop = GLib.MainLoop()

    def listener(event):
        seen.append((event.type, event.source.getRole(), event.source.name, event.detail1,
                     event.source.description))
        if until(seen[-1]):
            loop.quit()

    pyatspi.Registry.registerEventListener(listener, *kinds)
    GLib.timeout_add(200, lambda: action() and False)
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()
    pyatspi.Registry.deregisterEventListener(listener, *kinds)
    return seen


def alert_after(action):
    """The caption, the first line of the description, the first line of the
    first label and the names of the buttons inside the alert window that the
    action brings up; closes it with Escape."""
    def alert(event):
        return event[0] == "window:activate" and event[1] == pyatspi.ROLE_ALERT
    seen = events_while(["window:activate"], action, alert)
    alerts = [event for event in seen if alert(event)]
    assert len(alerts) == 1, seen
    window = find(lambda o: o.getRole() == pyatspi.ROLE_ALERT)
    labels = [o.name for o in walk(window) if o.getRole() == pyatspi.ROLE_LABEL and o.name]
    buttons = [o.name for o in walk(window) if o.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    press(ESCAPE)
    wait_for(lambda: find(lambda o: o.getRole() == pyatspi.ROLE_ALERT) is None,
             what="the alert closed")
    return (alerts[0][2], alerts[0][4].split("\n")[0],
            labels[0].split("\n")[0] if labels else None, buttons)


def chart_lines():
    return named("График кодов").description.split("\n")


def code_notes():
    return [named(f"Код {led}").description.replace("\n", " ") for led in range(1, 13)]


class WindowThroughAtSpi(unittest.TestCase):
    # A list is called by what it chooses; its entry is the selected item of
    # its list, where a screen reader finds the value of a combo box.
    def test_lists_named_by_what_they_choose(self):
        for name, entry in (("Единица измерения", "об/мин (1,0 имп)"), ("RC-фильтр", "12 msec")):
            with self.subTest(name):
                combo = named(name)
                self.assertEqual(combo.getRole(), pyatspi.ROLE_COMBO_BOX)
                entries = combo.getChildAtIndex(0)
                self.assertEqual(entries.name, name)
                selected = [item.name for item in entries
                            if item.getState().contains(pyatspi.STATE_SELECTED)]
                self.assertEqual(selected, [entry])

    # The menu bar stays in the window, where its layout has room for it, also
    # where the desktop offers to show programs' menus in its own bar.
    def test_menu_bar_stays_in_the_window(self):
        bar = find(lambda o: o.getRole() == pyatspi.ROLE_MENU_BAR)
        self.assertIsNotNone(bar)
        self.assertTrue(bar.getState().contains(pyatspi.STATE_SHOWING))
        self.assertEqual([menu.name for menu in bar], ["Файл", "Справка"])

    # Every object Tab or a menu reaches has a name, and the captions name
    # their boxes ("labelled by").
    def test_every_control_a_keyboard_reaches_is_named(self):
        unnamed = [f"{o.getRoleName()} in {o.parent.name!r}" for o in walk(app)
                   if o.getState().contains(pyatspi.STATE_FOCUSABLE) and not o.name]
        self.assertEqual(unnamed, [])
        for caption, control in (("RC-фильтр", pyatspi.ROLE_COMBO_BOX),
                                 ("Исходный код для компилятора", pyatspi.ROLE_TEXT)):
            label = find(lambda o: o.name == caption and o.getRole() == pyatspi.ROLE_LABEL)
            targets = [relation.getTarget(0) for relation in label.getRelationSet()
                       if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR]
            self.assertEqual([target.getRole() for target in targets], [control], caption)

    # The chart's text alternative is the code boxes' notes, LED 1 to 12, and
    # follows a new calculation (another unit chosen with the keyboard).
    def test_chart_describes_codes_and_switching_points(self):
        self.assertEqual(chart_lines(), code_notes())
        self.assertTrue(chart_lines()[0].startswith("Светодиод 1, код $EA:"), chart_lines()[0])
        self.assertIn("501 об/мин", chart_lines()[0])
        unit = named("Единица измерения")
        focus(unit, "the unit's focus")
        before = chart_lines()
        press(DOWN)
        wait_for(lambda: chart_lines() != before, what="a new chart description")
        self.assertEqual(chart_lines(), code_notes())
        self.assertIn("об/мин (1,5 имп)", chart_lines()[0])
        # The first unit again, as the window started.
        press(UP)
        wait_for(lambda: chart_lines() == before, what="the first description again")

    # The preview's slider, value box and sweep are named in the window's
    # language; the line of what is lit is the slider's description, and it
    # follows the value moved with the keyboard (Page Up: the next switching
    # point, 501 rpm for LED 1).
    def test_preview_slider_reads_what_is_lit(self):
        for name, role in (("Значение для предпросмотра", pyatspi.ROLE_TEXT),
                           ("Прогон", pyatspi.ROLE_PUSH_BUTTON)):
            with self.subTest(name):
                self.assertEqual(named(name).getRole(), role)
        slider = named("Предпросмотр шкалы")
        self.assertEqual(slider.getRole(), pyatspi.ROLE_SLIDER)
        self.assertEqual(slider.description, "0 об/мин (1,0 имп): не горит ни один из 12")
        focus(slider, "the slider's focus")
        press(PAGE_UP)
        wait_for(lambda: slider.description.startswith("501 "), what="the next switching point")
        self.assertEqual(slider.description,
                         "501 об/мин (1,0 имп): горит 1 из 12: 1 зелёный")
        self.assertEqual(slider.queryValue().currentValue, 501)
        press(PAGE_DOWN)
        wait_for(lambda: slider.description.startswith("0 "), what="the value back at 0")

    # A note shows as a notification with the whole note as its name.
    def test_note_is_announced(self):
        def shown(event):
            kind, role, name, detail, _ = event
            return (kind == "object:state-changed:showing" and detail == 1 and
                    role == pyatspi.ROLE_NOTIFICATION)
        seen = events_while(["object:state-changed:showing"],
                            lambda: press(CONTROL, SHIFT, KEY_E), shown)
        notes = [event for event in seen if shown(event)]
        self.assertEqual([event[2] for event in notes], ["Строка EEPROM скопирована"], seen)

    # A message comes up as an alert window whose description is its text: the
    # keys' list that F1 shows, and a refusal (the HEX block copied while a
    # code does not fit in its byte).
    def test_messages_are_announced(self):
        self.assertEqual(alert_after(lambda: press(F1))[:2],
                         ("Сочетания клавиш", "Ctrl+O: Открыть файл прошивки"))

        threshold = named("Порог 1")
        focus(threshold, "the threshold's focus")
        text = threshold.queryText()
        retype("10")
        wait_for(lambda: named("Код 1").queryText().getText(0, -1) != "EA", what="code 1")
        caption, first_line, label = alert_after(lambda: press(CONTROL, SHIFT, KEY_H))[:3]
        self.assertIn("HEX", first_line)
        self.assertEqual(label, first_line)
        retype("500")
        wait_for(lambda: text.getText(0, -1) == "500" and
                 named("Код 1").queryText().getText(0, -1) == "EA", what="code 1 again")

    # Before a firmware is written, what changes comes up as an alert whose
    # description is its text, with the buttons named; Escape is Cancel, and
    # the firmware stays as it was.
    def test_review_before_writing_is_announced(self):
        with open(FIRMWARE, "rb") as file:
            before = file.read()
        threshold = named("Порог 3")
        focus(threshold, "the threshold's focus")
        retype("1600")
        wait_for(lambda: named("Код 3").queryText().getText(0, -1) == "49", what="code 3")

        def write():
            press(CONTROL, SHIFT, KEY_S)
            # The write dialog offers the opened firmware: Enter takes it.
            wait_for(lambda: find(lambda o: o.getRole() == pyatspi.ROLE_DIALOG and
                                  o.getState().contains(pyatspi.STATE_ACTIVE)),
                     what="the write dialog")
            press(RETURN)
        caption, first_line, label, buttons = alert_after(write)
        self.assertEqual((caption, first_line, label),
                         ("Записать в файл прошивки", "В файле прошивки", "В файле прошивки"))
        self.assertEqual(sorted(buttons), ["Записать", "Отмена"])
        with open(FIRMWARE, "rb") as file:
            self.assertEqual(file.read(), before)
        focus(threshold, "the threshold's focus again")
        retype("1500")
        wait_for(lambda: named("Код 3").queryText().getText(0, -1) == "4E", what="code 3 again")


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main(verbosity=2)

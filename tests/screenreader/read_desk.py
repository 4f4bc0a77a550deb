#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reads the real desk as a screen reader does, on the accessibility bus of its session.

Run inside a private session bus with DISPLAY set (screenreader_bus.sh sets both up). Starts
Orca, when it is installed, with its speech written to a log; starts the desk; activates its
window as a window manager would; then reads the tree, works the desk with real mouse clicks
and keys, and checks what the bus carries and what Orca says. Prints every fault and exits 1
on any.

Usage: read_desk.py DESK_BINARY WORK_DIR
"""
import importlib.util
import os
import pty
import re
import select
import shutil
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

DESK, WORK = sys.argv[1], sys.argv[2]
TIMEOUT = 20  # seconds any single condition may take on a busy machine
# However many conditions fail, the reading ends well within the test's time limit.
DEADLINE = time.monotonic() + 90
faults = []
events = []


def fault(message):
    print('FAULT: ' + message, flush=True)
    faults.append(message)


def note(message):
    print(message, flush=True)


def role(node):
    """The node's role, in the words of this test: newer AT-SPI names a push button "button"."""
    return 'push button' if node.getRole() == pyatspi.ROLE_PUSH_BUTTON else node.getRoleName()


def heard(event):
    try:
        source = event.source
        events.append({'type': event.type, 'detail1': event.detail1, 'detail2': event.detail2,
                       'role': role(source), 'name': source.name or '',
                       'data': event.any_data if isinstance(event.any_data, str) else None})
    except Exception:  # the source may be gone by now
        pass


for kind in ('object:state-changed:selected', 'object:state-changed:showing',
             'object:state-changed:focused', 'object:text-changed'):
    pyatspi.Registry.registerEventListener(heard, kind)
context = GLib.MainContext.default()


def pump(seconds=0.05):
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        read_orca()
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_for(what, condition, timeout=TIMEOUT):
    """Pumps the bus until `condition()` holds; a fault after `timeout` seconds."""
    end = min(time.monotonic() + timeout, DEADLINE)
    while time.monotonic() < end:
        pump()
        try:
            result = condition()
        except Exception:  # a node went away while it was read
            result = None
        if result:
            return result
    fault('timed out waiting for ' + what)
    return None


def desk():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == 'Harrowlane':
            return app
    return None


def nodes(root):
    """Every node under `root`, depth first, in reading order, with its depth."""
    found = []

    def walk(node, depth):
        for child in node:
            if child is None:
                continue
            found.append((child, depth))
            walk(child, depth + 1)
    walk(root, 0)
    return found


def frame():
    app = desk()
    return next((child for child in app if child is not None and role(child) == 'frame'), None) if app else None


def find(kind, name):
    window = frame()
    if window is None:
        return None
    return next((node for node, _ in nodes(window) if role(node) == kind and node.name == name), None)


def states(node):
    return {pyatspi.stateToString(state) for state in node.getState().getStates()}


def line(node, depth):
    text = '  ' * depth + role(node) + ': ' + (node.name or '')
    if node.description:
        text += ' (' + node.description + ')'
    if 'selected' in states(node):
        text += ' [selected]'
    return text


def outline():
    return [line(node, depth) for node, depth in nodes(frame()) if 'showing' in states(node)]


def xdotool(*arguments):
    subprocess.run(['xdotool', *arguments], check=True)


def click(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool('mousemove', str(extents.x + extents.width // 2), str(extents.y + extents.height // 2), 'click', '1')


def since(mark, **match):
    return [event for event in events[mark:] if all(event.get(key) == value for key, value in match.items())]


# Orca, when installed, reads from the start; its speech goes to its debug log. It gets no speech
# server (SPEECHD_CMD refuses to start one), so it logs what it would say and stays silent. The
# log is a terminal, which Orca writes line by line (a file it would write in blocks), and what
# it writes is kept in orca.log.
#
# Orca starts as its own launcher starts it (its imports in its order, the library versions it
# pins, its main), read from the launcher's file: on a desktop with newer toolkits installed
# beside Orca, only that order loads the versions Orca's modules were written for. Two things are
# left out: the launcher will not start while another Orca of the same user runs anywhere on the
# machine, so that check answers for this session alone, and the test never asks it to replace
# others, so other sessions' screen readers are left alone.
ORCA = '''
import importlib.machinery, importlib.util, sys
loader = importlib.machinery.SourceFileLoader('orca_launcher', sys.argv[1])
launcher = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
loader.exec_module(launcher)
for check in ('otherOrcas', 'other_orcas'):
    if hasattr(launcher, check):
        setattr(launcher, check, lambda: [])
sys.argv = ['orca'] + sys.argv[2:]
sys.exit(launcher.main())
'''
orca = None
orca_output = []
orca_log = open(os.path.join(WORK, 'orca.log'), 'w')
orca_console = open(os.path.join(WORK, 'orca-console.log'), 'w')  # what its launcher prints
ORCA_LAUNCHER = shutil.which('orca')
if ORCA_LAUNCHER and importlib.util.find_spec('orca'):
    os.makedirs(os.path.join(WORK, 'orca'), exist_ok=True)
    terminal, terminal_end = pty.openpty()
    orca = subprocess.Popen([sys.executable, '-c', ORCA, ORCA_LAUNCHER, '--debug-file=' + os.ttyname(terminal_end),
                             '--user-prefs=' + os.path.join(WORK, 'orca'), '--disable=braille'],
                            stdin=subprocess.DEVNULL, stdout=orca_console, stderr=subprocess.STDOUT,
                            env=dict(os.environ, SPEECHD_CMD='/bin/false'))
else:
    note('Orca is not installed: what it says is not checked')


def read_orca():
    while orca and select.select([terminal], [], [], 0)[0]:
        try:
            chunk = os.read(terminal, 65536).decode('utf-8', errors='replace').replace('\r', '')
        except OSError:
            return
        orca_output.append(chunk)
        orca_log.write(chunk)


def spoken():
    read_orca()
    return re.findall(r"SPEECH OUTPUT: '([^']*)'", ''.join(orca_output))


def orca_says(what, after, *phrases):
    """Waits for Orca to say every phrase, in order, in what it says after `after` lines."""
    if not orca:
        return

    def said():
        rest = spoken()[after:]
        position = 0
        for phrase in phrases:
            position = next((i for i in range(position, len(rest)) if phrase in rest[i]), None)
            if position is None:
                return False
            position += 1
        return True
    if not wait_for('Orca to say ' + ' / '.join(phrases) + ' ' + what, said):
        note('Orca said: ' + ' | '.join(spoken()[after:]))


if orca:
    # Orca 43 says it starts the registry, Orca 48 its event loop.
    if not wait_for('Orca to start', lambda: spoken() is not None and re.search(
            'ORCA: Starting (registry|Atspi main event loop)', ''.join(orca_output))):
        orca_console.flush()
        note('Orca %s; its launcher printed: %s' % (
            'is still starting' if orca.poll() is None else 'ended with status %d' % orca.returncode,
            open(os.path.join(WORK, 'orca-console.log')).read().strip() or 'nothing'))

environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1', QT_QPA_PLATFORM='xcb')
app_log = open(os.path.join(WORK, 'desk.log'), 'w')
alive = set()  # the paths of the desk's elements at the end of the reading
app = subprocess.Popen([DESK], stdout=app_log, stderr=subprocess.STDOUT, env=environment)
try:
    window = wait_for('the desk\'s window', lambda: subprocess.run(
        ['xdotool', 'search', '--onlyvisible', '--name', '^Toven R$'], capture_output=True, text=True).stdout.split())
    if not window:
        raise SystemExit(1)
    # A window manager activates a new window; here nobody else does.
    xdotool('windowfocus', '--sync', window[0])

    # After the hand-over the keyboard focus is on the selected card, and Orca reads it. (Waits
    # are for events where they can be: walking the tree while the desk builds slows it down.)
    first = 'Maren Toll, Superior Premium, booking 819078'
    focused = lambda name: since(0, type='object:state-changed:focused', detail1=1, name=name)
    wait_for('the first card to have the keyboard focus', lambda: focused(first))
    orca_says('after the hand-over', 0, first, 'Selected')

    # Every text in reading order, as static text and headings, values with their labels; the
    # lists and their selected entries; the reply field's hint; every element named.
    date = r'[A-Z][a-z]{2} \d{2} - -?\d+  months ago'
    cards = [('Maren Toll', 'Superior Premium', '819078', False), ('Ysolde Varn', 'Deluxe Suite', 'D19078', True),
             ('Corvin Haskel', 'Condo', 'D1A078', False), ('Bram Ostley', 'Condo', 'D1A178', True),
             ('Niles Garrow', 'Studio Apartment', 'F1A178', True)]
    expected = ['label: Toven R', 'label: Quillory', 'list: Sections',
                '  list item: Dashbord (Admin access only)', '  list item: Bookings (Current section) [selected]']
    expected += ['  list item: %s (Admin access only)' % section for section in
                 ('Appointments', 'View Listings', 'Store', 'Notification', 'Accounts', 'Settings')]
    expected += ['push button: Menu', 'heading: Bookings', 'push button: More', 'list: Bookings']
    for index, (guest, kind, number, flagged) in enumerate(cards):
        expected += ['  list item: %s, %s, booking %s%s%s' % (guest, kind, number, ', flagged' if flagged else '',
                                                             ' (Selected) [selected]' if index == 0 else ''),
                     '    label: ' + guest, '    label: ' + number, '    label: ' + kind,
                     '    label: Moving Date: {date}']
    expected += ['heading: Bookings #819078', 'push button: Print',
                 'panel: Notify guest', '  label: Notify guest', '  push button: Confirm', '  push button: Reject',
                 'heading: Maren Toll', 'label: From Sydney Australia', 'label: Phone +61 (02) 4512 2222',
                 'label: Local Time 12:22',
                 'panel: Security with Credit Card', '  label: Security with Credit Card',
                 '  push button: Card not secured',
                 'heading: Superior Premium - 84sqm', 'label: Cost: THB50,000 per month',
                 'label: Checked in: {date}', 'label: Minimum stay: 2 months',
                 'panel: Security with: THB50,000', '  label: Security with: THB50,000', '  push button: Paid',
                 'heading: Emails', 'label: H', 'label: Dear Maren Toll',
                 'label: yes, the apartment includes both a desk for working and a comfortable chair.',
                 'scroll bar: Booking details', 'text: Reply (Write a reply)', '  push button: Send reply',
                 'scroll bar: Bookings desk']
    seen = outline()
    patterns = [re.compile(re.escape(text).replace(re.escape('{date}'), date)) for text in expected]
    if len(seen) != len(patterns) or not all(p.fullmatch(s) for p, s in zip(patterns, seen)):
        fault('the tree differs from the desk as it is shown:\n    ' + '\n    '.join(
            ('   ' if i < len(patterns) and patterns[i].fullmatch(s) else '>> ') + s for i, s in enumerate(seen)))
    unnamed = [line(node, depth) for node, depth in nodes(frame()) if not node.name]
    if unnamed:
        fault('unnamed elements: ' + ', '.join(unnamed))
    items = [node for node, _ in nodes(frame()) if role(node) == 'list item']
    if not all('selectable' in states(item) for item in items):
        fault('list entries that are not selectable: ' + ', '.join(i.name for i in items if 'selectable' not in states(i)))

    # The access notice, by keyboard: from the first card back to the last section, Return.
    mark, said = len(events), len(spoken())
    xdotool('key', 'shift+Tab', 'shift+Tab', 'shift+Tab')
    wait_for('"Settings" to have the keyboard focus', lambda: since(
        mark, type='object:state-changed:focused', detail1=1, name='Settings'))
    xdotool('key', 'Return')
    wait_for('the notice to show after Return', lambda: since(
        mark, type='object:state-changed:showing', detail1=1, role='notification', name='Admin Access Only'))
    orca_says('after Return on "Settings"', said, 'Admin Access Only')

    # ...and by mouse, while the first still shows: the second notice follows it.
    mark_notice, said_notice = len(events), len(spoken())
    click(find('list item', 'Dashbord'))

    # A tap selects a card: it joins the selection, the first leaves it, Orca says so.
    mark, said = len(events), len(spoken())
    bram = 'Bram Ostley, Condo, booking D1A178, flagged'
    click(find('list item', bram))
    wait_for('the tapped card to join the selection', lambda: since(
        mark, type='object:state-changed:selected', detail1=1, name=bram))
    wait_for('the first card to leave the selection', lambda: since(
        mark, type='object:state-changed:selected', detail1=0, name=first))
    orca_says('after a tap on a card', said, 'Bram Ostley', 'Selected')
    wait_for('the header to show the tapped booking', lambda: find('heading', 'Bookings #D1A178'))

    # Down moves the selection and the focus to the next card.
    tapped, said_tapped = mark, said
    mark, said = len(events), len(spoken())
    niles = 'Niles Garrow, Studio Apartment, booking F1A178, flagged'
    xdotool('key', 'Down')
    wait_for('Down to select the next card', lambda: since(
        mark, type='object:state-changed:selected', detail1=1, name=niles))
    wait_for('Down to unselect the card before', lambda: since(
        mark, type='object:state-changed:selected', detail1=0, name=bram))
    wait_for('the next card to have the keyboard focus', lambda: since(
        mark, type='object:state-changed:focused', detail1=1, name=niles))
    orca_says('after Down', said, 'Niles Garrow', 'Selected')

    # The tap was told once: a second telling of it would have come before Down's, which the bus
    # and Orca deliver in order, and Down neither selects Bram nor unselects the first card.
    joined = since(tapped, type='object:state-changed:selected', detail1=1, name=bram)
    left = since(tapped, type='object:state-changed:selected', detail1=0, name=first)
    if len(joined) != 1 or len(left) != 1:
        fault('a tap on a card is told %d times as joining the selection and the card before %d times as '
              'leaving it, not once each' % (len(joined), len(left)))
    after_tap = spoken()[said_tapped:]
    before_down = next((i for i, line in enumerate(after_tap) if 'Niles Garrow' in line), len(after_tap))
    if orca and sum(1 for line in after_tap[:before_down] if line.startswith('Selected')) != 1:
        fault('Orca says "Selected" other than once after a tap: ' + ' | '.join(after_tap[:before_down]))
    selected = [item.name for item in items if 'selected' in states(item)]
    if selected != ['Bookings', niles]:
        fault('selected entries after Down: %s' % selected)

    # Typing in the reply field, and erasing, is heard as text inserted and removed.
    mark = len(events)
    click(find('text', 'Reply'))
    wait_for('the reply field to have the keyboard focus', lambda: since(
        mark, type='object:state-changed:focused', detail1=1, name='Reply'))
    xdotool('type', '--delay', '60', 'Hi')
    xdotool('key', 'BackSpace')
    typed = lambda: [(e['type'], e['detail1'], e['data']) for e in since(mark, role='text', name='Reply')
                     if e['type'].startswith('object:text-changed')]
    heard_typing = [('object:text-changed:insert', 0, 'H'), ('object:text-changed:insert', 1, 'i'),
                    ('object:text-changed:delete', 1, 'i')]
    if not wait_for('typing to be heard', lambda: typed() == heard_typing):
        note('heard: %s' % typed())

    # The second notice, the one asked for by mouse, shows once the first has gone.
    wait_for('the notice to show again after the click', lambda: since(
        mark_notice, type='object:state-changed:showing', detail1=1, role='notification', name='Admin Access Only'))
    orca_says('after a click on "Dashbord"', said_notice, 'Admin Access Only')
    alive = {node.path for node, _ in nodes(frame())} | {frame().path}
finally:
    for process in (app, orca):
        if process and process.poll() is None:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
    app_log.close()
    read_orca()
    orca_log.close()

# The desk prints nothing. Some lines are the platform's answers to the screen reader, not the
# desk's: on a loaded machine the screen reader may not answer a key in time, and the bridge says
# so, and says again when the late answer finds no key waiting (allowed only after the first); a
# screen reader that asks after an element the desk has removed (the splash's loading indicator,
# after the hand-over) is told that it is not found; and a newer bridge says which of
# the screen reader's subscriptions it has no events for.
platform = re.compile(r'qt\.accessibility\.atspi: (Subscription string not handled: "[A-Za-z:]+"'
                      r'|Could not find accessible on path: "(?P<path>[^"]+)")')
printed = []
unanswered = False
with open(os.path.join(WORK, 'desk.log'), encoding='utf-8', errors='replace') as log:
    for text in log.read().splitlines():
        answer = platform.fullmatch(text)
        if text.startswith('QSpiApplication::keyEventError'):
            unanswered = True
        elif answer and (answer['path'] is None or (alive and answer['path'] not in alive)):
            continue
        elif text and not (unanswered and text.startswith('QSpiApplication::notifyKeyboardListenerCallback with no queued key')):
            printed.append(text)
if printed:
    fault('the desk printed:\n    ' + '\n    '.join(printed))

if faults:
    sys.exit(1)
note('the desk reads as it shows; selection, typing and the notice are heard%s'
     % (', and Orca says them' if orca else ''))

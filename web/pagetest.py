#!/usr/bin/env python3
"""The page's checks, in Debian's headless Chromium driven over its DevTools pipe.

    web/pagetest.py --site build-web/site --zwirk build/game/zwirk [--out DIR]
                    [--runs RUN...] [--no-play] [--bench]

- Every recorded run (levels/*.run, tests/replays/*.txt by default) is replayed
  in the page (index.html?replay=NAME&trace=1) and its trace compared byte for
  byte with the desktop's `zwirk --headless --input RUN --until 60000 --trace -`.
- The page plays Map101's run in its canvas; once it has played a few seconds the
  game is paused (P), the page is photographed (DIR/page.png), and the play
  field in the photograph is compared with the desktop's frame of the same
  moment (`--until T --frame`). The first picture's time after the page opened
  is printed.
- --bench: the page's tick measurement (index.html?bench=1) is printed.

Prints "N passed, N failed" last; exit 1 when a check failed.
"""
import argparse
import base64
import json
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
# Where the play field lies in the window's logical picture, and its size.
FIELD = (16, 98, 500, 500)
LOGICAL = (534, 615)
WINDOW = (1200, 1500)  # the browser's window: the picture at factor 2
# A game pad in the browser's standard layout, plugged in once the page has
# loaded; pressPad(BUTTON, DOWN) presses and lets go of its buttons.
TEST_PAD = '''
window.testPad = {id: 'Test Pad', index: 0, connected: true, mapping: 'standard',
  axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, () => ({pressed: false, value: 0})),
  get timestamp() { return performance.now(); }};
navigator.getGamepads = () => [window.testPad];
window.pressPad = (button, down) => {
  window.testPad.buttons[button] = {pressed: down, value: down ? 1 : 0};
};
addEventListener('load', () => setTimeout(() => {
  const connected = new Event('gamepadconnected');
  connected.gamepad = window.testPad;
  dispatchEvent(connected);
}, 0));
'''


class Chromium:
    """One headless Chromium with one page, commanded over --remote-debugging-pipe."""

    def __init__(self, profile, autoplay=True):
        commands_read, self._commands = os.pipe()
        self._answers, answers_write = os.pipe()

        # Chromium reads commands on descriptor 3 and answers on descriptor 4.
        def descriptors():  # by way of free numbers, as either may be 3 or 4 now
            os.dup2(commands_read, 100)
            os.dup2(answers_write, 101)
            os.dup2(100, 3)
            os.dup2(101, 4)
        self.process = subprocess.Popen(
            [shutil.which('chromium') or 'chromium', '--headless=new', '--no-sandbox',
             '--disable-gpu', '--enable-unsafe-swiftshader', '--remote-debugging-pipe',
             '--autoplay-policy=' + ('no-user-gesture-required' if autoplay
                                      else 'document-user-activation-required'),
             '--no-first-run',
             '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
             '--force-device-scale-factor=1', '--hide-scrollbars',
             f'--window-size={WINDOW[0]},{WINDOW[1]}', f'--user-data-dir={profile}',
             'about:blank'],
            pass_fds=(3, 4), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
            preexec_fn=descriptors)
        os.close(commands_read)
        os.close(answers_write)
        self._next = 0
        self._buffer = b''
        self.session = None
        targets = self.call('Target.getTargets')['targetInfos']
        page = next(t for t in targets if t['type'] == 'page')
        self.session = self.call('Target.attachToTarget', targetId=page['targetId'],
                                 flatten=True)['sessionId']
        self.call('Page.enable')
        self.call('Runtime.enable')

    def call(self, method, **params):
        self._next += 1
        message = {'id': self._next, 'method': method, 'params': params}
        if self.session and not method.startswith('Target.'):
            message['sessionId'] = self.session
        os.write(self._commands, json.dumps(message).encode() + b'\0')
        while True:
            answer = self._read()
            if answer.get('id') == self._next:
                if 'error' in answer:
                    raise RuntimeError(f'{method}: {answer["error"]}')
                return answer['result']

    def _read(self):
        while b'\0' not in self._buffer:
            chunk = os.read(self._answers, 1 << 20)
            if not chunk:
                raise RuntimeError('Chromium went away')
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b'\0', 1)
        return json.loads(message)

    def evaluate(self, expression):
        result = self.call('Runtime.evaluate', expression=expression, returnByValue=True)
        if 'exceptionDetails' in result:
            raise RuntimeError(f'{expression}: {result["exceptionDetails"]}')
        return result['result'].get('value')

    def wait_for(self, expression, seconds):
        """Polls until the expression is true; its value, or None at the time limit."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            try:
                value = self.evaluate(expression)
            except RuntimeError:
                value = None  # the page is still on its way
            if value:
                return value
            time.sleep(0.1)
        return None

    def open(self, url):
        """Opens the page; returns once it is the page shown."""
        self.call('Page.navigate', url=url)
        if not self.wait_for(f'location.href === {json.dumps(url)}', 60):
            raise RuntimeError(f'{url} did not open')

    def key(self, key, code, key_code):
        for kind in ('keyDown', 'keyUp'):
            self.call('Input.dispatchKeyEvent', type=kind, key=key, code=code,
                      windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code)

    def close(self):
        try:
            self.call('Browser.close')
        except RuntimeError:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def read_png(data):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG."""
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    pos, idat, width, height, kind = 8, b'', 0, 0, 0
    while pos < len(data):
        length, name = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if name == b'IHDR':
            width, height, depth, kind, _, _, interlace = struct.unpack('>IIBBBBB', body)
            assert depth == 8 and kind in (2, 6) and interlace == 0, 'an unusual PNG'
        elif name == b'IDAT':
            idat += body
        pos += 12 + length
    channels = 3 if kind == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind_of_filter, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind_of_filter == 1:
                line[x] = (line[x] + left) & 255
            elif kind_of_filter == 2:
                line[x] = (line[x] + up) & 255
            elif kind_of_filter == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind_of_filter == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc
                                      else corner)) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return width, height, rows


def read_bmp(path):
    """Width, height and rows of (r, g, b), top row first, of a 24-bit BMP."""
    data = pathlib.Path(path).read_bytes()
    offset = struct.unpack_from('<I', data, 10)[0]
    width, height = struct.unpack_from('<ii', data, 18)
    bits = struct.unpack_from('<H', data, 28)[0]
    assert bits == 24, 'not a 24-bit BMP'
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        line = offset + (abs(height) - 1 - y if height > 0 else y) * stride
        rows.append([(data[line + 3 * x + 2], data[line + 3 * x + 1], data[line + 3 * x])
                     for x in range(width)])
    return width, abs(height), rows


def native_trace(zwirk, run, until=60000):
    return subprocess.run([zwirk, '--headless', '--input', str(run), '--until', str(until),
                           '--trace', '-'], capture_output=True, check=True).stdout


class Checks:
    def __init__(self):
        self.passed = self.failed = 0

    def check(self, ok, what):
        print(('ok      ' if ok else 'FAILED  ') + what, flush=True)
        if ok:
            self.passed += 1
        else:
            self.failed += 1


def compare_traces(browser, base, zwirk, runs, checks):
    for run in runs:
        started = time.monotonic()
        browser.open(f'{base}index.html?replay={run.name}&trace=1')
        title = browser.wait_for(
            "['done','failed'].includes(document.title) && document.title", 600)
        seconds = time.monotonic() - started
        page = browser.evaluate("(document.getElementById('trace')||{}).textContent||''")
        page = (page or '').encode()
        native = native_trace(zwirk, run)
        same = title == 'done' and page == native
        lines = page.count(b'\n')
        detail = f'{len(page)} bytes, {lines} lines, {seconds:.1f} s'
        if not same:
            at = next((i for i, (a, b) in enumerate(zip(page, native)) if a != b),
                      min(len(page), len(native)))
            line = page[:at].count(b'\n') + 1
            detail += (f'; title {title!r}, native {len(native)} bytes, first difference at '
                       f'byte {at}, line {line}')
        checks.check(same, f'{run.name}: the page\'s trace equals the native one ({detail})')


def photograph(browser, base, zwirk, run, out, checks):
    browser.open(f'{base}index.html?play={run.name}')
    # How soon is measured and printed; the machine's speed decides no check.
    first = browser.wait_for('Module.firstFrame', 60)
    checks.check(first is not None,
                 f'the page showed its first picture {first:.0f} ms after it opened (goal: '
                 'within 2000 ms)' if first is not None else 'the page showed no picture in 60 s')
    # A few seconds into the run, the game is paused; the picture then stands still.
    if not browser.wait_for("(JSON.parse(Module.lastTraceLine||'{}').t||0) >= 3000", 120):
        checks.check(False, 'the page played no 3 seconds of the run')
        return
    browser.key('p', 'KeyP', 80)
    paused = browser.wait_for("document.title.endsWith('Pause')", 30)
    line = json.loads(browser.evaluate('Module.lastTraceLine'))
    time.sleep(0.5)  # the paused picture painted and composited
    shot = base64.b64decode(browser.call('Page.captureScreenshot', format='png')['data'])
    (out / 'page.png').write_bytes(shot)
    canvas = browser.evaluate(
        "(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
        " return [r.left, r.top, r.width, r.height]; })()")
    width, height, rows = read_png(shot)
    # The picture lies in the middle of the canvas at the largest whole factor.
    factor = max(1, min(int(canvas[2]) // LOGICAL[0], int(canvas[3]) // LOGICAL[1]))
    left = int(canvas[0]) + (int(canvas[2]) - factor * LOGICAL[0]) // 2
    top = int(canvas[1]) + (int(canvas[3]) - factor * LOGICAL[1]) // 2
    frame = out / 'native.bmp'
    subprocess.run([zwirk, '--headless', '--input', str(run), '--until', str(line['t']),
                    '--frame', str(frame)], capture_output=True, check=True)
    _, _, native = read_bmp(frame)
    # Each of the field's pixels is a square of factor x factor pixels of its colour.
    wrong = 0
    for y in range(FIELD[3]):
        for x in range(FIELD[2]):
            px = left + (FIELD[0] + x) * factor
            py = top + (FIELD[1] + y) * factor
            if py + factor > height or px + factor > width or any(
                    rows[py + dy][px + dx] != native[y][x]
                    for dy in range(factor) for dx in range(factor)):
                wrong += 1
    checks.check(bool(paused) and factor >= 2 and wrong == 0,
                 f'the paused page\'s play field, {factor} times its size, equals the native '
                 f'frame at {line["t"]} ms, '
                 f'tick {line["tick"]} ({wrong} of 250000 pixels differ; page.png)')


def canvas_point(browser, x, y):
    """The page's point at the middle of logical pixel (x, y) of the game's window."""
    r = browser.evaluate(
        "(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
        " return [r.left, r.top, r.width, r.height]; })()")
    factor = max(1, min(int(r[2]) // LOGICAL[0], int(r[3]) // LOGICAL[1]))
    left = int(r[0]) + (int(r[2]) - factor * LOGICAL[0]) // 2
    top = int(r[1]) + (int(r[3]) - factor * LOGICAL[1]) // 2
    return left + x * factor + factor // 2, top + y * factor + factor // 2


def play(browser, base, zwirk, work, checks):
    """The player's side: a level added to the browser's storage, the page opened
    again, then keys, the menu, a click on its Map button and the box it opens."""
    game = pathlib.Path(zwirk).resolve().parent
    # Map2 under Map1's name: the player's folder lies over the game folder.
    mine = work / 'mine'
    mine.mkdir()
    shutil.copy(game / 'Map2.txt', mine / 'Map1.txt')
    browser.open(f'{base}index.html')
    browser.wait_for('Module.firstFrame', 60)
    document = browser.call('DOM.getDocument')['root']['nodeId']
    field = browser.call('DOM.querySelector', nodeId=document, selector='#level')['nodeId']
    browser.call('DOM.setFileInputFiles', nodeId=field, files=[str(mine / 'Map1.txt')])
    checks.check(bool(browser.wait_for('Module.saved >= 1', 30)),
                 'a level file added on the page is saved in the browser\'s storage')

    # A pad in the standard layout, as a browser's gamepad API shows one; the
    # test presses its buttons.
    browser.call('Page.addScriptToEvaluateOnNewDocument', source=TEST_PAD)
    browser.open(f'{base}index.html?trace=1')
    last = lambda: json.loads(browser.evaluate('Module.lastTraceLine') or '{}')
    browser.wait_for("(JSON.parse(Module.lastTraceLine||'{}').t||0) >= 1000", 60)
    before = last()['Figur']['X']
    browser.call('Input.dispatchKeyEvent', type='keyDown', key='ArrowRight', code='ArrowRight',
                 windowsVirtualKeyCode=39, nativeVirtualKeyCode=39)
    time.sleep(0.5)
    browser.call('Input.dispatchKeyEvent', type='keyUp', key='ArrowRight', code='ArrowRight',
                 windowsVirtualKeyCode=39, nativeVirtualKeyCode=39)
    time.sleep(0.3)
    after = last()['Figur']['X']
    checks.check(after > before, f'the right arrow walks the figure (X {before} to {after})')
    browser.evaluate('pressPad(15, true)')  # the d-pad's right
    time.sleep(0.5)
    browser.evaluate('pressPad(15, false)')
    time.sleep(0.3)
    padded = last()['Figur']['X']
    checks.check(padded > after, f'the pad\'s d-pad walks the figure (X {after} to {padded})')
    browser.key('Escape', 'Escape', 27)
    menu = browser.wait_for("JSON.parse(Module.lastTraceLine).MenueAktiv", 30)
    checks.check(bool(menu), 'Esc opens the menu')
    # The Map button, in the middle of the play field, opens the level chooser;
    # a name typed there answers as it always did.
    x, y = canvas_point(browser, FIELD[0] + 250, FIELD[1] + 225)
    for kind in ('mouseMoved', 'mousePressed', 'mouseReleased'):
        browser.call('Input.dispatchMouseEvent', type=kind, x=x, y=y, button='left',
                     clickCount=1)
    browser.wait_for("Module.traceEvents.some(e => e.includes('input Case Map|'))", 30)
    for ch in 'Map1.txt':
        code = 190 if ch == '.' else ord(ch.upper())
        browser.call('Input.dispatchKeyEvent', type='keyDown', key=ch, text=ch,
                     windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)
        browser.call('Input.dispatchKeyEvent', type='keyUp', key=ch,
                     windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)
    # Enter until the box has taken it (before the box opens the game ignores it).
    for _ in range(15):
        browser.key('Enter', 'Enter', 13)
        loaded = browser.wait_for("(l => l.MapDatei === 'Map1.txt' && !l.MenueAktiv && l)"
                                  "(JSON.parse(Module.lastTraceLine))", 2)
        if loaded:
            break
    opened = browser.evaluate("Module.traceEvents.some(e => e.includes('input Case Map|'))")
    expected = json.loads(subprocess.run(
        [zwirk, '--headless', '--level', 'Map2.txt', '--until', '20', '--trace', '-'],
        capture_output=True, check=True).stdout.splitlines()[0])
    checks.check(bool(opened) and bool(loaded) and
                 len(loaded['Objekte']) == len(expected['Objekte']),
                 'a click on Map opens the chooser, and Map1.txt typed there loads from the '
                 'player\'s folder after a reload (' + (f'{len(loaded["Objekte"])} objects, as Map2'
                                       if loaded else 'nothing loaded') + ')')
    audio = browser.evaluate("Module.SDL2 && Module.SDL2.audioContext && "
                             "Module.SDL2.audioContext.state")
    status = browser.evaluate("document.getElementById('status').textContent")
    checks.check(audio == 'running' and 'silent' not in status,
                 f'the sound runs ({audio}; the page says {status!r})')


def first_key(base, work, checks):
    """As a browser does by default, the page's sound waits for the player."""
    browser = Chromium(work / 'quiet', autoplay=False)
    try:
        browser.open(f'{base}index.html')
        browser.wait_for('Module.firstFrame', 60)
        state = "Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state"
        before = browser.wait_for(state, 10)
        said = not browser.evaluate("document.getElementById('sound').hidden")
        browser.key('ArrowRight', 'ArrowRight', 39)
        after = browser.wait_for(f"{state} === 'running' && {state}", 10)
        gone = browser.wait_for("document.getElementById('sound').hidden", 5)
        checks.check(before == 'suspended' and said and after == 'running' and bool(gone),
                     f'the sound waits for the first key ({before}, then {after}), '
                     'and the page says so until then')
    finally:
        browser.close()


def bench(browser, base, checks):
    browser.open(f'{base}index.html?bench=1')
    title = browser.wait_for("['done','failed'].includes(document.title) && document.title", 900)
    text = browser.evaluate("(document.getElementById('bench')||{}).textContent||''")
    print(text, end='')
    checks.check(title == 'done', 'the page measured its tick')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--site', required=True)
    parser.add_argument('--zwirk', required=True)
    parser.add_argument('--out', default=None)
    parser.add_argument('--runs', nargs='*', default=None)
    parser.add_argument('--no-play', action='store_true')
    parser.add_argument('--bench', action='store_true')
    args = parser.parse_args()
    runs = [pathlib.Path(r).resolve() for r in args.runs] if args.runs is not None else sorted(
        list(ROOT.glob('levels/*.run')) + list(ROOT.glob('tests/replays/*.txt')))
    work = pathlib.Path(tempfile.mkdtemp(prefix='zwirk-page-'))
    out = pathlib.Path(args.out) if args.out else work
    out.mkdir(parents=True, exist_ok=True)
    # The page's folder as served, with every run to replay in runs/.
    site = work / 'site'
    site.mkdir()
    for entry in pathlib.Path(args.site).resolve().iterdir():
        if entry.name != 'runs':
            (site / entry.name).symlink_to(entry)
    (site / 'runs').mkdir()
    for run in runs:
        shutil.copy(run, site / 'runs' / run.name)
    server = subprocess.Popen([sys.executable, str(ROOT / 'web' / 'serve.py'), str(site), '0'],
                              stdout=subprocess.PIPE, text=True)
    base = server.stdout.readline().strip()
    checks = Checks()
    browser = Chromium(work / 'profile')
    try:
        compare_traces(browser, base, args.zwirk, runs, checks)
        if not args.no_play:
            photograph(browser, base, args.zwirk, ROOT / 'levels' / 'Map101.run', out, checks)
            play(browser, base, args.zwirk, work, checks)
            first_key(base, work, checks)
        if args.bench:
            bench(browser, base, checks)
    finally:
        browser.close()
        server.terminate()
        server.wait()
        if not args.out:
            shutil.rmtree(work, ignore_errors=True)
        else:
            shutil.rmtree(site, ignore_errors=True)
            for folder in ('profile', 'quiet', 'mine'):
                shutil.rmtree(work / folder, ignore_errors=True)
    print(f'{checks.passed} passed, {checks.failed} failed')
    return 1 if checks.failed else 0


if __name__ == '__main__':
    sys.exit(main())

"""The browser tests in WebKitGTK, Safari's engine: WebKitWebDriver drives
MiniBrowser, GDK_SCALE its density, on the X server of DISPLAY (webkit.sh
starts one of the test's own). The cases are the other engines' (cases.mjs).
   /usr/bin/python3 webkit.py charts|boxes|exception|commands|large
Needs SITE (the site folder) and CHARTDUMP in the environment, and node with
the test packages for the pixel comparison (pixels.mjs). The console is not
looked at here: WebKitGTK's driver has no log of it, and MiniBrowser under
automation writes none."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import types

from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.webkitgtk.options import Options

HERE = os.path.dirname(os.path.abspath(__file__))
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
DRIVER = "/usr/bin/WebKitWebDriver"
WAIT = 15
CASES = types.SimpleNamespace(**json.loads(subprocess.run(
    ["node", os.path.join(HERE, "cases.mjs")], stdout=subprocess.PIPE, check=True, encoding="utf-8").stdout))
# GDK_SCALE takes whole numbers only: no density of 1.5 here.
DENSITIES = [density for density in CASES.DENSITIES if density == int(density)]
# MiniBrowser's toolbar keeps the viewport 447 CSS pixels wide or wider,
# which the cases' sizes all are.
KEYS = {"Enter": Keys.ENTER, "Space": Keys.SPACE, "Escape": Keys.ESCAPE}
with open(os.path.join(HERE, "open-box.js"), encoding="utf-8") as _file:
    OPEN_BOX = _file.read()
with open(os.path.join(HERE, "canvas-box.js"), encoding="utf-8") as _file:
    CANVAS_BOX = _file.read()


class Failure(Exception):
    pass


def scale_for(density):
    """The program's k for a density, by its own rule, which CHARTDUMP holds."""
    dpi = str(density * CASES.CSS_DPI)
    result = subprocess.run([os.environ["CHARTDUMP"], "--scale", dpi], stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True)
    if result.returncode != 0 or not result.stdout.strip().isdigit():
        raise Failure("chartdump --scale %s failed: %s" % (dpi, result.stderr))
    return int(result.stdout)


class Test:
    def __init__(self):
        self.work = tempfile.mkdtemp(prefix="quorindel-web-webkit-")
        self.driver = None
        self.k = 1
        self.data = os.path.join(self.work, "data")
        os.mkdir(self.data)
        self.server = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(HERE, "server.py"), os.environ["SITE"], self.data],
            stdout=subprocess.PIPE)
        self.port = int(self.server.stdout.readline())

    def open_browser(self, density, features=""):
        self.close_browser()
        self.density = density
        self.k = scale_for(density)
        os.environ["GDK_SCALE"] = str(density)
        os.environ["HOME"] = tempfile.mkdtemp(dir=self.work)
        os.environ["XDG_CACHE_HOME"] = os.path.join(os.environ["HOME"], "cache")
        os.environ["XDG_DATA_HOME"] = os.path.join(os.environ["HOME"], "data")
        options = Options()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        if features:
            options.add_argument("--features=" + features)
        self.driver = webdriver.WebKitGTK(executable_path=DRIVER, options=options)

    def close_browser(self):
        if self.driver:
            self.driver.quit()
            self.driver = None

    def close(self):
        try:
            self.close_browser()
        finally:
            self.server.kill()
            self.server.wait()
            shutil.rmtree(self.work, ignore_errors=True)

    def url(self, name):
        return "http://127.0.0.1:%d/%s/index.html" % (self.port, name)

    def test_file(self, name, text):
        """A file of TEXT in the test's folder, named NAME."""
        path = os.path.join(self.work, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def set_data(self, name, text):
        with open(os.path.join(self.data, name + ".txt"), "w") as f:
            f.write(text)

    def page_state(self):
        return self.driver.execute_script(
            "const d = document.documentElement.dataset;"
            "return [d.state || '', Number(d.paints || 0), d.chart || ''];")

    def wait_state(self, states, what, seconds=WAIT):
        deadline = time.time() + seconds
        state = None
        while time.time() < deadline:
            state = self.page_state()[0]
            if state in states:
                return state
            time.sleep(0.05)
        raise Failure('%s: the page is "%s", not %s after %d s' % (what, state, " or ".join(states), seconds))

    def load(self, name):
        self.driver.get(self.url(name))
        self.wait_state(["running", "box", "ended"], name)

    def resize(self, width, height):
        """The viewport WIDTH x HEIGHT CSS pixels, through the window's size."""
        for _ in range(3):
            inner = self.driver.execute_script("return [innerWidth, innerHeight]")
            if inner == [width, height]:
                return
            rect = self.driver.get_window_rect()
            self.driver.set_window_rect(width=rect["width"] + width - inner[0],
                                        height=rect["height"] + height - inner[1])
            time.sleep(0.1)
        inner = self.driver.execute_script("return [innerWidth, innerHeight]")
        if inner != [width, height]:
            raise Failure("the viewport is %dx%d CSS pixels, not %dx%d" % (*inner, width, height))

    def screenshot(self):
        png = self.driver.get_screenshot_as_png()
        return png, int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big")

    def canvas_box(self):
        return self.driver.execute_script("return (%s);" % CANVAS_BOX)

    @staticmethod
    def misplaced(box, width, height):
        """What is wrong with the canvas's place, as lib.mjs says it."""
        if box["left"] != 0 or box["left"] + box["width"] != width or box["top"] + box["height"] != height:
            return "the canvas, %dx%d at (%d, %d), does not fill the %dx%d viewport below the bar" % (
                box["width"], box["height"], box["left"], box["top"], width, height)
        if box["width"] != box["pixelWidth"] or box["height"] != box["pixelHeight"]:
            return "the canvas of %dx%d pixels shows at %dx%d device pixels" % (
                box["pixelWidth"], box["pixelHeight"], box["width"], box["height"])
        return None

    @staticmethod
    def box_argument(box):
        return "%d,%d,%d,%d" % (box["left"], box["top"], box["width"], box["height"])

    def expect_chart(self, data, what):
        data_file = os.path.join(self.work, "expected.txt")
        with open(data_file, "w") as f:
            f.write(data)
        deadline = time.time() + WAIT
        failure = ""
        last = False
        while not last:
            last = time.time() >= deadline
            state, _, chart = self.page_state()
            box = self.canvas_box()
            png, width, height = self.screenshot()
            lw, lh = -(-box["width"] // self.k), -(-box["height"] // self.k)
            if state != "running":
                failure = 'the page is "%s", not running' % state
            elif self.misplaced(box, width, height):
                failure = self.misplaced(box, width, height)
            elif chart != "%dx%d@%d" % (lw, lh, self.k):
                failure = "the page's last paint was %s, not %dx%d@%d for %dx%d device pixels" % (
                    chart, lw, lh, self.k, box["width"], box["height"])
            else:
                shot = os.path.join(self.work, "shot.png")
                with open(shot, "wb") as f:
                    f.write(png)
                expected = os.path.join(self.work, "chart.ppm")
                with open(data_file, "rb") as f:
                    subprocess.run([os.environ["CHARTDUMP"], str(lw), str(lh), expected], stdin=f, check=True)
                # Only the last try keeps its pictures.
                compared = subprocess.run(["node", os.path.join(HERE, "pixels.mjs"), shot, expected, str(self.k),
                                           self.box_argument(box), "keep" if last else "try"],
                                          stdout=subprocess.PIPE, text=True)
                if compared.returncode == 0:
                    return "%dx%d device pixels, %dx%d at k %d" % (box["width"], box["height"], lw, lh, self.k)
                failure = compared.stdout.strip()
            time.sleep(0.2)
        raise Failure("%s: %s" % (what, failure))

    def expect_box(self, caption, text, icon, what):
        self.wait_state(["box"], what)
        box = self.driver.execute_script("return (%s);" % OPEN_BOX)
        expected = {"modal": True, "role": "alertdialog", "labelled": caption, "described": text,
                    "caption": caption, "text": text, "icon": icon, "buttons": "OK", "focused": True}
        if box is None:
            raise Failure("%s: no open dialog" % what)
        wrong = ["%s %s, not %s" % (key, json.dumps(box.get(key), ensure_ascii=False),
                                    json.dumps(value, ensure_ascii=False))
                 for key, value in expected.items() if box.get(key) != value]
        if wrong:
            raise Failure("%s: the box is not as it should be: %s" % (what, "; ".join(wrong)))
        if box["buttonHeight"] < CASES.MIN_TARGET:
            raise Failure("%s: the box's OK is %s CSS pixels high, below %d"
                          % (what, box["buttonHeight"], CASES.MIN_TARGET))

    def close_box(self, key, what, state="ended"):
        ActionChains(self.driver).send_keys(KEYS[key]).perform()
        self.wait_state([state], "%s, after %s" % (what, key))
        if self.driver.execute_script("return document.querySelector('dialog[open]') !== null"):
            raise Failure("%s: the box is still open after %s" % (what, key))

    def expect_no_chart(self, what):
        before = self.page_state()
        time.sleep(0.3)
        after = self.page_state()
        if after[1] != before[1] or after[0] != "ended":
            raise Failure('%s: the page painted again (%s), in state "%s"' % (what, after[2], after[0]))
        # WebKit may hand over a frame whose tiles are still being painted:
        # looked at again until the page shows one colour.
        shot = os.path.join(self.work, "blank.png")
        deadline = time.time() + WAIT
        while True:
            box = self.canvas_box()
            with open(shot, "wb") as f:
                f.write(self.screenshot()[0])
            blank = subprocess.run(["node", "--input-type=module", "-e",
                                    "import { isBlank } from %s; import fs from 'node:fs';"
                                    "process.exit(isBlank(fs.readFileSync(%s), %s) ? 0 : 1)"
                                    % (json.dumps(os.path.join(HERE, "pixels.mjs")), json.dumps(shot),
                                       json.dumps(box))])
            if blank.returncode == 0:
                return
            if time.time() >= deadline:
                break
            time.sleep(0.2)
        kept = tempfile.mkdtemp(prefix="quorindel-web-")
        shutil.copy(shot, kept)
        raise Failure("%s: something shows where the chart would be after OK, where the program has ended "
                      "(saved as blank.png in %s)" % (what, kept))

    def expect_title(self, what):
        if self.driver.title != CASES.TITLE:
            raise Failure('%s: the title is "%s"' % (what, self.driver.title))


def charts(t):
    for name, text in CASES.CHART_TABLES.items():
        t.set_data(name, text)
    for density in DENSITIES:
        t.open_browser(density)
        t.driver.get(t.url("worked-example"))
        if density == 1:
            # The canvas at the form's size from the page's first resize.
            form_width, form_height = CASES.FORM_SIZE
            top = t.driver.execute_script("return document.getElementById('chart').getBoundingClientRect().top")
            t.resize(form_width, form_height + int(top))
            t.load("worked-example")
            shown = t.expect_chart(CASES.WORKED_EXAMPLE, "the canvas at the form's own size")
            box = t.canvas_box()
            if [box["width"], box["height"]] != CASES.FORM_SIZE:
                raise Failure("the canvas at the form's own size is %dx%d" % (box["width"], box["height"]))
            print("density 1, the canvas at the form's own size: %s" % shown)
        t.resize(*CASES.FIRST_SIZE)
        names = CASES.CHART_TABLES if density == DENSITIES[0] else CASES.AT_EVERY_DENSITY
        for name in names:
            t.load(name)
            shown = t.expect_chart(CASES.CHART_TABLES[name], "%s at density %d" % (name, density))
            print("density %d, %s: %s" % (density, name, shown))
        t.expect_title("density %d" % density)
        t.load(CASES.RESIZED)
        for size in CASES.RESIZES:
            t.resize(*size)
            shown = t.expect_chart(CASES.CHART_TABLES[CASES.RESIZED], "%s at density %d, resized to %dx%d CSS pixels"
                                   % (CASES.RESIZED, density, *size))
            print("density %d, %s resized: %s" % (density, CASES.RESIZED, shown))


def boxes(t):
    t.open_browser(1)
    t.driver.get(t.url("none"))
    t.resize(*CASES.FIRST_SIZE)
    for name, data, text, key in CASES.START_BOXES:
        if data is not None:
            t.set_data(name, data)
        t.load(name)
        t.expect_box(CASES.DATA_CAPTION, text, "warning", name)
        t.expect_title(name)
        t.close_box(key, name)
        t.expect_no_chart("%s, closed with %s" % (name, key))
        t.resize(*CASES.BOX_RESIZE)
        t.expect_no_chart("%s, closed with %s, then resized" % (name, key))
        t.resize(*CASES.FIRST_SIZE)
        print('%s: "%s" in its box, closed with %s, no chart after' % (name, text, key))


def exception(t):
    """The probe's form fails on every resize after its first (SITE is the
    probe's folder); the program goes on after the box."""
    caption, text = CASES.APPLICATION_TITLE, CASES.PROBE_TEXT
    t.open_browser(1)
    t.driver.get(t.url("probe"))
    t.resize(*CASES.FIRST_SIZE)
    t.load("probe")
    for size in CASES.PROBE_RESIZES:
        t.resize(*size)
        time.sleep(0.3)
        if t.wait_state(["running", "box"], "the probe") == "box":
            break
    t.expect_box(caption, text, "stop", "a resize that fails")
    t.close_box("Enter", "a resize that fails", "running")
    t.resize(*CASES.FIRST_SIZE)
    t.expect_box(caption, text, "stop", "the next resize")
    t.close_box("Escape", "the next resize", "running")
    print("a resize that fails: its box, closed with Enter; the next one too, closed with Escape")


def commands(t):
    """"Открыть…" and its file, "Вставить" and its paste box: their charts
    below the bar. The page may not read the clipboard: WebKit does not ask
    the user (its menu, which automation cannot answer), so the box opens."""
    t.open_browser(1, "-DOMPasteAccessRequests")
    t.driver.get(t.url("none"))
    t.resize(*CASES.FIRST_SIZE)
    t.set_data("commands", CASES.WORKED_EXAMPLE)
    t.load("commands")
    t.expect_chart(CASES.WORKED_EXAMPLE, "the worked example")

    path = t.test_file("opened.txt", CASES.OPENED)
    t.driver.find_element(By.CSS_SELECTOR, '#bar [data-command="open"]').click()
    t.driver.find_element(By.ID, "open-file").send_keys(path)
    print("a file chosen: %s" % t.expect_chart(CASES.OPENED, "a file chosen"))

    t.driver.find_element(By.CSS_SELECTOR, '#bar [data-command="paste"]').click()
    deadline = time.time() + WAIT
    while not t.driver.execute_script("return document.getElementById('paste').open"):
        if time.time() >= deadline:
            raise Failure("Вставить: no paste box")
        time.sleep(0.05)
    t.driver.execute_script("const field = document.querySelector('#paste textarea');"
                            "field.value = arguments[0];"
                            "field.dispatchEvent(new InputEvent('input', {bubbles: true}));",
                            CASES.PASTED.replace(" ", "\t"))
    t.driver.find_element(By.CSS_SELECTOR, "#paste .ok").click()
    print("pasted into the box: %s" % t.expect_chart(CASES.PASTED, "pasted into the box"))


def large(t):
    """A file of 3 GB (sparse, all zeros) opened: read with the loading
    indicator, its box, and the chart there was; the program goes on."""
    t.open_browser(1)
    t.driver.get(t.url("none"))
    t.resize(*CASES.FIRST_SIZE)
    t.set_data("large", CASES.WORKED_EXAMPLE)
    t.load("large")
    t.expect_chart(CASES.WORKED_EXAMPLE, "the chart there is")
    path = os.path.join(t.work, "large.txt")
    subprocess.run(["truncate", "-s", str(CASES.LARGE_BYTES), path], check=True)
    t.driver.find_element(By.ID, "open-file").send_keys(path)
    indicated = False
    deadline = time.time() + WAIT
    while not indicated and time.time() < deadline and t.page_state()[0] != "box":
        indicated = t.driver.execute_script("return !document.querySelector('#loading p').hidden")
        time.sleep(0.1)
    if not indicated:
        raise Failure("3 GB opened: no loading indicator while it was read")
    t.wait_state(["box"], "3 GB opened", 120)
    t.expect_box(CASES.DATA_CAPTION, CASES.NO_NUMBER, "warning", "3 GB opened")
    t.close_box("Enter", "3 GB opened", "running")
    t.expect_chart(CASES.WORKED_EXAMPLE, "after 3 GB opened, the chart there was")
    t.driver.find_element(By.ID, "open-file").send_keys(t.test_file("next.txt", CASES.AFTER_LARGE))
    t.expect_chart(CASES.AFTER_LARGE, "a table opened after 3 GB")
    print('3 GB opened: the loading indicator, "%s", the chart kept; then a table\'s chart' % CASES.NO_NUMBER)


def main():
    scenario = {"charts": charts, "boxes": boxes, "exception": exception, "commands": commands,
                "large": large}[sys.argv[1]]
    if not os.environ.get("DISPLAY"):
        print("FAIL (webkit): no X server in DISPLAY; webkit.sh starts one", file=sys.stderr)
        return 1
    t = Test()
    try:
        scenario(t)
    except Failure as failure:
        print("FAIL (webkit, density %s): %s" % (getattr(t, "density", "?"), failure), file=sys.stderr)
        return 1
    finally:
        t.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())

// Shared steps of the browser tests in Chromium and Firefox, driven by
// puppeteer-core: a private web server, a browser of a fresh profile at a
// forced density, resizes, the chart compared with the headless one, the
// boxes. The environment names SITE (the site folder) and CHARTDUMP.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { CHROMIUM, chromiumArgs, startServer } from './host.mjs';
import { CSS_DPI, MIN_TARGET, TITLE, WORKED_EXAMPLE } from './cases.mjs';
import { chartDifference, compareChart, isBlank, readPng, readPpm } from './pixels.mjs';

export * from './cases.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const OpenBox = fs.readFileSync(path.join(here, 'open-box.js'), 'utf8');
const CanvasBox = fs.readFileSync(path.join(here, 'canvas-box.js'), 'utf8');
// How long the page may take to reach a state or show a chart.
const WAIT_MS = 15000;

const FIREFOX = '/usr/bin/firefox-esr';

export const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// The program's k for a density, by its own rule, which CHARTDUMP holds.
export function scaleFor(density) {
    const dpi = String(density * CSS_DPI);
    const result = spawnSync(process.env.CHARTDUMP, ['--scale', dpi], { encoding: 'utf8' });
    const k = Number(result.stdout);
    if (result.status !== 0 || !Number.isInteger(k) || k < 1)
        throw new Error(`chartdump --scale ${dpi} failed: ${result.stderr ?? result.error}`);
    return k;
}

function launchChromium(density, profile, width, height) {
    return puppeteer.launch({
        executablePath: CHROMIUM,
        headless: true,
        defaultViewport: null,
        userDataDir: profile,
        args: chromiumArgs(density, width, height),
    });
}

function launchFirefox(density, profile, width, height) {
    return puppeteer.launch({
        browser: 'firefox',
        protocol: 'webDriverBiDi',
        executablePath: FIREFOX,
        headless: true,
        defaultViewport: { width, height },
        userDataDir: profile,
        extraPrefsFirefox: { 'layout.css.devPixelsPerPx': String(density) },
    });
}

// A test: a work folder, a server and a browser of its own at a density;
// body(t) does the rest. Exits 0 when it passes, 1 with what failed.
export async function run(engine, body, { density = 1, log = false } = {}) {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), `quorindel-web-${engine}-`));
    const t = { engine, work, errors: [], density };
    let code = 0;
    try {
        t.server = await startServer(work, process.env.SITE, { log: log ? path.join(work, 'requests') : null });
        await openBrowser(t, density);
        await body(t);
    } catch (error) {
        console.error(`FAIL (${engine}, density ${t.density}): ${error.message}`);
        code = 1;
    } finally {
        await closeBrowser(t);
        t.server?.stop();
        fs.rmSync(work, { recursive: true, force: true });
    }
    process.exit(code);
}

// Another density in the same test: a new browser, as the density is fixed
// at its start.
export async function reopenAt(t, density) {
    await closeBrowser(t);
    t.density = density;
    await openBrowser(t, density);
}

async function openBrowser(t, density) {
    t.k = scaleFor(density);
    const profile = fs.mkdtempSync(path.join(t.work, 'profile-'));
    const launch = t.engine === 'chromium' ? launchChromium : launchFirefox;
    t.browser = await launch(density, profile, 800, 600);
    t.page = (await t.browser.pages())[0] ?? await t.browser.newPage();
    watchPage(t, t.page);
}

async function closeBrowser(t) {
    if (t.browser)
        await t.browser.close().catch(() => {});
    t.browser = null;
}

// Errors the page reports: its console's, its uncaught exceptions, and
// what its Content-Security-Policy refused.
export function watchPage(t, page) {
    page.on('console', message => {
        if (message.type() === 'error')
            t.errors.push(`console: ${message.text()} (${message.location()?.url ?? ''})`);
    });
    page.on('pageerror', error => t.errors.push(`uncaught: ${error.message ?? error}`));
    return page.evaluateOnNewDocument(() => {
        document.addEventListener('securitypolicyviolation', event => {
            console.error(`CSP violation: ${event.violatedDirective} ${event.blockedURI}`);
        });
    });
}

// No error reported since the last look, but for failed loads of
// the data file when a case asks for them.
export function expectNoErrors(t, what, allowDataFailure = false) {
    // A page with no icon of its own (the probe) has Chromium guess one.
    const errors = t.errors.filter(e => !(allowDataFailure && /Quorindel\.txt/.test(e)) &&
        !e.includes(`${t.server.origin}/favicon.ico`));
    t.errors = [];
    if (errors.length)
        throw new Error(`${what}: the page reported errors:\n  ${errors.join('\n  ')}`);
}

const pageState = page => page.evaluate(() => {
    const d = document.documentElement.dataset;
    return { state: d.state, paints: Number(d.paints ?? 0), chart: d.chart ?? '' };
});

// Waits until the page is in one of STATES, and returns its state; MS
// milliseconds at most.
export async function waitState(t, states, what, ms = WAIT_MS) {
    const deadline = Date.now() + ms;
    let last;
    while (Date.now() < deadline) {
        last = await pageState(t.page).catch(() => ({}));
        if (states.includes(last.state))
            return last;
        await sleep(50);
    }
    throw new Error(`${what}: the page is "${last?.state}", not ${states.join(' or ')} ` +
        `after ${ms} ms`);
}

// Opens the site's page for data case NAME and waits for its chart or box.
export async function load(t, name, file = 'index.html') {
    await t.page.goto(t.server.url(name, file));
    return waitState(t, ['running', 'box', 'ended'], `${name}/${file}`);
}

// Waits for the page's service worker to be active, so that the next load
// goes through it. (The registration itself cannot come back from the page.)
export const serviceWorkerActive = t => t.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));

// The worked example at the form's first size as data case NAME, its chart
// shown and its service worker active: where the scenarios of a kept site
// start.
export async function loadInstalled(t, name) {
    await resize(t, 858, 458);
    t.server.data(name, WORKED_EXAMPLE);
    await load(t, name);
    await expectChart(t, WORKED_EXAMPLE, 'first load');
    await serviceWorkerActive(t);
}

// Gives the viewport WIDTH x HEIGHT CSS pixels: Chromium's by its window,
// Firefox's by its viewport (its density stays the one of its start).
export async function resize(t, width, height) {
    if (t.engine === 'firefox') {
        await t.page.setViewport({ width, height });
        return;
    }
    const session = await t.page.createCDPSession();
    const { windowId } = await session.send('Browser.getWindowForTarget');
    for (let attempt = 0; attempt < 3; attempt++) {
        const [innerWidth, innerHeight, outerWidth, outerHeight] = await t.page.evaluate(
            () => [innerWidth, innerHeight, outerWidth, outerHeight]);
        if (innerWidth === width && innerHeight === height)
            break;
        await session.send('Browser.setWindowBounds', {
            windowId,
            bounds: { width: width + outerWidth - innerWidth, height: height + outerHeight - innerHeight },
        });
        await sleep(100);
    }
    await session.detach();
}

// Gives the canvas WIDTH x HEIGHT CSS pixels, below the bar of the page
// open now.
export async function resizeCanvas(t, width, height) {
    const top = await t.page.evaluate(() => document.getElementById('chart').getBoundingClientRect().top);
    await resize(t, width, height + top);
}

// The canvas is WIDTH x HEIGHT device pixels.
export async function expectCanvasSize(t, width, height, what) {
    const box = await canvasBox(t);
    if (box.width !== width || box.height !== height)
        throw new Error(`${what}: the canvas is ${box.width}x${box.height} device pixels, not ${width}x${height}`);
}

export async function screenshot(t) {
    return Buffer.from(await t.page.screenshot({ type: 'png' }));
}

const pngSize = png => [png.readUInt32BE(16), png.readUInt32BE(20)];

function chartdump(t, width, height, dataFile) {
    const out = path.join(t.work, `chart-${width}x${height}.ppm`);
    const result = spawnSync(process.env.CHARTDUMP, [String(width), String(height), out],
        { input: fs.readFileSync(dataFile) });
    if (result.status !== 0)
        throw new Error(`chartdump ${width} ${height} failed: ${result.stderr}`);
    return out;
}

export const canvasBox = t => t.page.evaluate(CanvasBox);

// What is wrong with the canvas's place in a screenshot: it must fill the
// viewport below what comes before it, its pixels one to one.
function misplaced(box, width, height) {
    if (box.left !== 0 || box.left + box.width !== width || box.top + box.height !== height)
        return `the canvas, ${box.width}x${box.height} at (${box.left}, ${box.top}), does not fill ` +
            `the ${width}x${height} viewport below the bar`;
    if (box.width !== box.pixelWidth || box.height !== box.pixelHeight)
        return `the canvas of ${box.pixelWidth}x${box.pixelHeight} pixels shows at ` +
            `${box.width}x${box.height} device pixels`;
    return null;
}

// The canvas shows DATA's chart at its size and the test's k, pixel for
// pixel, filling the viewport below the bar; the page's account of its last
// paint agrees.
export async function expectChart(t, data, what) {
    const dataFile = path.join(t.work, 'expected.txt');
    fs.writeFileSync(dataFile, data);
    const deadline = Date.now() + WAIT_MS;
    let failure;
    for (let last = false; !last;) {
        last = Date.now() >= deadline;
        const { state, chart } = await pageState(t.page);
        const box = await canvasBox(t);
        const png = await screenshot(t);
        const [width, height] = pngSize(png);
        const logical = `${Math.ceil(box.width / t.k)}x${Math.ceil(box.height / t.k)}`;
        if (state !== 'running') {
            const text = await t.page.evaluate(() => document.querySelector('dialog[open] .text')?.textContent);
            failure = `the page is "${state}"${text ? ` (a box: "${text}")` : ''}, not running`;
        } else if ((failure = misplaced(box, width, height)) !== null) {
            // tried again: the page may be between layouts
        } else if (chart !== `${logical}@${t.k}`) {
            failure = `the page's last paint was ${chart}, not ${logical}@${t.k} for ` +
                `${box.width}x${box.height} device pixels`;
        } else {
            const [lw, lh] = logical.split('x').map(Number);
            failure = compareChart(png, chartdump(t, lw, lh, dataFile), t.k, box, last);
            if (failure === null)
                return `${box.width}x${box.height} device pixels, ${logical} at k ${t.k}`;
        }
        await sleep(200);
    }
    throw new Error(`${what}: ${failure}`);
}

// The open box: a modal alert dialog named by its caption and described by
// its text, its icon, and OK with the focus.
export async function expectBox(t, caption, text, icon, what) {
    await waitState(t, ['box'], what);
    const box = await t.page.evaluate(OpenBox);
    const expected = {
        modal: true, role: 'alertdialog', labelled: caption, described: text, caption, text, icon,
        buttons: 'OK', focused: true,
    };
    const wrong = Object.keys(expected).filter(key => box?.[key] !== expected[key]);
    if (!box || wrong.length)
        throw new Error(`${what}: the box is not as it should be: ` +
            (box ? wrong.map(key => `${key} ${JSON.stringify(box[key])}, not ` +
                JSON.stringify(expected[key])).join('; ') : 'no open dialog'));
    if (box.buttonHeight < MIN_TARGET)
        throw new Error(`${what}: the box's OK is ${box.buttonHeight} CSS pixels high, below ${MIN_TARGET}`);
}

// Closes the box with KEY and says how; the program then ends (state
// ended) or goes on (running) as STATE says.
// Firefox driven over WebDriver BiDi gives a focused button Enter and
// Space without their click, in any page: there OK is clicked instead.
export async function closeBox(t, key, state, what) {
    if (t.engine === 'firefox' && key !== 'Escape') {
        await t.page.click('dialog[open] button');
        key = 'a click on OK';
    } else {
        await t.page.keyboard.press(key);
    }
    await waitState(t, [state], `${what}, after ${key}`);
    const open = await t.page.evaluate(() => document.querySelector('dialog[open]') !== null);
    if (open)
        throw new Error(`${what}: the box is still open after ${key}`);
    return key;
}

// After a box at start: no chart, now or after a resize; the canvas's
// place shows one colour.
export async function expectNoChart(t, what) {
    const before = await pageState(t.page);
    await sleep(300);
    const after = await pageState(t.page);
    if (after.paints !== before.paints || after.state !== 'ended')
        throw new Error(`${what}: the page painted again (${after.chart}), in state "${after.state}"`);
    // Looked at again while a frame may still be on its way.
    const deadline = Date.now() + WAIT_MS;
    for (;;) {
        const box = await canvasBox(t);
        const png = await screenshot(t);
        if (isBlank(png, box))
            return;
        if (Date.now() >= deadline) {
            const kept = fs.mkdtempSync(path.join(os.tmpdir(), 'quorindel-web-'));
            fs.writeFileSync(path.join(kept, 'blank.png'), png);
            throw new Error(`${what}: something shows where the chart would be after OK, where the ` +
                `program has ended (saved as blank.png in ${kept})`);
        }
        await sleep(200);
    }
}

export async function expectTitle(t, what) {
    const title = await t.page.title();
    if (title !== TITLE)
        throw new Error(`${what}: the title is "${title}"`);
}

// The bar's commands, by touch where the test emulates a touch screen
// (t.touch), else by the mouse; through the menu where the bar is folded.
export const commandButton = name => `#bar [data-command="${name}"]`;
export const isFolded = t => t.page.$eval('#menu-button', b => getComputedStyle(b).display !== 'none');

export async function press(t, selector) {
    if (t.touch)
        await t.page.tap(selector);
    else
        await t.page.click(selector);
}

export async function useCommand(t, name) {
    if (await isFolded(t)) {
        await press(t, '#menu-button');
        await t.page.waitForSelector(`${commandButton(name)}:not([disabled])`, { visible: true, timeout: WAIT_MS });
    }
    await press(t, commandButton(name));
}

// A file of BYTES in the test's folder, named NAME.
export function testFile(t, name, bytes) {
    const file = path.join(t.work, name);
    fs.writeFileSync(file, bytes);
    return file;
}

// TEXT put on the clipboard, then Ctrl+V as a user presses it (Chromium).
export async function paste(t, text) {
    await t.page.bringToFront();
    await t.page.evaluate(text => navigator.clipboard.writeText(text), text);
    await pressPaste(t);
}

export async function pressPaste(t) {
    await t.page.keyboard.down('Control');
    await t.page.keyboard.press('KeyV', { commands: ['Paste'] });
    await t.page.keyboard.up('Control');
}

// A file of BYTES, named NAME in the test's folder, dropped on the middle
// of the page as from a file manager (Chromium).
export async function drop(t, bytes, name) {
    await dropFiles(t, [testFile(t, name, bytes)]);
}

// The files or folders of those PATHS dropped at once.
export async function dropFiles(t, paths) {
    const session = await t.page.createCDPSession();
    const [x, y] = await t.page.evaluate(() => [innerWidth / 2, innerHeight / 2]);
    const data = { items: [], files: paths, dragOperationsMask: 1 };
    for (const type of ['dragEnter', 'dragOver', 'drop'])
        await session.send('Input.dispatchDragEvent', { type, x, y, data });
    await session.detach();
}

// The system's file chooser, opened by ACTION, chooses FILE: one file, of
// the types a touch system offers for a data file.
export async function chooseFile(t, action, file, what) {
    const chosen = t.page.waitForFileChooser({ timeout: WAIT_MS });
    // The page's answer comes after the browser has begun to intercept
    // choosers, which an action through another session might overtake.
    await t.page.evaluate(() => 0);
    const [chooser] = await Promise.all([chosen, action()]);
    const accept = await t.page.$eval('#open-file', input => input.accept);
    if (chooser.isMultiple() || !accept.split(',').includes('text/plain'))
        throw new Error(`${what}: the file chooser takes ${chooser.isMultiple() ? 'many files' : 'one file'} ` +
            `of the types "${accept}"`);
    await chooser.accept([file]);
}

// The paste box open, its field given TEXT as a long press's Paste gives
// it, and OK.
export async function pasteInBox(t, text, what) {
    await t.page.waitForSelector('#paste[open] textarea', { timeout: WAIT_MS }).catch(() => {
        throw new Error(`${what}: no paste box`);
    });
    await t.page.$eval('#paste textarea', (field, text) => {
        field.value = text;
        field.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertFromPaste' }));
    }, text);
    await press(t, '#paste .ok');
}

// Downloads go into a folder of the test's own, which is returned.
export async function allowDownloads(t) {
    const folder = fs.mkdtempSync(path.join(t.work, 'downloads-'));
    const session = await t.browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
    return folder;
}

// The share sheet as a browser that can share files has it: the files
// shared are kept for the test; with window.shareRefused it refuses, as a
// browser does when the tap was too long ago. Without it the page
// downloads.
export function stubShare(t, shares) {
    return t.page.evaluateOnNewDocument(shares => {
        window.sharedFiles = [];
        navigator.canShare = data => shares && Array.isArray(data?.files) && data.files.length > 0;
        navigator.share = async data => {
            if (window.shareRefused)
                throw new DOMException('no user activation', 'NotAllowedError');
            window.sharedFiles.push(...data.files);
        };
    }, shares);
}

export async function sharedPicture(t, what) {
    const deadline = Date.now() + WAIT_MS;
    for (;;) {
        const shared = await t.page.evaluate(async () => {
            const file = window.sharedFiles.shift();
            if (!file)
                return null;
            const bytes = new Uint8Array(await file.arrayBuffer());
            return { name: file.name, type: file.type, bytes: btoa(String.fromCharCode(...bytes)) };
        });
        if (shared) {
            if (shared.name !== 'Алгоритм 3.png' || shared.type !== 'image/png')
                throw new Error(`${what}: the shared file is "${shared.name}", ${shared.type}`);
            return Buffer.from(shared.bytes, 'base64');
        }
        if (Date.now() >= deadline)
            throw new Error(`${what}: nothing shared`);
        await sleep(100);
    }
}

export async function downloadedPicture(t, folder, what) {
    const file = path.join(folder, 'Алгоритм 3.png');
    const deadline = Date.now() + WAIT_MS;
    while (!fs.existsSync(file)) {
        if (Date.now() >= deadline)
            throw new Error(`${what}: no "Алгоритм 3.png" downloaded, only ${fs.readdirSync(folder).join(', ')}`);
        await sleep(100);
    }
    await sleep(200);
    const png = fs.readFileSync(file);
    fs.rmSync(file);
    return png;
}

// The chunks of PNG bytes: [type, data] in their order.
function pngChunks(png) {
    const chunks = [];
    for (let at = 8; at + 12 <= png.length; at += 12 + png.readUInt32BE(at))
        chunks.push([png.toString('latin1', at + 4, at + 8), png.subarray(at + 8, at + 8 + png.readUInt32BE(at))]);
    return chunks;
}

// A PNG the page saved or shared holds the canvas's chart, pixel for pixel
// (DATA's, at the canvas's size and the test's k), and its density: a pHYs
// chunk of CSS_DPI x k dots per inch before the pixels.
export async function expectPicture(t, png, data, what) {
    const box = await canvasBox(t);
    const picture = readPng(png);
    if (picture.width !== box.pixelWidth || picture.height !== box.pixelHeight)
        throw new Error(`${what}: the picture is ${picture.width}x${picture.height}, the canvas ` +
            `${box.pixelWidth}x${box.pixelHeight}`);
    const dataFile = testFile(t, 'picture.txt', data);
    const chart = readPpm(chartdump(t, Math.ceil(picture.width / t.k), Math.ceil(picture.height / t.k), dataFile));
    const difference = chartDifference(picture, chart, t.k);
    if (difference !== null)
        throw new Error(`${what}: ${difference}`);
    const types = pngChunks(png).map(([type]) => type);
    const density = pngChunks(png).filter(([type]) => type === 'pHYs').map(([, body]) => body);
    const perMetre = Math.round(CSS_DPI * t.k / 0.0254);
    if (density.length !== 1 || types.indexOf('pHYs') > types.indexOf('IDAT') ||
        density[0].readUInt32BE(0) !== perMetre || density[0].readUInt32BE(4) !== perMetre || density[0][8] !== 1)
        throw new Error(`${what}: the picture's chunks are ${types.join(' ')}` +
            (density.length ? `, its pHYs ${density[0].toString('hex')}` : '') +
            `, not one pHYs of ${perMetre} pixels per metre before the pixels`);
    return `${picture.width}x${picture.height}, ${perMetre} pixels per metre`;
}

// Lets the page read and write the clipboard, or, with ALLOW false, only
// what the browser lets any page. The clipboard is a focused page's.
export async function allowClipboard(t, allow) {
    const context = t.browser.defaultBrowserContext();
    if (allow) {
        await context.overridePermissions(t.server.origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
        await t.page.bringToFront();
    } else {
        await context.clearPermissionOverrides();
    }
}

// The clipboard's text and HTML, as a spreadsheet and a word processor read
// them; the page may read the clipboard no more after.
export async function readClipboard(t) {
    await allowClipboard(t, true);
    try {
        return await t.page.evaluate(async () => {
            const [item] = await navigator.clipboard.read();
            const read = async type => (item.types.includes(type) ? (await item.getType(type)).text() : null);
            return { text: await read('text/plain'), html: await read('text/html') };
        });
    } finally {
        await allowClipboard(t, false);
    }
}

// An empty clipboard, so that nothing copied before passes for a copy.
export async function clearClipboard(t) {
    await allowClipboard(t, true);
    try {
        await t.page.evaluate(() => navigator.clipboard.writeText(''));
    } finally {
        await allowClipboard(t, false);
    }
}

// An HTML table's rows, each its cells' texts joined by tabs.
export function htmlRows(html) {
    return [...html.matchAll(/<tr[^>]*>(.*?)<\/tr>/gs)].map(([, row]) =>
        [...row.matchAll(/<t[hd][^>]*>(.*?)<\/t[hd]>/gs)].map(([, cell]) => cell.trim()).join('\t'));
}

// The worked example's schedule as the clipboard gets it: machine, part,
// start, finish, in the chart's order.
export const WORKED_EXAMPLE_TABLE = 'Станок\tДеталь\tНачало\tОкончание\n' +
    '1\t2\t0\t2\n1\t1\t2\t5\n1\t3\t5\t9\n2\t2\t2\t7\n2\t1\t7\t9\n2\t3\t9\t10\n';

// The copied table, once the copy has finished: its text exactly EXPECTED,
// or, for a table whose schedule is not written out here, EXPECTED rows of
// four whole numbers below the header; its HTML's rows the same cells.
export async function expectCopiedTable(t, expected, what) {
    const header = 'Станок\tДеталь\tНачало\tОкончание';
    const deadline = Date.now() + WAIT_MS;
    let failure;
    for (let last = false; !last;) {
        last = Date.now() >= deadline;
        const { text, html } = await readClipboard(t).catch(() => ({ text: null, html: null }));
        const lines = text?.split('\n').filter(Boolean) ?? [];
        const fits = typeof expected === 'string' ? text === expected :
            lines[0] === header && lines.length === expected + 1 && lines.slice(1).every(l => /^\d+(\t\d+){3}$/.test(l));
        if (!fits)
            failure = `the clipboard's text is ${JSON.stringify(text)}`;
        else if (html === null || htmlRows(html).join('\n') !== lines.join('\n'))
            failure = `the clipboard's HTML ${JSON.stringify(html)} holds other rows than its text`;
        else
            return `${lines.length - 1} operations as text and as an HTML table`;
        await sleep(100);
    }
    throw new Error(`${what}: ${failure}`);
}

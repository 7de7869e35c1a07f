// The web program's start and full-screen resize in Chromium, beside a bare
// page that only fills and puts one canvas image of the same size, and
// beside the same schedule drawn by plotly.js. The start of the bare page
// once it has instantiated an empty WebAssembly module is the least any
// WebAssembly program's start can take. Each start is timed to the first
// frame that shows the chart, on a desktop and on a phone's slower
// processor and network; medians of one run.
//   node web.mjs SITE   (bench/web.sh runs it)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { CHROMIUM, chromiumArgs, startServer } from '../../tests/web/host.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const RESIZES = 15;
const SCREEN = [3840, 2160];
// The largest table the program takes: ten parts on ten machines.
const DATA = Array.from({ length: 10 }, (_, m) =>
    Array.from({ length: 10 }, (_, p) => 1 + (m * 37 + p * 11) % 29).join(' ')).join('\n') + '\n';
const PAGES = { Quorindel: 'index.html', 'bare page': 'bare.html', 'bare + wasm': 'bare-wasm.html',
    'plotly.js': 'plotly.html' };
// A phone: a processor four times slower, 400 ms from the server at
// 400 kbit/s each way. plotly.js takes a minute or two a start there, so it
// starts fewer times.
const PHONE = { cpu: 4, latency: 400, bytesPerSecond: 400 * 1000 / 8, runs: 7, plotlyRuns: 3 };
const PROFILES = [
    { name: 'desktop, server gzips', gzip: true, runs: 15, plotlyRuns: 15 },
    { name: 'phone, server gzips', gzip: true, ...PHONE },
    { name: 'phone, server does not gzip', gzip: false, ...PHONE },
];

const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// The bench's site: the program's beside the bare page and plotly's.
function makeSite(work, site) {
    const folder = path.join(work, 'site');
    fs.cpSync(site, folder, { recursive: true });
    fs.cpSync(path.join(here, 'pages'), folder, { recursive: true });
    fs.copyFileSync(path.join(here, 'node_modules/plotly.js-dist-min/plotly.min.js'),
        path.join(folder, 'plotly.min.js'));
    // A module with nothing in it: its magic number and version.
    fs.writeFileSync(path.join(folder, 'empty.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
    return folder;
}

function launch(work, density) {
    return puppeteer.launch({
        executablePath: CHROMIUM,
        headless: true,
        defaultViewport: null,
        userDataDir: fs.mkdtempSync(path.join(work, 'profile-')),
        args: [...chromiumArgs(density, 800, 600),
            `--screen-info={${SCREEN[0] / density}x${SCREEN[1] / density}}`],
    });
}

// Every page marks its paints on <html>: data-paints, data-chart. The
// first frame that shows the chart is the next animation frame after the
// first mark: its time from the navigation's start, and the bytes of the
// answers that had come by then (as sent, gzipped or not).
const recordFirstFrame = () => {
    new MutationObserver((_, observer) => {
        observer.disconnect();
        requestAnimationFrame(() => {
            const time = performance.now();
            const answers = [...performance.getEntriesByType('navigation'),
                ...performance.getEntriesByType('resource')].filter(entry => entry.responseEnd <= time);
            window.firstFrame = { time, bytes: answers.reduce((sum, entry) => sum + entry.encodedBodySize, 0) };
        });
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-paints'] });
};

// A start in a fresh browser context (nothing cached) under PROFILE.
async function start(browser, server, file, profile) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    if (profile.cpu) {
        await page.emulateCPUThrottling(profile.cpu);
        await page.emulateNetworkConditions({ download: profile.bytesPerSecond,
            upload: profile.bytesPerSecond, latency: profile.latency });
    }
    await page.evaluateOnNewDocument(recordFirstFrame);
    await page.goto(server.url('bench', file), { timeout: 0 });
    const first = await page.waitForFunction(() => window.firstFrame, { timeout: 300000, polling: 50 });
    const result = await first.jsonValue();
    await context.close();
    return result;
}

// The program's schedule, from its accessible table, for plotly's page.
async function writeSchedule(browser, server, work) {
    const page = await browser.newPage();
    await page.goto(server.url('bench'));
    await page.waitForFunction(() => document.querySelectorAll('#schedule tbody tr').length > 0);
    const rows = await page.evaluate(() => [...document.querySelectorAll('#schedule tbody tr')]
        .map(tr => [...tr.cells].map(td => Number(td.textContent))));
    fs.writeFileSync(path.join(work, 'site/schedule.js'), `const schedule = ${JSON.stringify(rows)};\n`);
    await page.close();
}

// The pages by turns, so that a change of load on the machine falls on all
// of them.
async function startUnder(browser, server, profile) {
    const runs = Object.fromEntries(Object.keys(PAGES).map(name => [name, []]));
    for (let run = 0; run < profile.runs; run++)
        for (const [name, file] of Object.entries(PAGES))
            if (name !== 'plotly.js' || run < profile.plotlyRuns)
                runs[name].push(await start(browser, server, file, profile));
    const results = Object.fromEntries(Object.entries(runs).map(([name, r]) =>
        [name, { time: median(r.map(x => x.time)), bytes: median(r.map(x => x.bytes)), runs: r.length }]));
    const bare = results['bare page'].time;
    const floor = results['bare + wasm'].time;
    console.log(`${profile.name}: navigation to the first frame of the chart, and the bytes received by then`);
    for (const [name, r] of Object.entries(results))
        console.log(`  ${name.padEnd(11)} ${r.time.toFixed(1).padStart(9)} ms ${String(r.bytes).padStart(9)} bytes` +
            `  x${(r.time / bare).toFixed(2)} the bare page, x${(r.time / floor).toFixed(2)} with WebAssembly` +
            ` (median of ${r.runs})`);
}

const recordPaints = () => {
    window.paintTimes = [];
    window.resizeStart = null;
    addEventListener('resize', () => { window.resizeStart ??= performance.now(); });
    new MutationObserver(() => {
        window.paintTimes.push([performance.now(), document.documentElement.dataset.chart]);
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-paints'] });
};

async function setWindow(page, width, height) {
    const session = await page.createCDPSession();
    const { windowId } = await session.send('Browser.getWindowForTarget');
    const [dw, dh] = await page.evaluate(() => [outerWidth - innerWidth, outerHeight - innerHeight]);
    await session.send('Browser.setWindowBounds', { windowId, bounds: { width: width + dw, height: height + dh } });
    await session.detach();
}

// From the resize event to the paint of the canvas's size on the full screen.
async function fullScreenResize(browser, server, file, density) {
    const page = (await browser.pages())[0];
    await page.evaluateOnNewDocument(recordPaints);
    await page.goto(server.url('bench', file));
    await page.waitForFunction(() => window.paintTimes.length > 0);
    // The canvas fills the screen below what the page has above it (the
    // program's bar of commands).
    const top = await page.evaluate(() =>
        Math.round(document.getElementById('chart').getBoundingClientRect().top * devicePixelRatio));
    const k = Math.round(density);
    const full = `${SCREEN[0] / k}x${Math.ceil((SCREEN[1] - top) / k)}`;
    const times = [];
    for (let run = 0; run < RESIZES; run++) {
        await setWindow(page, 800, 500);
        await sleep(300);
        const before = await page.evaluate(() => { window.resizeStart = null; return window.paintTimes.length; });
        await setWindow(page, SCREEN[0] / density, SCREEN[1] / density);
        for (let i = 0; i < 600; i++) {
            const [start, paints] = await page.evaluate(() => [window.resizeStart, window.paintTimes]);
            const settled = paints.slice(before).find(([, chart]) => chart?.startsWith(full));
            if (settled && start !== null) {
                times.push(settled[0] - start);
                break;
            }
            await sleep(25);
        }
        if (times.length <= run)
            throw new Error(`${file} at k ${density}: no paint of ${full}`);
    }
    return median(times);
}

async function main() {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quorindel-web-bench-'));
    const site = makeSite(work, process.argv[2]);
    let server;
    try {
        for (const profile of PROFILES) {
            server = await startServer(work, site, { gzip: profile.gzip });
            server.data('bench', DATA);
            const browser = await launch(work, 1);
            if (!fs.existsSync(path.join(site, 'schedule.js')))
                await writeSchedule(browser, server, work);
            await startUnder(browser, server, profile);
            await browser.close();
            server.stop();
        }
        server = await startServer(work, site);
        server.data('bench', DATA);
        console.log(`full-screen ${SCREEN.join('x')} resize to the settled picture (median of ${RESIZES}):`);
        for (const k of [1, 2, 3]) {
            const browser = await launch(work, k);
            const program = await fullScreenResize(browser, server, 'index.html', k);
            const bare = await fullScreenResize(browser, server, 'bare.html', k);
            await browser.close();
            console.log(`  k ${k}: Quorindel ${program.toFixed(1)} ms, bare page ${bare.toFixed(1)} ms, ` +
                `ratio ${(program / bare).toFixed(2)}`);
        }
    } finally {
        server?.stop();
        fs.rmSync(work, { recursive: true, force: true });
    }
}

await main();

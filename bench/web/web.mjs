// The web program's start and full-screen resize in Chromium, beside a bare
// page that only fills and puts one canvas image of the same size, and
// beside the same schedule drawn by plotly.js. Medians of RUNS runs. The
// start of the bare page once it has instantiated an empty WebAssembly
// module is the least any WebAssembly program's start can take.
//   node web.mjs SITE   (bench/web.sh runs it)
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const RUNS = 15;
const SCREEN = [3840, 2160];
// The largest table the program takes: ten parts on ten machines.
const DATA = Array.from({ length: 10 }, (_, m) =>
    Array.from({ length: 10 }, (_, p) => 1 + (m * 37 + p * 11) % 29).join(' ')).join('\n') + '\n';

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

async function startServer(work, site) {
    const data = path.join(work, 'data');
    fs.mkdirSync(data);
    fs.writeFileSync(path.join(data, 'bench.txt'), DATA);
    const log = path.join(work, 'requests');
    const server = spawn('/usr/bin/python3', [path.join(here, '../../tests/web/server.py'), site, data, log],
        { stdio: ['ignore', 'pipe', 'inherit'] });
    const port = await new Promise(resolve => readline.createInterface({ input: server.stdout }).once('line', resolve));
    return {
        url: file => `http://127.0.0.1:${port}/bench/${file}`,
        // Bytes answered since the last call.
        bytes: () => {
            const text = fs.existsSync(log) ? fs.readFileSync(log, 'utf8') : '';
            fs.rmSync(log, { force: true });
            return text.split('\n').filter(Boolean).reduce((sum, line) => sum + Number(line.split(' ')[1]), 0);
        },
        stop: () => server.kill(),
    };
}

function launch(work, density) {
    return puppeteer.launch({
        executablePath: '/usr/bin/chromium',
        headless: true,
        defaultViewport: null,
        userDataDir: fs.mkdtempSync(path.join(work, 'profile-')),
        args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
            '--disable-component-update', '--disable-sync', '--no-first-run',
            `--force-device-scale-factor=${density}`, '--window-size=800,600',
            `--screen-info={${SCREEN[0] / density}x${SCREEN[1] / density}}`],
    });
}

// Every page marks its paints on <html>: data-paints, data-chart. The
// times of the paints, from the navigation's start, are kept.
const recordPaints = () => {
    window.paintTimes = [];
    window.resizeStart = null;
    addEventListener('resize', () => { window.resizeStart ??= performance.now(); });
    new MutationObserver(() => {
        window.paintTimes.push([performance.now(), document.documentElement.dataset.chart]);
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-paints'] });
};

async function waitPaint(page, after = 0) {
    for (let i = 0; i < 600; i++) {
        const times = await page.evaluate(() => window.paintTimes ?? []);
        if (times.length > after)
            return times;
        await sleep(25);
    }
    throw new Error('no paint in 15 s');
}

// Navigation to the first paint, in a fresh browser context (nothing
// cached), and the bytes the server answered.
async function start(browser, server, file) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(recordPaints);
    server.bytes();
    await page.goto(server.url(file));
    const [[time]] = await waitPaint(page);
    await sleep(200);
    const bytes = server.bytes();
    await context.close();
    return { time, bytes };
}

// The program's schedule, from its accessible table, for plotly's page.
async function writeSchedule(browser, server, work) {
    const page = await browser.newPage();
    await page.goto(server.url('index.html'));
    await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
    const rows = await page.evaluate(() => [...document.querySelectorAll('#schedule tbody tr')]
        .map(tr => [...tr.cells].map(td => Number(td.textContent))));
    fs.writeFileSync(path.join(work, 'site/schedule.js'), `const schedule = ${JSON.stringify(rows)};\n`);
    await page.close();
}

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
    await page.goto(server.url(file));
    await waitPaint(page);
    // The canvas fills the screen below what the page has above it (the
    // program's bar of commands).
    const top = await page.evaluate(() =>
        Math.round(document.getElementById('chart').getBoundingClientRect().top * devicePixelRatio));
    const k = Math.round(density);
    const full = `${SCREEN[0] / k}x${Math.ceil((SCREEN[1] - top) / k)}`;
    const times = [];
    for (let run = 0; run < RUNS; run++) {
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
    const server = await startServer(work, makeSite(work, process.argv[2]));
    try {
        const browser = await launch(work, 1);
        await writeSchedule(browser, server, work);
        // The pages by turns, so that a change of load on the machine falls
        // on all of them.
        const pages = { Quorindel: 'index.html', 'bare page': 'bare.html', 'bare + wasm': 'bare-wasm.html',
            'plotly.js': 'plotly.html' };
        const runs = Object.fromEntries(Object.keys(pages).map(name => [name, []]));
        for (let run = 0; run < RUNS; run++)
            for (const [name, file] of Object.entries(pages))
                runs[name].push(await start(browser, server, file));
        const results = Object.fromEntries(Object.entries(runs).map(([name, r]) =>
            [name, { time: median(r.map(x => x.time)), bytes: median(r.map(x => x.bytes)) }]));
        await browser.close();
        const q = results.Quorindel;
        console.log(`start, navigation to the chart on the canvas (median of ${RUNS}, Chromium, density 1):`);
        for (const [name, r] of Object.entries(results))
            console.log(`  ${name.padEnd(11)} ${r.time.toFixed(1).padStart(8)} ms ${String(r.bytes).padStart(9)} bytes`);
        console.log(`  ratios: start ${(q.time / results['bare page'].time).toFixed(2)} x the bare page ` +
            `(the bare page with WebAssembly ${(results['bare + wasm'].time / results['bare page'].time).toFixed(2)} x), ` +
            `${(q.time / results['plotly.js'].time).toFixed(2)} x plotly.js; ` +
            `bytes ${(q.bytes / results['plotly.js'].bytes).toFixed(3)} x plotly.js`);
        console.log(`full-screen ${SCREEN.join('x')} resize to the settled picture (median of ${RUNS}):`);
        for (const k of [1, 2, 3]) {
            const browserK = await launch(work, k);
            const program = await fullScreenResize(browserK, server, 'index.html', k);
            const bare = await fullScreenResize(browserK, server, 'bare.html', k);
            await browserK.close();
            console.log(`  k ${k}: Quorindel ${program.toFixed(1)} ms, bare page ${bare.toFixed(1)} ms, ` +
                `ratio ${(program / bare).toFixed(2)}`);
        }
    } finally {
        server.stop();
        fs.rmSync(work, { recursive: true, force: true });
    }
}

await main();

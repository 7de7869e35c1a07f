// Large files given to the web program: a file of 1 GB and one of 3 GB
// (sparse, all zeros: no number in them, so each is read to its end), dropped
// in Chromium and opened with "Открыть…" in Firefox. The time from the drop
// to its box, the browser's resident memory (all its processes) before, at
// its highest while the file is read, and after; medians of RUNS runs.
//   node drops.mjs SITE   (bench/web-drops.sh runs it)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { CHROMIUM, chromiumArgs, startServer } from '../../tests/web/host.mjs';
import { treeMemory } from '../../tests/web/memory.mjs';

const RUNS = 3;
const SIZES = [1, 3];
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

function launch(engine, work) {
    const profile = fs.mkdtempSync(path.join(work, 'profile-'));
    if (engine === 'firefox')
        return puppeteer.launch({ browser: 'firefox', protocol: 'webDriverBiDi', executablePath: '/usr/bin/firefox-esr',
            headless: true, userDataDir: profile, defaultViewport: { width: 800, height: 600 } });
    return puppeteer.launch({ executablePath: CHROMIUM, headless: true, userDataDir: profile,
        defaultViewport: null, args: chromiumArgs(1, 800, 600) });
}

const state = page => page.evaluate(() => document.documentElement.dataset.state);

async function give(engine, page, file) {
    if (engine === 'chromium') {
        const session = await page.createCDPSession();
        const data = { items: [], files: [file], dragOperationsMask: 1 };
        for (const type of ['dragEnter', 'dragOver', 'drop'])
            await session.send('Input.dispatchDragEvent', { type, x: 400, y: 300, data });
        await session.detach();
    } else {
        const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('[data-command="open"]')]);
        await chooser.accept([file]);
    }
}

async function once(engine, work, server, file) {
    const browser = await launch(engine, work);
    try {
        const page = (await browser.pages())[0] ?? await browser.newPage();
        await page.goto(server.url('bench'));
        await page.waitForFunction(() => document.documentElement.dataset.state === 'running');
        await sleep(1000);
        const pid = browser.process().pid;
        const before = treeMemory(pid);
        let peak = before;
        const started = performance.now();
        await give(engine, page, file);
        while (await state(page) !== 'box') {
            peak = Math.max(peak, treeMemory(pid));
            await sleep(100);
        }
        const time = (performance.now() - started) / 1000;
        await page.click('dialog[open] button');
        await sleep(2000);
        return { time, before, peak, after: treeMemory(pid) };
    } finally {
        await browser.close();
    }
}

async function main() {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quorindel-drops-'));
    const server = await startServer(work, process.argv[2]);
    server.data('bench', '3 2 4\n2 5 1\n');
    try {
        for (const engine of ['chromium', 'firefox']) {
            for (const gigabytes of SIZES) {
                const file = path.join(work, `${gigabytes}g.txt`);
                execFileSync('truncate', ['-s', `${gigabytes}G`, file]);
                const runs = [];
                for (let run = 0; run < RUNS; run++)
                    runs.push(await once(engine, work, server, file));
                const m = key => median(runs.map(r => r[key]));
                console.log(`${engine}, ${gigabytes} GB ${engine === 'chromium' ? 'dropped' : 'opened'}: ` +
                    `${m('time').toFixed(1)} s to its box; the browser's memory ${m('before').toFixed(0)} MiB before, ` +
                    `${m('peak').toFixed(0)} MiB at most while read, ${m('after').toFixed(0)} MiB after`);
                fs.rmSync(file);
            }
        }
    } finally {
        server.stop();
        fs.rmSync(work, { recursive: true, force: true });
    }
}

await main();

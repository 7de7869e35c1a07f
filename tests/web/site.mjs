// The site as real hosts and networks serve it, one scenario a run:
//   node site.mjs SCENARIO chromium|firefox
// cannot_start: a program whose script or .wasm is missing, cut short or of
//   another build shows its own box, in the standard error box's manner;
//   its script's 404 many times in a row, never a blank page.
// web_page: a host's page (HTML) answered for the data file is a missing
//   file, never kept by the service worker (Chromium).
// slow: a data file that trickles in, and a slow .wasm, show the loading
//   indicator, and then the chart; a quick start shows none.
// kept_copy: the installed app whose server does not answer the data file
//   in time shows its kept copy, and says the data may be old (Chromium).
// update_failed, update_delayed: a new version deployed while the old one is
//   installed; its .wasm fails, or comes late, during the reload after the
//   deployment. Every start runs one whole version, the new one from the
//   next start or once the page's notice is taken (Chromium).
import { spawnSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import {
    APPLICATION_TITLE, DATA_CAPTION, NOT_FOUND, WORKED_EXAMPLE, closeBox, expectBox, expectChart, expectNoChart,
    generatedTable, load, loadInstalled, resize, run, serviceWorkerActive, sleep, testFile, waitState, watchPage,
} from './lib.mjs';

const [scenario, engine] = process.argv.slice(2);
const CANNOT_START = 'Не удалось запустить программу';
const scenarios = {
    cannot_start: cannotStart, web_page: webPage, slow, kept_copy: keptCopy,
    update_failed: t => update(t, { refuse: true }), update_delayed: t => update(t, { delay: 4 }),
};

// Uncaught exceptions alone: a missing file's failed load is the case.
function expectNoUncaught(t, what) {
    const uncaught = t.errors.filter(e => e.startsWith('uncaught'));
    t.errors = [];
    if (uncaught.length)
        throw new Error(`${what}: ${uncaught.join('; ')}`);
}

const sitePath = (folder, name) => path.join(folder, name);
const bytesOf = (folder, name) => fs.readFileSync(sitePath(folder, name));

// Each case a folder of its own, whose answers no other case's cached.
async function cannotStart(t) {
    await resize(t, 858, 458);
    const wasm = bytesOf(process.env.SITE, 'Quorindel.wasm');
    const halfWasm = testFile(t, 'half.wasm', wasm.subarray(0, wasm.length / 2));
    const probe = process.env.PROBE_SITE;
    const cases = [
        ['its script missing', { 'Quorindel.js': { status: 404, body: '404\n' } }, 20],
        ['its .wasm missing', { 'Quorindel.wasm': { status: 404, body: '404\n' } }, 1],
        ['its .wasm cut short', { 'Quorindel.wasm': { file: halfWasm } }, 1],
        ['the .wasm of another program', { 'Quorindel.wasm': { file: sitePath(probe, 'exception-probe.wasm') } }, 1],
        ['the script of another program', { 'Quorindel.js': { file: sitePath(probe, 'exception-probe.js') } }, 1],
    ];
    for (const [index, [name, how, loads]] of cases.entries()) {
        const folder = `program-${index}`;
        t.server.data(folder, WORKED_EXAMPLE);
        t.server.host(folder, how);
        for (let n = 1; n <= loads; n++) {
            const what = loads > 1 ? `${name}, load ${n}` : name;
            await load(t, folder);
            await expectBox(t, APPLICATION_TITLE, CANNOT_START, 'stop', what);
            await closeBox(t, 'Enter', 'ended', what);
            await expectNoChart(t, what);
            expectNoUncaught(t, what);
        }
        console.log(`${name}: "${CANNOT_START}" in the error box${loads > 1 ? `, ${loads} loads in a row` : ''}`);
    }
    t.server.data('program', WORKED_EXAMPLE);
    await load(t, 'program');
    await expectChart(t, WORKED_EXAMPLE, 'the program whole');
}

// A host that answers every address it lacks with its own page, as a
// catch-all rewrite does, or a login page.
const hostPage = '<!DOCTYPE html>\n<html lang="ru"><head><title>Минимизация времени обработки - алгоритм 3</title></head>' +
    '<body><p>1 2</p></body></html>\n';

async function webPage(t) {
    await resize(t, 858, 458);
    const cases = [
        ['a host\'s page', { status: 200, type: 'text/html; charset=utf-8', body: hostPage }],
        ['a login page', { status: 200, type: 'TEXT/HTML', body: '<html>\n<body>Войдите: 1 2 3</body></html>' }],
        ['a page sent as text', { status: 200, type: 'text/plain', body: `\uFEFF  ${hostPage}` }],
    ];
    for (const [name, how] of cases) {
        t.server.host('page', { 'Quorindel.txt': how });
        await load(t, 'page');
        await expectBox(t, DATA_CAPTION, NOT_FOUND, 'warning', name);
        await closeBox(t, 'Enter', 'ended', name);
        console.log(`${name} for the data file: "${NOT_FOUND}"`);
    }
    if (t.engine !== 'chromium')
        return;
    // The service worker keeps the data file, and never such a page.
    t.server.host('page', {});
    t.server.data('page', WORKED_EXAMPLE);
    await load(t, 'page');
    await expectChart(t, WORKED_EXAMPLE, 'the data file');
    await serviceWorkerActive(t);
    await t.page.reload();
    await expectChart(t, WORKED_EXAMPLE, 'the data file through the service worker');
    t.server.host('page', { 'Quorindel.txt': cases[0][1] });
    await t.page.reload();
    await expectBox(t, DATA_CAPTION, NOT_FOUND, 'warning', 'a host\'s page through the service worker');
    t.server.stop();
    await sleep(100);
    await t.page.reload();
    console.log(`offline after a host's page: ${await expectChart(t, WORKED_EXAMPLE, 'offline after a host\'s page')}`);
}

// Counts, from the page's start, the times the loading indicator shows.
const countLoadingShown = t => t.page.evaluateOnNewDocument(() => {
    window.loadingShown = 0;
    document.addEventListener('DOMContentLoaded', () => {
        const indicator = document.querySelector('#loading p');
        new MutationObserver(() => { window.loadingShown += indicator.hidden ? 0 : 1; })
            .observe(indicator, { attributes: true, attributeFilter: ['hidden'] });
    });
});

// The indicator shows, as screen readers hear it, within a second.
async function expectLoading(t, what) {
    const deadline = Date.now() + 1500;
    for (;;) {
        const shown = await t.page.evaluate(() => {
            const indicator = document.querySelector('#loading p');
            return !indicator.hidden && indicator.getClientRects().length > 0 &&
                indicator.closest('[role="status"]') !== null && indicator.textContent.trim();
        });
        if (shown)
            return shown;
        if (Date.now() >= deadline)
            throw new Error(`${what}: no loading indicator`);
        await sleep(100);
    }
}

async function expectNoLoading(t, shownTimes, what) {
    const state = await t.page.evaluate(() => [document.querySelector('#loading p').hidden, window.loadingShown]);
    if (!state[0] || state[1] !== shownTimes)
        throw new Error(`${what}: the loading indicator ${state[0] ? '' : 'still '}shows, shown ${state[1]} times, ` +
            `not ${shownTimes}`);
}

async function slow(t) {
    await resize(t, 858, 458);
    await countLoadingShown(t);
    const table = generatedTable(83, 6, 4, 30);
    t.server.data('quick', table);
    await load(t, 'quick');
    await expectChart(t, table, 'a quick start');
    await expectNoLoading(t, 0, 'a quick start');

    const cases = [
        ['a data file that trickles in', { 'Quorindel.txt': { over: 6 } }],
        ['a slow .wasm', { 'Quorindel.wasm': { delay: 4 } }],
    ];
    for (const [index, [name, how]] of cases.entries()) {
        const folder = `slow-${index}`;
        t.server.data(folder, table);
        t.server.host(folder, how);
        await t.page.goto(t.server.url(folder));
        const text = await expectLoading(t, name);
        await waitState(t, ['running'], name);
        await expectChart(t, table, name);
        await expectNoLoading(t, 1, `${name}, its chart shown`);
        console.log(`${name}: "${text}" as it comes, then its chart`);
    }
}

const keptCopyNote = t => t.page.evaluate(() => {
    const note = document.getElementById('kept-copy');
    return !note.hidden && note.getClientRects().length > 0 && note.closest('[role="status"]') !== null &&
        note.textContent.trim();
});

async function keptCopy(t) {
    await loadInstalled(t, 'app');
    await t.page.reload();
    await expectChart(t, WORKED_EXAMPLE, 'through the service worker');
    if (await keptCopyNote(t))
        throw new Error('the server\'s own data is said to be a kept copy');

    // The server is slow to answer the data file: far longer than anyone waits.
    t.server.data('app', generatedTable(89, 5, 5, 20));
    t.server.host('app', { 'Quorindel.txt': { delay: 60 } });
    await t.page.reload();
    const shown = await expectChart(t, WORKED_EXAMPLE, 'no answer for the data file');
    const note = await keptCopyNote(t);
    if (!note)
        throw new Error('the kept copy shows without its note');
    console.log(`no answer for the data file: the kept copy, ${shown}, and "${note}"`);
}

// Another build of the site, numbered NUMBER: its script sets
// QuorindelBuild, its .wasm holds a section of its own, and its service
// worker is written for them as the build writes it.
function otherBuild(t, number) {
    const folder = path.join(t.work, `build-${number}`);
    fs.cpSync(process.env.SITE, folder, { recursive: true });
    fs.appendFileSync(sitePath(folder, 'Quorindel.js'), `\nself.QuorindelBuild = ${number};\n`);
    const name = Buffer.from('build');
    const section = Buffer.concat([Buffer.from([0, 1 + name.length + 1, name.length]), name, Buffer.from([number])]);
    fs.appendFileSync(sitePath(folder, 'Quorindel.wasm'), section);
    const written = spawnSync(process.env.CMAKE, [`-DSITE=${folder}`, '-P', process.env.WRITE_WORKER], { encoding: 'utf8' });
    if (written.status !== 0)
        throw new Error(`the worker of build ${number} was not written: ${written.stderr}`);
    return folder;
}

const sha256 = bytes => crypto.createHash('sha256').update(bytes).digest('hex');

// The page runs one whole build, that of FOLDER: the script that ran, and
// the .wasm the service worker now gives, are the build's.
async function expectBuild(t, folder, number, what) {
    await waitState(t, ['running'], what);
    const [ran, wasm] = await t.page.evaluate(async () => [self.QuorindelBuild ?? 1,
        [...new Uint8Array(await crypto.subtle.digest('SHA-256', await (await fetch('Quorindel.wasm')).arrayBuffer()))]
            .map(b => b.toString(16).padStart(2, '0')).join('')]);
    const wasmBuild = wasm === sha256(bytesOf(folder, 'Quorindel.wasm')) ? number : 'another';
    if (ran !== number || wasmBuild !== number)
        throw new Error(`${what}: the page ran the script of build ${ran} and has the .wasm of build ${wasmBuild}, ` +
            `not build ${number} whole`);
}

const updateOffered = t => t.page.evaluate(() => !document.getElementById('update').hidden);

async function waitForUpdateOffer(t, what) {
    const deadline = Date.now() + 15000;
    while (!await updateOffered(t)) {
        if (Date.now() >= deadline)
            throw new Error(`${what}: no notice of the new version`);
        await sleep(100);
    }
}

// A new page in place of the old, as the app is closed and, a moment later,
// started again.
async function startAgain(t, url) {
    const page = await t.browser.newPage();
    await t.page.close();
    await sleep(1000);
    t.page = page;
    watchPage(t, page);
    await page.goto(url);
}

// A host that lets no answer be kept without asking it again, as many do,
// so that a deployment shows at once; and the same, the program's script and
// .wasm answered no more.
const fresh = { '*': { cache: 'no-cache' } };
const offline = { ...fresh, 'Quorindel.js': { refuse: true }, 'Quorindel.wasm': { refuse: true } };

async function update(t, wasmAnswer) {
    await resize(t, 858, 458);
    const table = generatedTable(97, 6, 5, 25);
    t.server.data('update', table);
    t.server.host('update', fresh);
    await load(t, 'update');
    await expectChart(t, table, 'build 1');
    await serviceWorkerActive(t);
    await t.page.reload();
    await expectBuild(t, process.env.SITE, 1, 'build 1, installed');

    const second = otherBuild(t, 2);
    t.server.deploy('update', second);
    t.server.host('update', { ...fresh, 'Quorindel.wasm': wasmAnswer });
    const during = `the reload after build 2 is deployed, its .wasm ${wasmAnswer.refuse ? 'failing' : 'late'}`;
    await t.page.reload();
    await expectChart(t, table, during);
    await expectBuild(t, process.env.SITE, 1, during);
    if (wasmAnswer.refuse) {
        for (let n = 1; n <= 3; n++) {
            await t.page.reload();
            await expectChart(t, table, `start ${n} after that`);
            await expectBuild(t, process.env.SITE, 1, `start ${n} after that`);
        }
        if (await updateOffered(t))
            throw new Error('a new version is offered that was never fetched whole');
        console.log(`${during}: build 1 whole at that start and the 3 after`);
        t.server.host('update', fresh);
        await t.page.reload();
        await expectBuild(t, process.env.SITE, 1, 'build 2 fetched whole, until the next start');
    }
    await waitForUpdateOffer(t, 'build 2 fetched whole');
    // Each build's program from the service worker's caches alone from now.
    t.server.host('update', offline);
    await t.page.reload();
    await expectBuild(t, process.env.SITE, 1, 'reloaded while build 2 waits');
    await waitForUpdateOffer(t, 'reloaded while build 2 waits');
    await Promise.all([t.page.waitForNavigation(), t.page.click('#update button')]);
    await expectChart(t, table, 'the notice taken');
    await expectBuild(t, second, 2, 'the notice taken');
    console.log('build 2 fetched whole: build 1 until its notice is taken, then build 2 whole');

    const third = otherBuild(t, 3);
    t.server.deploy('update', third);
    t.server.host('update', fresh);
    await t.page.reload();
    await expectBuild(t, second, 2, 'build 3 deployed');
    await waitForUpdateOffer(t, 'build 3 fetched whole');
    t.server.host('update', offline);
    await startAgain(t, t.server.url('update'));
    await expectChart(t, table, 'the next start');
    await expectBuild(t, third, 3, 'the next start');
    console.log('build 3 fetched whole: build 3 whole at the next start');
}

run(engine, scenarios[scenario]);

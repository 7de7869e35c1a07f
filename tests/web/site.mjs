// The site as real hosts and networks serve it, one scenario a run:
//   node site.mjs SCENARIO chromium|firefox
// cannot_start: a program whose script or .wasm is missing, cut short or of
//   another build shows its own box, in the standard error box's manner;
//   its script's 404 many times in a row, never a blank page.
// web_page: a host's page (HTML) answered for the data file is a missing
//   file.
// slow: a data file that trickles in, and a slow .wasm, show the loading
//   indicator, and then the chart; a quick start shows none.
import fs from 'node:fs';
import path from 'node:path';
import {
    APPLICATION_TITLE, DATA_CAPTION, NOT_FOUND, WORKED_EXAMPLE, closeBox, expectBox, expectChart, expectNoChart,
    generatedTable, load, resize, run, sleep, testFile, waitState,
} from './lib.mjs';

const [scenario, engine] = process.argv.slice(2);
const CANNOT_START = 'Не удалось запустить программу';
const scenarios = {
    cannot_start: cannotStart, web_page: webPage, slow,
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

run(engine, scenarios[scenario]);

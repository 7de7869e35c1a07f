// Data given to the page while it runs, as careless users give it, one
// scenario a run:
//   node given.mjs SCENARIO chromium|firefox
// no_number: a picture, a program, a video or an empty file dropped, and a
//   header row, nothing or a picture pasted: each shows its own box and the
//   chart stays; after a box at the start it shows its box and no chart
//   comes (Chromium). A table taken is announced to screen readers.
// large: a file of 3 GB (sparse) dropped (Chromium) or opened (Firefox) is
//   read while the page stays responsive, with the loading indicator; its
//   box, the chart kept, the memory given back. A video of 3 GB is refused by
//   its first bytes. Cut short on the disk as it is read: its box, the chart
//   kept.
// order: a large file dropped, then at once a small one: the small one's
//   chart at the end; of two files the first; a folder is said to be one
//   (Chromium).
// box_drops: files dropped while a box is open: the last one's chart after
//   the box (Chromium).
// forced_colours: the box's icons keep their shapes and colours under forced
//   colours (Windows' high contrast) (Chromium).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {
    AFTER_LARGE, DATA_CAPTION, FIRST_SIZE, LARGE_BYTES, NOT_FOUND, NO_ACCESS, NO_NUMBER, TOO_MANY_PARTS, WORKED_EXAMPLE,
    allowClipboard, chooseFile, closeBox, drop, dropFiles, expectBox, expectChart, expectNoChart, expectNoErrors,
    generatedTable, load, paste, pressPaste, resize, run, screenshot, sleep, testFile, useCommand, waitState,
} from './lib.mjs';
import { treeMemory } from './memory.mjs';
import { readPng } from './pixels.mjs';

const [scenario, engine] = process.argv.slice(2);
const NOT_TEXT = 'Это не текстовый файл';
const FOLDER = 'Это папка, а не файл';
const scenarios = { no_number: noNumber, large, order, box_drops: boxDrops, forced_colours: forcedColours };

// Counts, from the page's start, what screen readers are told of a chart
// that changed: the live region's news.
const countAnnouncements = t => t.page.evaluateOnNewDocument(() => {
    window.announcements = 0;
    document.addEventListener('DOMContentLoaded', () => {
        const news = document.querySelector('#chart-changed p');
        new MutationObserver(() => { window.announcements += news.hidden ? 0 : 1; })
            .observe(news, { attributes: true, attributeFilter: ['hidden'] });
    });
});

async function expectAnnouncements(t, count, what) {
    const deadline = Date.now() + 2000;
    let seen;
    for (;;) {
        seen = await t.page.evaluate(() => {
            const news = document.querySelector('#chart-changed p');
            const region = news.closest('[aria-live], [role="status"]');
            const polite = region && (region.getAttribute('aria-live') ?? 'polite') === 'polite';
            return polite ? window.announcements : -1;
        });
        if (seen === count)
            break;
        if (Date.now() >= deadline)
            throw new Error(`${what}: the chart's change was announced politely ${seen} times, not ${count}`);
        await sleep(100);
    }
    // None more after a while.
    await sleep(300);
    if (await t.page.evaluate(() => window.announcements) !== count)
        throw new Error(`${what}: announced more than ${count} times`);
}

// The start of an MP4 video: its file type box.
const videoStart = Buffer.from('000000206674797069736f6d0000020069736f6d69736f32617663316d703431', 'hex');

async function noNumber(t) {
    await t.browser.defaultBrowserContext().overridePermissions(t.server.origin,
        ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await countAnnouncements(t);
    await resize(t, 858, 458);
    t.server.data('given', WORKED_EXAMPLE);
    await load(t, 'given');
    await expectChart(t, WORKED_EXAMPLE, 'the worked example');
    const picture = fs.readFileSync(path.join(process.env.SITE, 'favicon.png'));
    const program = fs.readFileSync(path.join(process.env.PROBE_SITE, 'exception-probe.wasm'));
    const drops = [
        ['a picture', picture, 'chart.png', NOT_TEXT],
        ['a program', program, 'program.wasm', NOT_TEXT],
        ['a video', Buffer.concat([videoStart, Buffer.from(' 3 2 4\n2 5 1\n')]), 'lesson.mp4', NOT_TEXT],
        ['an empty file', Buffer.alloc(0), 'empty.txt', NO_NUMBER],
    ];
    for (const [name, bytes, file, text] of drops) {
        await drop(t, bytes, file);
        await expectBox(t, DATA_CAPTION, text, 'warning', `${name} dropped`);
        await closeBox(t, 'Enter', 'running', `${name} dropped`);
        await expectChart(t, WORKED_EXAMPLE, `after ${name} dropped, the chart there was`);
        console.log(`${name} dropped: "${text}", the chart kept`);
    }
    const pastes = [
        ['a header row', () => paste(t, 'Машина Деталь Время\n')],
        ['nothing', () => paste(t, '')],
        ['a picture', async () => {
            await t.page.evaluate(async bytes => navigator.clipboard.write([new ClipboardItem({
                'image/png': new Blob([new Uint8Array(bytes)], { type: 'image/png' }),
            })]), [...picture]);
            await pressPaste(t);
        }],
    ];
    for (const [name, give] of pastes) {
        await give();
        await expectBox(t, DATA_CAPTION, NO_NUMBER, 'warning', `${name} pasted`);
        await closeBox(t, 'Escape', 'running', `${name} pasted`);
        await expectChart(t, WORKED_EXAMPLE, `after ${name} pasted, the chart there was`);
        console.log(`${name} pasted: "${NO_NUMBER}", the chart kept`);
    }
    await expectAnnouncements(t, 0, 'data refused');
    const table = generatedTable(101, 5, 3, 20);
    await paste(t, table);
    await expectChart(t, table, 'a table pasted');
    await expectAnnouncements(t, 1, 'a table pasted');
    console.log('a table pasted: its chart, announced once');

    // After a box at the start no chart comes of data without a number.
    await load(t, '404');
    await expectBox(t, DATA_CAPTION, NOT_FOUND, 'warning', 'no data file');
    await closeBox(t, 'Enter', 'ended', 'no data file');
    await drop(t, Buffer.alloc(0), 'empty-at-start.txt');
    await expectBox(t, DATA_CAPTION, NO_NUMBER, 'warning', 'an empty file dropped after a box at the start');
    await closeBox(t, 'Enter', 'ended', 'an empty file dropped after a box at the start');
    await expectNoChart(t, 'an empty file dropped after a box at the start');
    console.log(`an empty file dropped after a box at the start: "${NO_NUMBER}", no chart`);
    expectNoErrors(t, 'no number', true);
}

// The resident memory of the browser's processes, in MiB.
const browserMemory = t => Math.round(treeMemory(t.browser.process().pid));

// A sparse file of SIZE bytes, all zero: it takes no room on the disk.
function sparseFile(t, name, size) {
    const file = path.join(t.work, name);
    execFileSync('truncate', ['-s', String(size), file]);
    return file;
}

// The memory the browser may keep of data read and let go of, in MiB.
const KEPT_MEMORY = 512;

async function large(t) {
    await resize(t, ...FIRST_SIZE);
    const table = generatedTable(103, 7, 5, 30);
    t.server.data('large', table);
    await load(t, 'large');
    await expectChart(t, table, 'the chart there is');
    const before = browserMemory(t);
    const file = sparseFile(t, 'large.txt', LARGE_BYTES);
    await give(t, file);
    // The page answers as it reads, and shows that it does.
    const deadline = Date.now() + 15000;
    let indicated = false;
    while (!indicated && Date.now() < deadline && await t.page.evaluate(() => document.documentElement.dataset.state) !== 'box') {
        indicated = await t.page.evaluate(() => !document.querySelector('#loading p').hidden);
        await sleep(100);
    }
    if (!indicated)
        throw new Error('3 GB given: no loading indicator while it was read');
    await waitState(t, ['box'], '3 GB given', 120000);
    await expectBox(t, DATA_CAPTION, NO_NUMBER, 'warning', '3 GB given');
    await closeBox(t, 'Enter', 'running', '3 GB given');
    await expectChart(t, table, 'after 3 GB given, the chart there was');
    // Given back once the engine has collected what it read.
    let after = browserMemory(t);
    for (const deadline = Date.now() + 15000; after - before > KEPT_MEMORY && Date.now() < deadline;) {
        await sleep(500);
        after = browserMemory(t);
    }
    if (after - before > KEPT_MEMORY)
        throw new Error(`3 GB given: the browser holds ${after} MiB after, ${before} MiB before`);
    console.log(`3 GB given: the loading indicator, "${NO_NUMBER}", the chart kept; the browser's memory ` +
        `${before} MiB before, ${after} MiB after`);
    // The program goes on.
    await give(t, testFile(t, 'next.txt', AFTER_LARGE));
    await expectChart(t, AFTER_LARGE, 'a table given after 3 GB');

    // A video of 3 GB is refused by its first bytes, and read no further:
    // in Chromium, cut short as it would be read, it would fail there.
    const video = sparseFile(t, 'lesson.mp4', LARGE_BYTES);
    const start = fs.openSync(video, 'r+');
    fs.writeSync(start, videoStart, 0, videoStart.length, 0);
    fs.closeSync(start);
    await give(t, video);
    await sleep(500);
    execFileSync('truncate', ['-s', String(1024 ** 3), video]);
    await expectBox(t, DATA_CAPTION, NOT_TEXT, 'warning', 'a video of 3 GB');
    await closeBox(t, 'Enter', 'running', 'a video of 3 GB');
    await expectChart(t, AFTER_LARGE, 'after a video of 3 GB, the chart there was');
    console.log(`a video of 3 GB: "${NOT_TEXT}" by its first bytes, the chart kept`);

    // Cut short on the disk as it is read: Chromium reads no more of a file
    // changed since it was given, and the reader stops there; Firefox reads
    // it as it is now, as the desktop does.
    await give(t, file);
    await sleep(500);
    execFileSync('truncate', ['-s', String(1024 ** 3), file]);
    const text = t.engine === 'chromium' ? NO_ACCESS : NO_NUMBER;
    await waitState(t, ['box'], '3 GB cut short as it is read', 120000);
    await expectBox(t, DATA_CAPTION, text, 'warning', '3 GB cut short as it is read');
    await closeBox(t, 'Enter', 'running', '3 GB cut short as it is read');
    await expectChart(t, AFTER_LARGE, 'after 3 GB cut short as it was read, the chart there was');
    console.log(`3 GB cut short on the disk as it is read: "${text}", the chart kept`);
}

// A file given as the engine lets a test give it: dropped, or opened.
async function give(t, file) {
    if (t.engine === 'chromium')
        await dropFiles(t, [file]);
    else
        await chooseFile(t, () => useCommand(t, 'open'), file, `Открыть…, ${path.basename(file)}`);
}

// The page, its chart's data all taken: no paint for a while, nothing
// read, no box.
async function settled(t, what) {
    let last = null;
    for (let quiet = 0; quiet < 10;) {
        await sleep(150);
        const now = await t.page.evaluate(() => [document.documentElement.dataset.paints,
            document.documentElement.dataset.state, document.querySelector('#loading p')?.hidden].join());
        quiet = now === last ? quiet + 1 : 0;
        last = now;
    }
    await waitState(t, ['running'], what);
}

async function order(t) {
    await resize(t, 858, 458);
    t.server.data('order', WORKED_EXAMPLE);
    await load(t, 'order');
    await expectChart(t, WORKED_EXAMPLE, 'the worked example');

    // Tens of megabytes of blanks before its table: read for a while.
    const big = generatedTable(109, 8, 4, 40);
    const small = generatedTable(113, 3, 3, 10);
    const bigFile = testFile(t, 'big.txt', Buffer.concat([Buffer.alloc(64 * 1024 ** 2, ' '), Buffer.from(`\n${big}`)]));
    const smallFile = testFile(t, 'small.txt', small);
    await dropFiles(t, [bigFile]);
    await dropFiles(t, [smallFile]);
    await settled(t, 'a large file dropped, then a small one');
    console.log(`a large file dropped, then a small one: ${await expectChart(t, small, 'the small one, given last')}`);

    const first = generatedTable(127, 4, 5, 15);
    await dropFiles(t, [testFile(t, 'first.txt', first), testFile(t, 'second.txt', generatedTable(131, 6, 2, 15))]);
    await settled(t, 'two files dropped');
    console.log(`two files dropped: the first's chart, ${await expectChart(t, first, 'two files dropped')}`);

    const folder = path.join(t.work, 'Папка (1)');
    fs.mkdirSync(folder);
    fs.writeFileSync(path.join(folder, 'Quorindel.txt'), small);
    await dropFiles(t, [folder]);
    await expectBox(t, DATA_CAPTION, FOLDER, 'warning', 'a folder dropped');
    await closeBox(t, 'Enter', 'running', 'a folder dropped');
    await expectChart(t, first, 'after a folder dropped, the chart there was');
    console.log(`a folder dropped: "${FOLDER}", the chart kept`);
    expectNoErrors(t, 'order');
}

async function boxDrops(t) {
    await resize(t, 858, 458);
    t.server.data('box', WORKED_EXAMPLE);
    await load(t, 'box');
    await expectChart(t, WORKED_EXAMPLE, 'the worked example');
    await drop(t, '1 2 3 4 5 6 7 8 9 10 11\n', 'eleven.txt');
    await expectBox(t, DATA_CAPTION, TOO_MANY_PARTS, 'warning', 'eleven parts dropped');
    let last;
    for (let n = 1; n <= 30; n++) {
        last = generatedTable(200 + n, 2 + n % 8, 2 + n % 5, 30);
        await drop(t, last, `drop-${n}.txt`);
    }
    await expectBox(t, DATA_CAPTION, TOO_MANY_PARTS, 'warning', '30 files dropped on the box');
    await closeBox(t, 'Enter', 'running', '30 files dropped on the box');
    await settled(t, 'the box closed');
    console.log(`30 files dropped on a box: after it, the last one's chart, ${await expectChart(t, last, 'after the box')}`);
    expectNoErrors(t, 'drops on a box');
}

// The share of the icon's box in the warning's yellow, or the stop's red.
async function iconColour(t) {
    const rect = await t.page.$eval('dialog[open] .icon', icon => {
        const r = icon.getBoundingClientRect();
        return [r.left, r.top, r.width, r.height].map(v => Math.round(v * devicePixelRatio));
    });
    const png = readPng(await screenshot(t));
    const [left, top, width, height] = rect;
    let coloured = 0;
    for (let y = top; y < top + height; y++) {
        for (let x = left; x < left + width; x++) {
            const at = (y * png.width + x) * 4;
            const [r, g, b] = png.rgba.subarray(at, at + 3);
            if (r > 200 && b < 80 && (g > 160 || g < 80))
                coloured++;
        }
    }
    return coloured / (width * height);
}

async function forcedColours(t) {
    await resize(t, 858, 458);
    const session = await t.page.createCDPSession();
    await session.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
    if (!await t.page.evaluate(() => matchMedia('(forced-colors: active)').matches))
        throw new Error('forced colours are not in force');
    t.server.data('colours', WORKED_EXAMPLE);
    await load(t, 'colours');
    await expectChart(t, WORKED_EXAMPLE, 'the worked example');
    await drop(t, '1 2 3 4 5 6 7 8 9 10 11\n', 'eleven.txt');
    await expectBox(t, DATA_CAPTION, TOO_MANY_PARTS, 'warning', 'a warning under forced colours');
    const share = await iconColour(t);
    // A triangle fills half its box.
    if (share < 0.3)
        throw new Error(`under forced colours the warning triangle fills ${Math.round(share * 100)} % of its box`);
    console.log(`under forced colours the warning triangle fills ${Math.round(share * 100)} % of its box`);
    await closeBox(t, 'Enter', 'running', 'a warning under forced colours');
}

run(engine, scenarios[scenario]);

// What is tried in Chromium alone, one scenario a run:
//   node chromium.mjs drop_paste|keys|offline|share|launch|page|file_url
// drop_paste: a dropped file or pasted cells replace the chart; bad data
//   shows its box and keeps the chart there was.
// keys: Ctrl+O opens the file chooser, also on a Russian layout; Ctrl+S and
//   "Сохранить рисунок" download the picture, even where the browser could
//   share it; Ctrl+V in the paste box pastes into its field.
// share: what is shared to the installed app (a POST to it, through the
//   service worker) shows its chart, once.
// launch: files the system opens with the installed app show their charts,
//   the first in place of the server's data file.
// offline: the service worker serves the program and the last data once
//   the server is gone, saying that it may be old, and an edited data file
//   shows at the next load.
// page: the manifest, its icons and what it opens, the policy, nothing
//   stored, no other host asked, the accessible table, the bar's names.
// file_url: a page opened from a file shows the no-access box.
import fs from 'node:fs';
import path from 'node:path';
import {
    BAD_TIME, DATA_CAPTION, NO_ACCESS, TOO_MANY_PARTS, WORKED_EXAMPLE, allowClipboard, allowDownloads, chooseFile,
    clearClipboard, closeBox, downloadedPicture, drop, expectBox, expectChart, expectCopiedTable, expectNoErrors,
    expectPicture, expectTitle, generatedTable, load, loadInstalled, paste, resize, run, sleep, stubShare, testFile,
    useCommand, waitState,
} from './lib.mjs';

const scenario = process.argv[2];
const scenarios = {
    drop_paste: dropPaste, keys, offline, share, launch, page, file_url: fileUrl,
};
const tabbed = text => text.replaceAll(' ', '\t');

// Rows of the accessible table of the schedule.
const scheduleRows = t => t.page.evaluate(() => document.querySelectorAll('#schedule tbody tr').length);

// The table follows the frame that shows the chart: a moment to come.
async function expectScheduleRows(t, rows, what) {
    let seen;
    for (const deadline = Date.now() + 5000; Date.now() < deadline; await sleep(50)) {
        seen = await scheduleRows(t);
        if (seen === rows)
            return;
    }
    throw new Error(`${what}: the accessible table has ${seen} rows, not ${rows}`);
}

async function dropPaste(t) {
    await t.browser.defaultBrowserContext().overridePermissions(t.server.origin,
        ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await resize(t, 858, 458);
    t.server.data('work', WORKED_EXAMPLE);
    await load(t, 'work');
    await expectChart(t, WORKED_EXAMPLE, 'worked example');
    await expectScheduleRows(t, 6, 'worked example');
    // Its header as the copied table's: the same words, and column headers.
    const header = await t.page.evaluate(() => [...document.querySelectorAll('#schedule thead th')]
        .map(cell => `${cell.scope}:${cell.textContent}`).join(' '));
    if (header !== 'col:Станок col:Деталь col:Начало col:Окончание')
        throw new Error(`the accessible table's header is "${header}"`);

    // Cells copied from a spreadsheet: tabs between them.
    const cells = generatedTable(3, 7, 4, 50);
    await paste(t, tabbed(cells));
    console.log(`pasted cells: ${await expectChart(t, cells, 'pasted cells')}`);
    await expectScheduleRows(t, 28, 'pasted cells');
    await paste(t, '1\t-2\t3\n');
    await expectBox(t, DATA_CAPTION, BAD_TIME, 'warning', 'a bad time pasted');
    await closeBox(t, 'Enter', 'running', 'a bad time pasted');
    await expectChart(t, cells, 'after a bad time pasted, the chart there was');
    await expectScheduleRows(t, 28, 'after a bad time pasted');
    console.log('a bad time pasted: its box, then the chart there was');

    // As Windows editors save it: UTF-16 with a byte-order mark.
    const dropped = generatedTable(5, 9, 3, 20);
    await drop(t, Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(dropped, 'utf16le')]), 'dropped.txt');
    console.log(`a dropped UTF-16 file: ${await expectChart(t, dropped, 'a dropped UTF-16 file')}`);
    await expectScheduleRows(t, 27, 'a dropped file');
    await drop(t, Buffer.from('1 2 3 4 5 6 7 8 9 10 11\n'), 'eleven.txt');
    await expectBox(t, DATA_CAPTION, TOO_MANY_PARTS, 'warning', 'eleven parts dropped');
    await closeBox(t, 'Escape', 'running', 'eleven parts dropped');
    await expectChart(t, dropped, 'after eleven parts dropped, the chart there was');
    console.log('eleven parts dropped: its box, then the chart there was');
    expectNoErrors(t, 'drop and paste');
}

// A key pressed with Ctrl, as a keyboard layout gives it: KEY the
// character, CODE the key's place.
async function controlKey(t, key, code, keyCode) {
    const session = await t.page.createCDPSession();
    const event = { modifiers: 2, key, code, windowsVirtualKeyCode: keyCode };
    await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...event });
    await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...event });
    await session.detach();
}

async function keys(t) {
    const downloads = await allowDownloads(t);
    // A browser that could share the picture: on a desktop it is saved all
    // the same.
    await stubShare(t, true);
    await resize(t, 858, 458);
    t.server.data('keys', WORKED_EXAMPLE);
    await load(t, 'keys');
    await expectChart(t, WORKED_EXAMPLE, 'worked example');

    const opened = generatedTable(47, 6, 6, 30);
    await chooseFile(t, () => controlKey(t, 'o', 'KeyO', 79), testFile(t, 'opened.txt', opened), 'Ctrl+O');
    console.log(`Ctrl+O, a file chosen: ${await expectChart(t, opened, 'Ctrl+O')}`);
    const russian = generatedTable(53, 4, 8, 30);
    await chooseFile(t, () => controlKey(t, 'щ', 'KeyO', 79), testFile(t, 'russian.txt', russian),
        'Ctrl+O on a Russian layout');
    console.log(`Ctrl+O on a Russian layout: ${await expectChart(t, russian, 'Ctrl+O on a Russian layout')}`);

    await controlKey(t, 's', 'KeyS', 83);
    console.log(`Ctrl+S: ${await expectPicture(t, await downloadedPicture(t, downloads, 'Ctrl+S'), russian, 'Ctrl+S')}`);
    await useCommand(t, 'save');
    const png = await downloadedPicture(t, downloads, 'Сохранить рисунок');
    console.log(`"Сохранить рисунок": ${await expectPicture(t, png, russian, 'Сохранить рисунок')}`);
    const shared = await t.page.evaluate(() => window.sharedFiles.length);
    if (shared)
        throw new Error(`on a desktop the picture was shared ${shared} times`);

    // Where the clipboard's interface refuses, the copy event copies; where
    // that fails too, a box says so.
    await t.page.evaluate(() => {
        navigator.clipboard.write = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
    });
    await clearClipboard(t);
    await useCommand(t, 'copy');
    console.log(`copied through the copy event: ${await expectCopiedTable(t, 32, 'copied through the copy event')}`);
    await t.page.evaluate(() => { document.execCommand = () => false; });
    await useCommand(t, 'copy');
    await expectBox(t, 'Алгоритм 3', 'Не удалось скопировать таблицу', 'warning', 'no way to copy');
    await closeBox(t, 'Enter', 'running', 'no way to copy');
    console.log('no way to copy: its box');

    // The page may not read the clipboard: the box, whose field takes Ctrl+V.
    const cells = tabbed(generatedTable(59, 7, 3, 40));
    await allowClipboard(t, true);
    await t.page.evaluate(text => navigator.clipboard.writeText(text), cells);
    await allowClipboard(t, false);
    await useCommand(t, 'paste');
    await t.page.waitForSelector('#paste[open] textarea:focus');
    const paints = await t.page.evaluate(() => document.documentElement.dataset.paints);
    await t.page.keyboard.down('Control');
    await t.page.keyboard.press('KeyV', { commands: ['Paste'] });
    await t.page.keyboard.up('Control');
    const field = await t.page.$eval('#paste textarea', field => field.value);
    if (field !== cells || await t.page.evaluate(() => document.documentElement.dataset.paints) !== paints)
        throw new Error(`Ctrl+V in the paste box: its field holds ${JSON.stringify(field)}, and the page painted`);
    await t.page.click('#paste .ok');
    console.log(`Ctrl+V in the paste box, then OK: ${await expectChart(t, cells.replaceAll('\t', ' '), 'the paste box')}`);
    expectNoErrors(t, 'keys');
}

// The page of another site that shares FIELDS (name: text, or a file's
// path) to the app at ACTION, as Android's share sheet posts them.
async function postShare(t, action, fields) {
    await t.page.goto('about:blank');
    await t.page.setContent('<form method="post" enctype="multipart/form-data"></form>');
    await t.page.$eval('form', (form, action, names) => {
        form.action = action;
        for (const [name, isFile] of names) {
            // A text field of many lines, as a share's text may be.
            const input = form.appendChild(document.createElement(isFile ? 'input' : 'textarea'));
            input.name = name;
            if (isFile)
                input.type = 'file';
        }
    }, action, Object.entries(fields).map(([name, value]) => [name, value.file !== undefined]));
    for (const [name, value] of Object.entries(fields)) {
        if (value.file !== undefined)
            await (await t.page.$(`input[name="${name}"]`)).uploadFile(value.file);
        else
            await t.page.$eval(`[name="${name}"]`, (input, text) => { input.value = text; }, value);
    }
    await Promise.all([t.page.waitForNavigation(), t.page.$eval('form', form => form.submit())]);
}

async function share(t) {
    await loadInstalled(t, 'share');
    const manifest = await t.page.evaluate(async () =>
        (await fetch(document.querySelector('link[rel="manifest"]').href)).json());
    const action = new URL(manifest.share_target.action, t.server.url('share')).href;

    const file = generatedTable(61, 5, 5, 25);
    await postShare(t, action, { file: { file: testFile(t, 'shared.txt', file) }, text: '' });
    await waitState(t, ['running', 'box'], 'a file shared');
    console.log(`a file shared: ${await expectChart(t, file, 'a file shared')}`);
    // Cells shared from a spreadsheet app: text, tabs between the cells.
    const cells = generatedTable(67, 6, 4, 30);
    await postShare(t, action, { text: tabbed(cells) });
    await waitState(t, ['running', 'box'], 'text shared');
    console.log(`text shared: ${await expectChart(t, cells, 'text shared')}`);
    // Nothing kept: the next start shows the server's data.
    await t.page.reload();
    await waitState(t, ['running', 'box'], 'reload after a share');
    console.log(`reload after a share: ${await expectChart(t, WORKED_EXAMPLE, 'reload after a share')}`);
    expectNoErrors(t, 'share');
}

// The system's launch queue as the installed app has it when a file is
// opened with it: the file of the case (the site's first folder) in
// STARTS comes as the page starts, the next by launch().
async function stubLaunch(t, starts) {
    await t.page.evaluateOnNewDocument(starts => {
        const file = text => ({ getFile: async () => new File([text], 'opened.txt', { type: 'text/plain' }) });
        const atStart = starts[location.pathname.split('/')[1]];
        let consumer = null;
        const queue = {
            setConsumer(c) {
                consumer = c;
                if (atStart)
                    consumer({ files: [file(atStart)] });
            },
        };
        Object.defineProperty(window, 'launchQueue', { value: queue, configurable: true });
        window.launch = text => { consumer({ files: [file(text)] }); };
        // A file the system cannot hand over.
        window.launchLost = () => {
            consumer({ files: [{ getFile: () => Promise.reject(new DOMException('gone', 'NotFoundError')) }] });
        };
    }, starts);
}

async function launch(t) {
    await resize(t, 858, 458);
    t.server.data('launch', WORKED_EXAMPLE);
    t.server.data('slow', WORKED_EXAMPLE);
    const first = generatedTable(71, 7, 5, 35);
    await stubLaunch(t, { launch: first, 404: first });
    await load(t, 'launch');
    console.log(`opened with the app: ${await expectChart(t, first, 'a file opened with the app')}`);
    const second = generatedTable(73, 3, 9, 20);
    await t.page.evaluate(text => window.launch(text), second);
    console.log(`a second file opened: ${await expectChart(t, second, 'a second file opened')}`);
    await t.page.evaluate(() => window.launchLost());
    await expectBox(t, DATA_CAPTION, NO_ACCESS, 'warning', 'a file that cannot be read');
    await closeBox(t, 'Enter', 'running', 'a file that cannot be read');
    await expectChart(t, second, 'after a file that cannot be read, the chart there was');
    console.log('a file that cannot be read: the no-access box, then the chart there was');
    // Where there is no data file, the file opened is all there is.
    await load(t, '404');
    console.log(`opened where no data file is: ${await expectChart(t, first, 'opened where no data file is')}`);

    // A file opened while the program waits for the server's data file: the
    // server's chart, then the file's.
    await t.page.setRequestInterception(true);
    const dataAsked = new Promise(resolve => {
        t.page.on('request', request => {
            if (!request.isInterceptResolutionHandled() && request.url().endsWith('/slow/Quorindel.txt'))
                resolve(() => request.continue());
            else if (!request.isInterceptResolutionHandled())
                request.continue();
        });
    });
    await t.page.goto(t.server.url('slow'));
    const answerData = await dataAsked;
    // Time for the program to start and wait for the answer.
    await sleep(1000);
    await t.page.evaluate(text => window.launch(text), second);
    await sleep(200);
    answerData();
    console.log(`opened as the data file came: ${await expectChart(t, second, 'opened as the data file came')}`);
    await t.page.setRequestInterception(false);
    expectNoErrors(t, 'launch', true);
}

async function offline(t) {
    await loadInstalled(t, 'offline');
    // Loaded once more through the service worker, which keeps a copy.
    await t.page.reload();
    await waitState(t, ['running', 'box'], 'reload through the service worker');
    await expectChart(t, WORKED_EXAMPLE, 'reload through the service worker');

    // The server lets answers be kept ten minutes, and the service worker
    // has a copy: the edit shows all the same.
    const edited = generatedTable(9, 5, 4, 30);
    t.server.data('offline', edited);
    await t.page.reload();
    await waitState(t, ['running', 'box'], 'reload after an edit');
    console.log(`the edited data file at the next load: ${await expectChart(t, edited, 'reload after an edit')}`);
    const controlled = await t.page.evaluate(() => navigator.serviceWorker.controller !== null);
    if (!controlled)
        throw new Error('the service worker does not control the page it installed from');

    t.server.stop();
    await sleep(100);
    await t.page.reload();
    await waitState(t, ['running', 'box'], 'reload offline');
    console.log(`offline, the last data: ${await expectChart(t, edited, 'reload offline')}`);
    const note = await t.page.$eval('#kept-copy', note => (note.hidden ? null : note.textContent));
    if (!note)
        throw new Error('offline, the last data shows without the note that it may be old');
    console.log(`offline, the note: "${note}"`);
    expectNoErrors(t, 'offline', true);
}

async function page(t) {
    const elsewhere = [];
    let dataRequests = 0;
    t.page.on('request', request => {
        if (!request.url().startsWith(`${t.server.origin}/`))
            elsewhere.push(request.url());
        if (new URL(request.url()).pathname.endsWith('/Quorindel.txt'))
            dataRequests++;
    });
    t.server.data('page', WORKED_EXAMPLE);
    await load(t, 'page');
    await expectChart(t, WORKED_EXAMPLE, 'worked example');
    // The page asks for the data as it starts, and the program reads that
    // answer: a second request would mean it asked in vain.
    if (dataRequests !== 1)
        throw new Error(`the data file was asked for ${dataRequests} times in one start`);
    await expectTitle(t, 'the page');
    await expectScheduleRows(t, 6, 'worked example');

    const head = await t.page.evaluate(() => ({
        manifest: document.querySelector('link[rel="manifest"]')?.href,
        icon: document.querySelector('link[rel~="icon"]')?.href,
        policy: document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content ?? '',
        inline: [...document.scripts].filter(s => !s.src).length +
            document.querySelectorAll('style, [style]').length,
        cookie: document.cookie,
        stored: localStorage.length + sessionStorage.length,
    }));
    if (!head.manifest)
        throw new Error('no manifest named by the page');
    const manifest = await (await fetch(head.manifest)).json();
    if (manifest.name !== 'Алгоритм 3')
        throw new Error(`the manifest's name is "${manifest.name}"`);
    const sizes = [];
    for (const icon of manifest.icons ?? []) {
        const png = Buffer.from(await (await fetch(new URL(icon.src, head.manifest))).arrayBuffer());
        const size = `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;
        if (icon.sizes !== size)
            throw new Error(`the manifest's icon ${icon.src} says ${icon.sizes}, is ${size}`);
        sizes.push(size);
    }
    for (const size of ['192x192', '512x512'])
        if (!sizes.includes(size))
            throw new Error(`the manifest has no ${size} icon, only ${sizes.join(', ')}`);
    if (!head.icon || (await fetch(head.icon)).status !== 200)
        throw new Error(`the page's icon ${head.icon} does not load`);
    console.log(`manifest: "${manifest.name}", icons ${sizes.join(', ')}; favicon loads`);
    // The installed app opens data files, takes a file or text shared to
    // it, and a second file goes to its window already open.
    const scope = new URL(manifest.scope, head.manifest).href;
    const inScope = url => new URL(url, head.manifest).href.startsWith(scope);
    const opens = manifest.file_handlers ?? [];
    const shareTarget = manifest.share_target ?? {};
    const sharedFiles = shareTarget.params?.files ?? [];
    const wrong = [
        opens.length === 1 && inScope(opens[0].action) &&
            JSON.stringify(opens[0].accept) === JSON.stringify({ 'text/plain': ['.txt'] }) || 'file_handlers',
        inScope(shareTarget.action ?? 'https://elsewhere/') && shareTarget.method === 'POST' &&
            shareTarget.enctype === 'multipart/form-data' && shareTarget.params?.text === 'text' &&
            sharedFiles.length === 1 && sharedFiles[0].name === 'file' &&
            sharedFiles[0].accept?.includes('text/plain') || 'share_target',
        [manifest.launch_handler?.client_mode].flat()[0] === 'focus-existing' || 'launch_handler',
    ].filter(check => check !== true);
    if (wrong.length)
        throw new Error(`the manifest's ${wrong.join(', ')} is not as it should be: ${JSON.stringify(manifest)}`);
    console.log('manifest: .txt files opened, a file or text shared, a second file to the open window');

    const names = (await t.page.accessibility.snapshot()).children
        .filter(node => node.role === 'button').map(node => node.name).join(', ');
    if (names !== 'Открыть…, Вставить, Сохранить рисунок, Копировать таблицу')
        throw new Error(`the bar's buttons are named ${names}`);
    console.log(`the bar's buttons: ${names}`);

    const scriptSources = /script-src([^;]*)/.exec(head.policy)?.[1] ?? null;
    if (!/default-src/.test(head.policy) || scriptSources === null ||
        /'unsafe-inline'|'unsafe-eval'|\*/.test(scriptSources) || head.inline)
        throw new Error(`the policy lets inline or evaluated code run: "${head.policy}", ` +
            `${head.inline} inline scripts or styles`);
    if (head.cookie !== '' || head.stored || (await t.page.cookies()).length)
        throw new Error('the page stores cookies or web storage');
    // Resized, so that the program runs more of its code under the policy.
    await resize(t, 602, 302);
    await expectChart(t, WORKED_EXAMPLE, 'worked example, resized');
    if (elsewhere.length)
        throw new Error(`the page asked other hosts: ${elsewhere.join(', ')}`);
    expectNoErrors(t, 'the page (console errors include policy violations)');
    console.log('policy: no inline code, no violation reported; nothing stored; no other host asked');
}

async function fileUrl(t) {
    const site = path.join(t.work, 'site');
    fs.cpSync(process.env.SITE, site, { recursive: true });
    fs.writeFileSync(path.join(site, 'Quorindel.txt'), WORKED_EXAMPLE);
    await t.page.goto(`file://${site}/index.html`);
    await expectBox(t, DATA_CAPTION, NO_ACCESS, 'warning', 'a page opened from a file');
    await closeBox(t, 'Enter', 'ended', 'a page opened from a file');
    console.log('a page opened from a file: the no-access box');
}

run('chromium', scenarios[scenario]);

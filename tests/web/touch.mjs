// The page on phones and tablets: Chromium's device emulation with touch and
// no keyboard, at the device's density forced as well (emulation alone
// misreports the device-pixel box). Every command through a tap.
//   node touch.mjs iphone|android|tablet|restart
// A device: the chart below the bar pixel-exact, the bar's targets, a file
// chosen, a table pasted into the paste box and one read from the
// clipboard, the picture shared (or downloaded where the browser cannot
// share files), the table copied, and all of it again after a rotation.
// restart: after a box at the start, "Открыть…" and "Вставить" start the
// program again with the user's data.
import {
    DATA_CAPTION, MIN_TARGET, NOT_FOUND, TOO_MANY_MACHINES, TOO_MANY_PARTS, WORKED_EXAMPLE, WORKED_EXAMPLE_TABLE,
    allowClipboard, allowDownloads, chooseFile, clearClipboard, commandButton, downloadedPicture, expectBox,
    expectChart, expectCopiedTable, expectNoChart, expectNoErrors, expectPicture, generatedTable, isFolded, load,
    pasteInBox, press, run, sharedPicture, stubShare, testFile, useCommand, waitState,
} from './lib.mjs';

// CSS pixels in portrait, density, and whether the browser shares files.
const devices = {
    iphone: { size: [390, 844], density: 3, shares: true },
    android: { size: [360, 800], density: 2, shares: true },
    tablet: { size: [800, 1280], density: 1, shares: false },
};
const scenario = process.argv[2];
const device = devices[scenario] ?? devices.iphone;

// A touch screen of WIDTH x HEIGHT CSS pixels, turned as its sides say.
async function emulate(t, width, height) {
    t.emulation ??= await t.page.createCDPSession();
    const landscape = width > height;
    await t.emulation.send('Emulation.setDeviceMetricsOverride', {
        width, height, deviceScaleFactor: 0, mobile: true,
        screenOrientation: { type: landscape ? 'landscapePrimary' : 'portraitPrimary', angle: landscape ? 90 : 0 },
    });
    await t.emulation.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    t.touch = true;
}

// Every button the bar shows now, and with the menu open each command, at
// least a finger's size and inside the viewport.
async function expectTargets(t, what) {
    const targets = async () => t.page.$$eval('#bar button', buttons => buttons
        .filter(b => b.getClientRects().length > 0)
        .map(b => [b.textContent.trim() || b.getAttribute('aria-label'), b.getBoundingClientRect()])
        .map(([name, r]) => ({ name, width: r.width, height: r.height,
            inside: r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight })));
    const seen = await targets();
    const folded = await isFolded(t);
    if (folded) {
        await press(t, '#menu-button');
        seen.push(...(await targets()).filter(target => !seen.some(other => other.name === target.name)));
        await press(t, '#menu-button');
    }
    const wrong = seen.filter(target => target.width < MIN_TARGET || target.height < MIN_TARGET || !target.inside);
    const names = new Set(seen.map(target => target.name));
    if (wrong.length || names.size !== seen.length || names.size !== 5 - (folded ? 0 : 1))
        throw new Error(`${what}: the bar's targets are ${seen.map(target =>
            `"${target.name}" ${target.width}x${target.height}${target.inside ? '' : ' (outside)'}`).join(', ')}`);
    return `${folded ? 'folded into the menu, ' : ''}${names.size} targets of ${MIN_TARGET}x${MIN_TARGET} or more`;
}

async function everyCommand(t, orientation, downloads) {
    const what = name => `${scenario} ${orientation}: ${name}`;
    await load(t, 'device');
    console.log(`${what('the chart')}: ${await expectChart(t, WORKED_EXAMPLE, what('the chart'))}`);
    console.log(`${what('the bar')}: ${await expectTargets(t, what('the bar'))}`);

    await clearClipboard(t);
    await useCommand(t, 'copy');
    console.log(`${what('copied')}: ${await expectCopiedTable(t, WORKED_EXAMPLE_TABLE, what('copied'))}`);
    await useCommand(t, 'save');
    const png = device.shares ? await sharedPicture(t, what('shared')) : await downloadedPicture(t, downloads, what('saved'));
    console.log(`${what(device.shares ? 'shared' : 'saved')}: ${await expectPicture(t, png, WORKED_EXAMPLE, what('the picture'))}`);
    if (device.shares) {
        // A share the browser refuses (the tap too long ago): saved instead.
        await t.page.evaluate(() => { window.shareRefused = true; });
        await useCommand(t, 'save');
        const saved = await downloadedPicture(t, downloads, what('saved, the share refused'));
        console.log(`${what('saved, the share refused')}: ${await expectPicture(t, saved, WORKED_EXAMPLE, what('saved'))}`);
        await t.page.evaluate(() => { window.shareRefused = false; });
    }

    const opened = generatedTable(17, 6, 5, 40);
    await chooseFile(t, () => useCommand(t, 'open'), testFile(t, 'opened.txt', opened), what('open'));
    console.log(`${what('a file chosen')}: ${await expectChart(t, opened, what('a file chosen'))}`);

    // No permission to read the clipboard: the paste box.
    const typed = generatedTable(19, 8, 3, 25);
    await useCommand(t, 'paste');
    await pasteInBox(t, typed.replaceAll(' ', '\t'), what('the paste box'));
    console.log(`${what('pasted into the box')}: ${await expectChart(t, typed, what('pasted into the box'))}`);

    // Allowed to: the clipboard's text at once.
    await allowClipboard(t, true);
    const copied = generatedTable(23, 7, 4, 60);
    await t.page.evaluate(text => navigator.clipboard.writeText(text), copied);
    await useCommand(t, 'paste');
    console.log(`${what('the clipboard pasted')}: ${await expectChart(t, copied, what('the clipboard pasted'))}`);
    await allowClipboard(t, false);
    await clearClipboard(t);
    await useCommand(t, 'copy');
    console.log(`${what('copied')}: ${await expectCopiedTable(t, 28, what('copied after paste'))}`);
}

async function onDevice(t) {
    const downloads = await allowDownloads(t);
    await stubShare(t, device.shares);
    t.server.data('device', WORKED_EXAMPLE);
    const [width, height] = device.size;
    await emulate(t, width, height);
    await everyCommand(t, 'portrait', downloads);
    // Turned with the chart on the screen, then every command again.
    await emulate(t, height, width);
    await waitState(t, ['running'], 'turned');
    console.log(`${scenario} turned: ${await expectChart(t, generatedTable(23, 7, 4, 60), `${scenario} turned`)}`);
    await everyCommand(t, 'landscape', downloads);
    expectNoErrors(t, scenario);
}

// The boxes at the start, each closed by a tap on OK; then data given
// starts the program again, and bad data there shows its box and ends it
// again.
async function restart(t) {
    await emulate(t, ...device.size);
    await load(t, '404');
    await expectBox(t, DATA_CAPTION, NOT_FOUND, 'warning', 'no data file');
    await press(t, 'dialog[open] button');
    await waitState(t, ['ended'], 'no data file, after OK');
    await expectNoChart(t, 'no data file, after OK');
    const disabled = await t.page.$$eval('#bar [data-command]', buttons =>
        buttons.filter(b => b.disabled).map(b => b.dataset.command).join(' '));
    if (disabled !== 'save copy')
        throw new Error(`no data file: the commands disabled are "${disabled}", not those that need a chart`);

    const bad = '1 2 3 4 5 6 7 8 9 10 11\n';
    await chooseFile(t, () => useCommand(t, 'open'), testFile(t, 'eleven.txt', bad), 'a bad file at the start');
    await expectBox(t, DATA_CAPTION, TOO_MANY_PARTS, 'warning', 'a bad file opened after no data file');
    await press(t, 'dialog[open] button');
    await expectNoChart(t, 'a bad file opened after no data file, after OK');

    const opened = generatedTable(29, 5, 6, 30);
    await chooseFile(t, () => useCommand(t, 'open'), testFile(t, 'opened.txt', opened), 'a file at the start');
    console.log(`no data file, then a file chosen: ${await expectChart(t, opened, 'no data file, then a file chosen')}`);
    // The program runs as after any start: a paste replaces the chart.
    const later = generatedTable(31, 4, 4, 20);
    await useCommand(t, 'paste');
    await pasteInBox(t, later, 'a paste after the start again');
    console.log(`then pasted: ${await expectChart(t, later, 'then pasted')}`);

    t.server.data('eleven-machines', '1 2\n'.repeat(11));
    await load(t, 'eleven-machines');
    await expectBox(t, DATA_CAPTION, TOO_MANY_MACHINES, 'warning', 'eleven machines');
    await press(t, 'dialog[open] button');
    await expectNoChart(t, 'eleven machines, after OK');
    const pasted = generatedTable(37, 9, 2, 50);
    await useCommand(t, 'paste');
    await pasteInBox(t, pasted, 'a paste after eleven machines');
    console.log(`eleven machines, then pasted: ${await expectChart(t, pasted, 'eleven machines, then pasted')}`);
    if (await t.page.$eval(commandButton('save'), b => b.disabled))
        throw new Error('after the start again, "Сохранить рисунок" is still disabled');
    expectNoErrors(t, 'restart', true);
}

run('chromium', devices[scenario] ? onDevice : restart, { density: device.density });

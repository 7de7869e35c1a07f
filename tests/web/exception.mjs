// The exception box: the probe's form fails on every resize after its
// first; the box says so under the program's title, with the stop icon, and
// the program goes on, so the next resize shows it again.
//   node exception.mjs chromium|firefox   (SITE: the probe's folder)
import {
    APPLICATION_TITLE, FIRST_SIZE, PROBE_RESIZES, PROBE_TEXT, closeBox, expectBox, expectNoErrors, load, resize, run,
    sleep, waitState,
} from './lib.mjs';

const engine = process.argv[2];

run(engine, async t => {
    await resize(t, ...FIRST_SIZE);
    await load(t, 'probe');
    for (const [width, height] of PROBE_RESIZES) {
        await resize(t, width, height);
        await sleep(300);
        if ((await waitState(t, ['running', 'box'], 'the probe')).state === 'box')
            break;
    }
    await expectBox(t, APPLICATION_TITLE, PROBE_TEXT, 'stop', 'a resize that fails');
    console.log(`a resize that fails: its box, closed with ${await closeBox(t, 'Enter', 'running', 'a resize that fails')}`);
    await resize(t, ...FIRST_SIZE);
    await expectBox(t, APPLICATION_TITLE, PROBE_TEXT, 'stop', 'the next resize');
    console.log(`the next resize: its box, closed with ${await closeBox(t, 'Escape', 'running', 'the next resize')}`);
    expectNoErrors(t, 'the probe');
});

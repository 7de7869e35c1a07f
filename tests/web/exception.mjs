// The exception box: the probe's form fails on every resize after its
// first; the box says so under the program's title, with the stop icon, and
// the program goes on, so the next resize shows it again.
//   node exception.mjs chromium|firefox   (SITE: the probe's folder)
import { closeBox, expectBox, expectNoErrors, load, resize, run, sleep, waitState } from './lib.mjs';

const engine = process.argv[2];
const caption = 'Алгоритм 3';
const text = 'Ошибка при изменении размера';

run(engine, async t => {
    await resize(t, 858, 458);
    await load(t, 'probe');
    // The first resize may be the form's first show.
    for (const [width, height] of [[602, 302], [700, 400]]) {
        await resize(t, width, height);
        await sleep(300);
        if ((await waitState(t, ['running', 'box'], 'the probe')).state === 'box')
            break;
    }
    await expectBox(t, caption, text, 'stop', 'a resize that fails');
    console.log(`a resize that fails: its box, closed with ${await closeBox(t, 'Enter', 'running', 'a resize that fails')}`);
    await resize(t, 858, 458);
    await expectBox(t, caption, text, 'stop', 'the next resize');
    console.log(`the next resize: its box, closed with ${await closeBox(t, 'Escape', 'running', 'the next resize')}`);
    expectNoErrors(t, 'the probe');
});

// The boxes at start: a data file the server does not find, refuses or
// fails to give, and unusable data. Each is a modal alert dialog with its
// caption, warning icon, text and OK; Enter, Space and Escape close it;
// then the program has ended and shows no chart, not even after a resize.
//   node boxes.mjs chromium|firefox
import {
    BOX_RESIZE, DATA_CAPTION, FIRST_SIZE, START_BOXES, closeBox, expectBox, expectNoChart, expectNoErrors,
    expectTitle, load, resize, run,
} from './lib.mjs';

const engine = process.argv[2];

run(engine, async t => {
    await resize(t, ...FIRST_SIZE);
    for (const [name, data, text, key] of START_BOXES) {
        if (data !== null)
            t.server.data(name, data);
        await load(t, name);
        await expectBox(t, DATA_CAPTION, text, 'warning', name);
        await expectTitle(t, name);
        const closed = await closeBox(t, key, 'ended', name);
        await expectNoChart(t, `${name}, closed with ${closed}`);
        await resize(t, ...BOX_RESIZE);
        await expectNoChart(t, `${name}, closed with ${closed}, then resized`);
        await resize(t, ...FIRST_SIZE);
        expectNoErrors(t, name, data === null);
        console.log(`${name}: "${text}" in its box, closed with ${closed}, no chart after`);
    }
});

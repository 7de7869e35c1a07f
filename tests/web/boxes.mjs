// The boxes at start: a data file the server does not find, refuses or
// fails to give, and unusable data. Each is a modal alert dialog with its
// caption, warning icon, text and OK; Enter, Space and Escape close it;
// then the program has ended and shows no chart, not even after a resize.
//   node boxes.mjs chromium|firefox
import {
    DATA_CAPTION, NOT_FOUND, NO_ACCESS, closeBox, expectBox, expectNoChart, expectNoErrors,
    expectTitle, load, resize, run,
} from './lib.mjs';

const engine = process.argv[2];
const elevenMachines = '1 2\n'.repeat(11);
// A name, the data file's answer (a status, "refuse" or the data), the
// text, and the key that closes the box.
const cases = [
    ['404', null, NOT_FOUND, 'Enter'],
    ['410', null, NOT_FOUND, 'Space'],
    ['403', null, NO_ACCESS, 'Escape'],
    ['500', null, NO_ACCESS, 'Enter'],
    ['refuse', null, NO_ACCESS, 'Space'],
    ['eleven-parts', '1 2 3 4 5 6 7 8 9 10 11\n', 'Слишком много деталей', 'Escape'],
    ['eleven-machines', elevenMachines, 'Слишком много станков', 'Enter'],
    ['bad-time', '3 -2 4\n', 'Недопустимое время обработки', 'Space'],
];

run(engine, async t => {
    await resize(t, 858, 458);
    for (const [name, data, text, key] of cases) {
        if (data !== null)
            t.server.data(name, data);
        await load(t, name);
        await expectBox(t, DATA_CAPTION, text, 'warning', name);
        await expectTitle(t, name);
        const closed = await closeBox(t, key, 'ended', name);
        await expectNoChart(t, `${name}, closed with ${closed}`);
        await resize(t, 602, 302);
        await expectNoChart(t, `${name}, closed with ${closed}, then resized`);
        await resize(t, 858, 458);
        expectNoErrors(t, name, data === null);
        console.log(`${name}: "${text}" in its box, closed with ${closed}, no chart after`);
    }
});

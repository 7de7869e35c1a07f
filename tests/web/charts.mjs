// The chart, pixel for pixel the headless one enlarged k x k, for the
// worked example and generated tables, at every density the engine can be
// forced to, at several viewport sizes and after resizes, and at the form's
// own size, where the first resize changes nothing but must draw.
//   node charts.mjs chromium|firefox
import {
    WORKED_EXAMPLE, expectCanvasSize, expectChart, expectNoErrors, expectTitle, generatedTable, load,
    reopenAt, resize, resizeCanvas, run,
} from './lib.mjs';

const engine = process.argv[2];
const densities = [1, 1.5, 2, 3];
const tables = {
    'worked-example': WORKED_EXAMPLE,
    'ten-by-ten': generatedTable(7, 10, 10, 99),
    'one-part-one-machine': '7\n',
    'ten-parts-two-machines': generatedTable(11, 10, 2, 999),
};
// CSS pixels; even, so that every density here gives whole device pixels
// (1.5 x 602 = 903, which k = 2 does not divide).
const firstSize = [858, 458];
const resizes = [[602, 302], [1000, 700], [450, 250]];
// The form's client area as the program starts.
const formSize = [858, 457];

run(engine, async t => {
    for (const [name, text] of Object.entries(tables))
        t.server.data(name, text);
    // The canvas at the form's size from the page's first resize, at the
    // first density (1).
    await load(t, 'worked-example');
    await resizeCanvas(t, ...formSize);
    await load(t, 'worked-example');
    const shown = await expectChart(t, WORKED_EXAMPLE, 'the canvas at the form\'s own size');
    await expectCanvasSize(t, ...formSize, 'the canvas at the form\'s own size');
    console.log(`density 1, the canvas at the form's own size: ${shown}`);
    for (const density of densities) {
        if (density !== densities[0])
            await reopenAt(t, density);
        await resize(t, ...firstSize);
        // Each table once; at the other densities the example and the
        // table that is resized.
        const names = density === densities[0] ? Object.keys(tables) : ['worked-example', 'ten-by-ten'];
        for (const name of names) {
            const text = tables[name];
            await load(t, name);
            const shown = await expectChart(t, text, `${name} at density ${density}`);
            console.log(`density ${density}, ${name}: ${shown}`);
        }
        await expectTitle(t, `density ${density}`);
        await load(t, 'ten-by-ten');
        for (const size of resizes) {
            await resize(t, ...size);
            const shown = await expectChart(t, tables['ten-by-ten'],
                `ten-by-ten at density ${density}, resized to ${size.join('x')} CSS pixels`);
            console.log(`density ${density}, ten-by-ten resized: ${shown}`);
        }
        expectNoErrors(t, `density ${density}`);
    }
}, { density: densities[0] });

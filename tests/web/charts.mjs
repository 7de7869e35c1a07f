// The chart, pixel for pixel the headless one enlarged k x k, for the
// worked example and generated tables, at every density the engine can be
// forced to, at several viewport sizes and after resizes, and at the form's
// own size, where the first resize changes nothing but must draw.
//   node charts.mjs chromium|firefox
import {
    AT_EVERY_DENSITY, CHART_TABLES, DENSITIES, FIRST_SIZE, FORM_SIZE, RESIZED, RESIZES, WORKED_EXAMPLE,
    expectCanvasSize, expectChart, expectNoErrors, expectTitle, load, reopenAt, resize, resizeCanvas, run,
} from './lib.mjs';

const engine = process.argv[2];

run(engine, async t => {
    for (const [name, text] of Object.entries(CHART_TABLES))
        t.server.data(name, text);
    // The canvas at the form's size from the page's first resize, at the
    // first density (1).
    await load(t, 'worked-example');
    await resizeCanvas(t, ...FORM_SIZE);
    await load(t, 'worked-example');
    const shown = await expectChart(t, WORKED_EXAMPLE, 'the canvas at the form\'s own size');
    await expectCanvasSize(t, ...FORM_SIZE, 'the canvas at the form\'s own size');
    console.log(`density 1, the canvas at the form's own size: ${shown}`);
    for (const density of DENSITIES) {
        if (density !== DENSITIES[0])
            await reopenAt(t, density);
        await resize(t, ...FIRST_SIZE);
        const names = density === DENSITIES[0] ? Object.keys(CHART_TABLES) : AT_EVERY_DENSITY;
        for (const name of names) {
            const text = CHART_TABLES[name];
            await load(t, name);
            const shown = await expectChart(t, text, `${name} at density ${density}`);
            console.log(`density ${density}, ${name}: ${shown}`);
        }
        await expectTitle(t, `density ${density}`);
        await load(t, RESIZED);
        for (const size of RESIZES) {
            await resize(t, ...size);
            const shown = await expectChart(t, CHART_TABLES[RESIZED],
                `${RESIZED} at density ${density}, resized to ${size.join('x')} CSS pixels`);
            console.log(`density ${density}, ${RESIZED} resized: ${shown}`);
        }
        expectNoErrors(t, `density ${density}`);
    }
}, { density: DENSITIES[0] });

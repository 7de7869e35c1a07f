// The bar's commands that give the program data, with the mouse on a
// desktop: "Открыть…" and its file chooser, and "Вставить" where the page
// may not read the clipboard, so that the paste box opens. Each gives its
// chart below the bar; bad data shows its box and keeps the chart.
//   node commands.mjs chromium|firefox
import {
    BAD_TIME, DATA_CAPTION, FIRST_SIZE, OPENED, PASTED, WORKED_EXAMPLE, chooseFile, closeBox, expectBox,
    expectChart, expectNoErrors, load, pasteInBox, resize, run, testFile, useCommand,
} from './lib.mjs';

const engine = process.argv[2];

run(engine, async t => {
    await resize(t, ...FIRST_SIZE);
    t.server.data('commands', WORKED_EXAMPLE);
    await load(t, 'commands');
    await expectChart(t, WORKED_EXAMPLE, 'the worked example');

    await chooseFile(t, () => useCommand(t, 'open'), testFile(t, 'opened.txt', OPENED), 'Открыть…');
    console.log(`a file chosen: ${await expectChart(t, OPENED, 'a file chosen')}`);

    await useCommand(t, 'paste');
    await pasteInBox(t, PASTED.replaceAll(' ', '\t'), 'Вставить');
    console.log(`pasted into the box: ${await expectChart(t, PASTED, 'pasted into the box')}`);

    await useCommand(t, 'paste');
    await pasteInBox(t, '4 -1\n', 'Вставить, a bad time');
    await expectBox(t, DATA_CAPTION, BAD_TIME, 'warning', 'a bad time pasted into the box');
    await closeBox(t, 'Enter', 'running', 'a bad time pasted into the box');
    await expectChart(t, PASTED, 'after a bad time, the chart there was');
    console.log('a bad time pasted into the box: its box, then the chart there was');
    expectNoErrors(t, 'the commands');
});

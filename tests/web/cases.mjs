// The cases of the browser tests, the same in every engine: the program's
// texts, the tables and sizes of the charts, the boxes at start, the data
// the commands give. The tests in Chromium and Firefox import them (through
// lib.mjs); webkit.py reads them, tables written out, as JSON:
//   node cases.mjs
import fs from 'node:fs';
import { fileURLToPath } from 'node:url';
import * as cases from './cases.mjs';

export const TITLE = 'Минимизация времени обработки - алгоритм 3';
export const APPLICATION_TITLE = 'Алгоритм 3';
export const DATA_CAPTION = 'Ошибка в исходных данных';
export const NOT_FOUND = 'Файл с исходными данными не найден';
export const NO_ACCESS = 'Нет доступа к файлу с исходными данными';
export const NO_NUMBER = 'В данных нет ни одного числа';
export const TOO_MANY_PARTS = 'Слишком много деталей';
export const TOO_MANY_MACHINES = 'Слишком много станков';
export const BAD_TIME = 'Недопустимое время обработки';
// A finger's target, in CSS pixels.
export const MIN_TARGET = 44;
// The page gives the program its density as so many CSS pixels per inch.
export const CSS_DPI = 96;
export const WORKED_EXAMPLE = '3 2 4\n2 5 1\n';

// Tables of random times, the same at every run.
export function generatedTable(seed, parts, machines, longest) {
    let state = seed;
    const next = () => {
        state = (state * 1103515245 + 12345) % 2147483648;
        return 1 + Math.floor(state / 2147483648 * longest);
    };
    const rows = [];
    for (let m = 0; m < machines; m++)
        rows.push(Array.from({ length: parts }, next).join(' '));
    return rows.join('\n') + '\n';
}

// The viewport a scenario starts at, in CSS pixels; even, so that every
// density here gives whole device pixels (1.5 x 602 = 903, which k = 2
// does not divide).
export const FIRST_SIZE = [858, 458];

// The charts: each table at the first density; at every density the
// tables AT_EVERY_DENSITY, and RESIZED resized to each of RESIZES.
export const CHART_TABLES = {
    'worked-example': WORKED_EXAMPLE,
    'ten-by-ten': generatedTable(7, 10, 10, 99),
    'one-part-one-machine': '7\n',
    'ten-parts-two-machines': generatedTable(11, 10, 2, 999),
};
export const AT_EVERY_DENSITY = ['worked-example', 'ten-by-ten'];
export const RESIZED = 'ten-by-ten';
export const DENSITIES = [1, 1.5, 2, 3];
export const RESIZES = [[602, 302], [1000, 700], [450, 250]];
// The form's client area as the program starts.
export const FORM_SIZE = [858, 457];

// The boxes at start: a name, the data file's answer (a status, "refuse" or
// the data), the text, and the key that closes the box. After it, the
// viewport is resized to BOX_RESIZE and back.
export const START_BOXES = [
    ['404', null, NOT_FOUND, 'Enter'],
    ['410', null, NOT_FOUND, 'Space'],
    ['403', null, NO_ACCESS, 'Escape'],
    ['500', null, NO_ACCESS, 'Enter'],
    ['refuse', null, NO_ACCESS, 'Space'],
    ['eleven-parts', '1 2 3 4 5 6 7 8 9 10 11\n', TOO_MANY_PARTS, 'Escape'],
    ['eleven-machines', '1 2\n'.repeat(11), TOO_MANY_MACHINES, 'Enter'],
    ['bad-time', '3 -2 4\n', BAD_TIME, 'Space'],
];
export const BOX_RESIZE = [602, 302];

// The exception probe's box, and the sizes it is resized to until the box
// shows: the first resize may be the form's first show.
export const PROBE_TEXT = 'Ошибка при изменении размера';
export const PROBE_RESIZES = [[602, 302], [700, 400]];

// The tables "Открыть…" opens and "Вставить" pastes.
export const OPENED = generatedTable(41, 8, 6, 45);
export const PASTED = generatedTable(43, 5, 7, 35);

// A file of 3 GB given, and the table given after it.
export const LARGE_BYTES = 3 * 1024 ** 3;
export const AFTER_LARGE = generatedTable(107, 4, 6, 20);

if (process.argv[1] && fs.realpathSync(process.argv[1]) === fileURLToPath(import.meta.url))
    console.log(JSON.stringify(Object.fromEntries(Object.entries(cases).filter(([, v]) => typeof v !== 'function'))));

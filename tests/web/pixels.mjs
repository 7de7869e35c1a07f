// The canvas's part of a browser's screenshot at device pixels against the
// headless chart enlarged k x k and cut to the canvas's size. As a command,
// for the tests that drive a browser from Python:
//   node pixels.mjs SCREENSHOT.png CHART.ppm K LEFT,TOP,WIDTH,HEIGHT [keep|try]
// (the canvas's box in the screenshot) prints what differs and exits 1
// (keeping both pictures, unless "try"), or exits 0 when every pixel is the
// same.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import pngjs from 'pngjs';

const { PNG } = pngjs;

// { width, height, rgb } of a binary PPM with 8-bit samples, as chartdump
// writes it.
export function readPpm(file) {
    const bytes = fs.readFileSync(file);
    const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(bytes.subarray(0, 64).toString('latin1'));
    if (!header)
        throw new Error(`${file}: not an 8-bit binary PPM`);
    const width = Number(header[1]);
    const height = Number(header[2]);
    const rgb = bytes.subarray(header[0].length, header[0].length + width * height * 3);
    return { width, height, rgb };
}

// { width, height, rgba } of a PNG.
export function readPng(bytes) {
    const png = PNG.sync.read(Buffer.from(bytes));
    return { width: png.width, height: png.height, rgba: png.data };
}

// The box { left, top, width, height } of a picture { width, height, rgba },
// which must hold it.
export function crop(picture, box) {
    const { left, top, width, height } = box;
    if (left < 0 || top < 0 || left + width > picture.width || top + height > picture.height)
        throw new Error(`the box ${width}x${height} at (${left}, ${top}) is not inside the ` +
            `${picture.width}x${picture.height} screenshot`);
    const rgba = Buffer.alloc(width * height * 4);
    for (let y = 0; y < height; y++)
        picture.rgba.copy(rgba, y * width * 4, ((top + y) * picture.width + left) * 4,
            ((top + y) * picture.width + left + width) * 4);
    return { width, height, rgba };
}

// A picture { width, height, rgba } as PNG bytes.
export function writePng(picture) {
    const png = new PNG({ width: picture.width, height: picture.height });
    picture.rgba.copy(png.data);
    return PNG.sync.write(png);
}

// The chart enlarged k x k, cut to width x height, as a PPM.
function enlargedPpm(chart, k, width, height) {
    const header = Buffer.from(`P6\n${width} ${height}\n255\n`, 'latin1');
    const rgb = Buffer.alloc(width * height * 3);
    for (let y = 0; y < height; y++)
        for (let x = 0; x < width; x++) {
            const from = (Math.floor(y / k) * chart.width + Math.floor(x / k)) * 3;
            chart.rgb.copy(rgb, (y * width + x) * 3, from, from + 3);
        }
    return Buffer.concat([header, rgb]);
}

const hex = (bytes, at) =>
    '#' + [0, 1, 2].map(i => bytes[at + i].toString(16).padStart(2, '0')).join('');

// null when the screenshot is the chart enlarged k x k, else what differs:
// how many pixels, the first in reading order and their bounding box.
export function chartDifference(shot, chart, k) {
    if (chart.width * k < shot.width || chart.height * k < shot.height)
        return `the chart, ${chart.width}x${chart.height} at k ${k}, does not cover the ` +
            `screenshot's ${shot.width}x${shot.height} device pixels`;
    let count = 0;
    let first = '';
    let left = Infinity, top = Infinity, right = -1, bottom = -1;
    for (let y = 0; y < shot.height; y++) {
        const row = Math.floor(y / k) * chart.width;
        for (let x = 0; x < shot.width; x++) {
            const a = (y * shot.width + x) * 4;
            const e = (row + Math.floor(x / k)) * 3;
            if (shot.rgba[a] === chart.rgb[e] && shot.rgba[a + 1] === chart.rgb[e + 1] &&
                shot.rgba[a + 2] === chart.rgb[e + 2])
                continue;
            if (count++ === 0)
                first = `first at (${x}, ${y}): ${hex(shot.rgba, a)} instead of ${hex(chart.rgb, e)}`;
            left = Math.min(left, x);
            right = Math.max(right, x);
            top = Math.min(top, y);
            bottom = Math.max(bottom, y);
        }
    }
    if (count === 0)
        return null;
    return `${count} of ${shot.width}x${shot.height} device pixels differ, ${first}, ` +
        `all within (${left}, ${top})-(${right}, ${bottom})`;
}

// Keeps both pictures in a folder of their own (other tests may fail at the
// same time) and says where.
export function keepPictures(chart, k, shot) {
    const kept = fs.mkdtempSync(path.join(os.tmpdir(), 'quorindel-web-'));
    fs.writeFileSync(path.join(kept, 'actual.png'), writePng(shot));
    fs.writeFileSync(path.join(kept, 'expected.ppm'), enlargedPpm(chart, k, shot.width, shot.height));
    return `saved as actual.png and expected.ppm in ${kept}`;
}

// The whole check of the canvas's BOX in the screenshot: null, or the
// failure's words, with the pictures kept when KEEP says so (a caller that
// tries again keeps only its last).
export function compareChart(shotPng, chartPpmFile, k, box, keep = true) {
    const shot = crop(readPng(shotPng), box);
    const chart = readPpm(chartPpmFile);
    const difference = chartDifference(shot, chart, k);
    if (difference === null || !keep)
        return difference;
    return `${difference} (${keepPictures(chart, k, shot)})`;
}

// Whether every pixel of a screenshot's BOX has one colour: a canvas that
// shows no chart.
export function isBlank(shotPng, box) {
    const shot = crop(readPng(shotPng), box);
    const first = shot.rgba.readUInt32LE(0);
    for (let at = 4; at < shot.rgba.length; at += 4)
        if (shot.rgba.readUInt32LE(at) !== first)
            return false;
    return true;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const [shotFile, chartFile, k, boxText, keep = 'keep'] = process.argv.slice(2);
    const [left, top, width, height] = boxText.split(',').map(Number);
    const difference = compareChart(fs.readFileSync(shotFile), chartFile, Number(k),
        { left, top, width, height }, keep === 'keep');
    if (difference !== null) {
        console.log(difference);
        process.exit(1);
    }
}

// What the browser tests and the web benchmark share, with no npm package:
// the private web server of server.py and the switches of a Chromium that
// asks no other host.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

// The server of server.py for SITE on a port of its own, its data files in
// WORK/data; data(NAME, TEXT) gives the case NAME that data file, host(NAME,
// HOW) says how its host answers its files (server.py), deploy(NAME, FOLDER)
// puts another build's site there. With log, it appends each answer's path
// and size there; with gzip, it gzips.
export async function startServer(work, site, { log = null, gzip = false } = {}) {
    const data = path.join(work, 'data');
    fs.mkdirSync(data, { recursive: true });
    const args = [path.join(here, 'server.py'), ...(gzip ? ['--gzip'] : []), site, data];
    if (log)
        args.push(log);
    const process_ = spawn('/usr/bin/python3', args, { stdio: ['ignore', 'pipe', 'inherit'] });
    const port = await new Promise((resolve, reject) => {
        readline.createInterface({ input: process_.stdout }).once('line', resolve);
        process_.once('exit', () => reject(new Error('the web server did not start')));
    });
    return {
        process: process_,
        origin: `http://127.0.0.1:${port}`,
        url: (name, file = 'index.html') => `http://127.0.0.1:${port}/${name}/${file}`,
        data: (name, text) => fs.writeFileSync(path.join(data, `${name}.txt`), text),
        host: (name, how) => fs.writeFileSync(path.join(data, `${name}.json`), JSON.stringify(how)),
        deploy: (name, folder) => {
            fs.rmSync(path.join(data, `${name}.site`), { recursive: true, force: true });
            fs.cpSync(folder, path.join(data, `${name}.site`), { recursive: true });
        },
        stop: () => process_.kill(),
    };
}

export const CHROMIUM = '/usr/bin/chromium';

// A window of WIDTH x HEIGHT CSS pixels at DENSITY.
export function chromiumArgs(density, width, height) {
    return ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--no-first-run',
        '--disable-default-apps', '--disable-extensions',
        `--force-device-scale-factor=${density}`, `--window-size=${width},${height}`];
}

// What the browser tests and the web benchmarks share of a browser's
// memory, with no npm package.
import fs from 'node:fs';

// The resident memory of the process PID and all its descendants, in MiB.
export function treeMemory(pid) {
    const parents = new Map();
    for (const entry of fs.readdirSync('/proc').filter(name => /^\d+$/.test(name))) {
        try {
            const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
            parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
        } catch {
            // gone meanwhile
        }
    }
    const tree = new Set([pid]);
    for (let grown = true; grown;) {
        grown = false;
        for (const [child, parent] of parents) {
            if (tree.has(parent) && !tree.has(child)) {
                tree.add(child);
                grown = true;
            }
        }
    }
    let kilobytes = 0;
    for (const member of tree) {
        try {
            kilobytes += Number(/VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${member}/status`, 'utf8'))?.[1] ?? 0);
        } catch {
            // gone meanwhile
        }
    }
    return kilobytes / 1024;
}

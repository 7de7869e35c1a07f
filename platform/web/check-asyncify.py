#!/usr/bin/python3
"""check-asyncify.py --disassembler WASM-DIS --symbols SYMBOLS --sources SOURCES
WASM LIST...: fails, saying what to do, unless Asyncify instruments in the
program WASM every function that may be on the stack while it waits for the
page, and the LISTs (of -sASYNCIFY_ONLY) name those functions and no others.

SYMBOLS is the program's symbol map (em++ --emit-symbol-map), WASM-DIS
Binaryen's disassembler. What waits is an EM_ASYNC_JS function declared in
the C++ under SOURCES, or one of Emscripten's own. A function may be on the
stack while one waits when it calls one directly; through an invoke_* with
a constant function, the one called; through an invoke_* of another
function pointer, or an indirect call, any function of its type whose
pointer the program keeps (in its data, or as a constant in its code that
is no number to reckon with). A JavaScript function that calls back into
the program is taken to wait only as invoke_* does. Asyncify itself counts
every invoke_* and indirect call as one that may wait, which instruments
some ninety functions where some twenty wait.
"""

import argparse
import collections
import heapq
import math
import os
import re
import subprocess
import sys

# Emscripten's own functions that wait (emcc's DEFAULT_ASYNCIFY_IMPORTS).
EMSCRIPTEN_WAITS = {
    "emscripten_sleep", "emscripten_wget", "emscripten_wget_data", "emscripten_idb_load",
    "emscripten_idb_store", "emscripten_idb_delete", "emscripten_idb_exists",
    "emscripten_idb_load_blob", "emscripten_idb_store_blob", "SDL_Delay",
    "emscripten_scan_registers", "emscripten_lazy_load_code", "emscripten_fiber_swap",
    "__wasi_fd_sync", "_emval_await", "_dlopen_js",
}
ASYNC_JS = re.compile(r"\bEM_ASYNC_JS\s*\(\s*[^,]+,\s*(\w+)\s*,")
SOURCE_SUFFIXES = (".cpp", ".cc", ".c", ".h", ".hpp")
# Operators whose operands are numbers or addresses, never a kept pointer.
ARITHMETIC = re.compile(r"\((?:i32|i64|f32|f64)\.(?!store)\S+")
STORE = re.compile(r"\((?:i32|i64|f32|f64)\.store\S*")
# The runtime's functions that take sizes and bytes, never a pointer to keep.
SIZE_TAKERS = {"operator new(unsigned long)", "operator new[](unsigned long)", "malloc", "calloc",
               "realloc", "memset", "memcpy", "memmove", "__cxa_allocate_exception"}


def waiting_names(sources):
    names = set(EMSCRIPTEN_WAITS)
    for folder, subfolders, files in os.walk(sources):
        # Builds (a CMakeCache.txt), packages and hidden folders hold no source.
        subfolders[:] = [s for s in subfolders if not s.startswith(".") and s != "node_modules"
                         and not os.path.exists(os.path.join(folder, s, "CMakeCache.txt"))]
        for name in files:
            if name.endswith(SOURCE_SUFFIXES):
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                    names.update(ASYNC_JS.findall(f.read()))
    return names


def read_symbols(path):
    names = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            index, name = line.rstrip("\n").split(":", 1)
            names[int(index)] = re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), name)
    return names


def signature(text):
    params, results = [], []
    for kind, body in re.findall(r"\((param|result) ([^()]*)\)", text):
        words = [w for w in body.split() if not w.startswith("$")]
        (params if kind == "param" else results).extend(words)
    return tuple(params), tuple(results)


class Function:
    def __init__(self, sig):
        self.sig = sig
        self.calls = []  # (callee, constant first operand or None)
        self.indirect = set()  # types of its indirect calls
        self.globals_read = set()


class Program:
    """The parts of wasm-dis's text of WASM that matter here."""

    def __init__(self, disassembler, wasm, names):
        text = subprocess.run([disassembler, wasm], capture_output=True, text=True, check=True).stdout
        lines = text.split("\n")
        self.names = names
        self.types = {}
        self.imports = []
        self.functions = []
        self.table = {}  # table index: function
        self.kept = set()  # table indices kept as values
        self.data = []  # (address, bytes)
        constants = []  # (line, value)
        invoke_targets = set()  # lines of invoke_*'s first operand
        current = None
        for number, line in enumerate(lines):
            if not line.startswith("  "):
                current = self.top_level(line, current)
                continue
            if current is None:
                continue
            for callee in re.findall(r"\(call \$([^\s)]+)", line):
                index = self.index(callee)
                constant = None
                if line.rstrip().endswith(callee) and number + 1 < len(lines):
                    m = re.match(r"\s*\(i32\.const (-?\d+)\)", lines[number + 1])
                    if m:
                        constant = int(m.group(1))
                        if self.is_invoke(index):
                            invoke_targets.add(number + 1)
                current.calls.append((index, constant))
            current.indirect.update(re.findall(r"\(call_indirect (?:\$\S+ )?\(type \$([^\s)]+)\)", line))
            current.globals_read.update(re.findall(r"\(global\.get \$([^\s)]+)\)", line))
            for value in re.findall(r"\(i32\.const (-?\d+)\)", line):
                constants.append((number, int(value)))
        for number, value in constants:
            if value in self.table and number not in invoke_targets and self.kept_in_code(lines, number, names):
                self.kept.add(value)
        self.kept.update(self.table_words())
        self.lines = lines

    def top_level(self, line, current):
        m = re.match(r" \(type \$(\S+) \(func(.*)\)\)$", line)
        if m:
            self.types[m.group(1)] = signature(m.group(2))
            return current
        m = re.match(r' \(import "[^"]*" "[^"]*" \(func \$fimport\$(\d+)(.*)\)\)$', line)
        if m:
            self.imports.append(signature(m.group(2)))
            return current
        m = re.match(r" \(elem \(i32\.const (\d+)\) (.*)\)$", line)
        if m:
            first = int(m.group(1))
            for i, ref in enumerate(m.group(2).split()):
                self.table[first + i] = self.index(ref)
            return current
        m = re.match(r' \(data \(i32\.const (\d+)\) "(.*)"\)$', line)
        if m:
            self.data.append((int(m.group(1)), unquote(m.group(2))))
            return current
        m = re.match(r" \(func \$(\d+)(.*)$", line)
        if m:
            function = Function(signature(m.group(2)))
            self.functions.append(function)
            return function
        return current if line.startswith(" ") and not line.startswith(" (") else None

    def index(self, ref):
        ref = ref.lstrip("$")
        if ref.startswith("fimport$"):
            return int(ref[len("fimport$"):])
        return len(self.imports) + int(ref)

    def is_invoke(self, index):
        return index < len(self.imports) and self.names.get(index, "").startswith("invoke_")

    def sig(self, index):
        if index < len(self.imports):
            return self.imports[index]
        return self.functions[index - len(self.imports)].sig

    def function(self, index):
        return self.functions[index - len(self.imports)]

    def kept_in_code(self, lines, number, names):
        """Whether the constant on line number may be a pointer kept or
        passed on: not an operand of arithmetic, a load, a store's address
        or a size taker's call."""
        depth = len(lines[number]) - len(lines[number].lstrip(" "))
        parent = number - 1
        siblings = 0
        while len(lines[parent]) - len(lines[parent].lstrip(" ")) >= depth:
            if len(lines[parent]) - len(lines[parent].lstrip(" ")) == depth:
                siblings += 1
            parent -= 1
        operator = lines[parent].strip()
        if ARITHMETIC.match(operator) or operator.startswith(("(drop", "(br_table", "(memory.")):
            return False
        if STORE.match(operator):
            return siblings > 0
        call = re.fullmatch(r"\(call \$(\S+)", operator)
        if call:
            callee = self.index(call.group(1))
            if self.is_invoke(callee) and siblings > 0:
                first = re.match(r"\s*\(i32\.const (\d+)\)$", lines[parent + 1])
                callee = self.table.get(int(first.group(1))) if first else None
            return names.get(callee) not in SIZE_TAKERS
        return True

    def table_words(self):
        words = set()
        for base, data in self.data:
            for offset in range((-base) % 4, len(data) - 3, 4):
                value = int.from_bytes(data[offset:offset + 4], "little")
                if value in self.table:
                    words.add(value)
        return words

    def state_global(self):
        """The global Asyncify keeps its state in: the first one its
        asyncify_start_unwind sets."""
        start = next(i for i, n in self.names.items() if n == "asyncify_start_unwind")
        first = len(self.imports)
        number = [i for i, l in enumerate(self.lines) if re.match(r" \(func \$(\d+)", l)][start - first]
        m = re.search(r"\(global\.set \$([^\s)]+)", "\n".join(self.lines[number:number + 4]))
        return m.group(1)


def unquote(text):
    raw = text.encode("latin-1")
    out = bytearray()
    i = 0
    escapes = {ord("n"): 10, ord("t"): 9, ord("r"): 13, ord('"'): 34, ord("'"): 39, ord("\\"): 92}
    while i < len(raw):
        if raw[i] == ord("\\"):
            pair = raw[i + 1:i + 3]
            if re.fullmatch(rb"[0-9a-fA-F]{2}", pair):
                out.append(int(pair, 16))
                i += 3
            else:
                out.append(escapes[raw[i + 1]])
                i += 2
        else:
            out.append(raw[i])
            i += 1
    return bytes(out)


def waiting_chain(program, waits):
    """Each function that may be on the stack while one of waits waits, with
    the one it calls on the way there and whether through a pointer: the
    way with the fewest calls through pointers, which the analysis only
    supposes."""
    kept_by_sig = collections.defaultdict(set)
    for slot, index in program.table.items():
        if slot in program.kept:
            kept_by_sig[program.sig(index)].add(index)
    callers = collections.defaultdict(dict)  # callee: {caller: through a pointer}

    def add(callee, caller, through_pointer):
        callers[callee][caller] = callers[callee].get(caller, True) and through_pointer

    # invoke_X's function runs under X's trampoline, dynCall_X.
    under_trampoline = collections.defaultdict(set)
    first = len(program.imports)
    for i, function in enumerate(program.functions):
        caller = first + i
        if program.names.get(caller, "").startswith("dynCall_"):
            continue
        for callee, constant in function.calls:
            add(callee, caller, False)
            if program.is_invoke(callee):
                params, results = program.sig(callee)
                known = constant in program.table
                targets = {program.table[constant]} if known else kept_by_sig[(params[1:], results)]
                trampoline = "dynCall_" + program.names[callee][len("invoke_"):]
                for target in targets:
                    add(target, caller, not known)
                    under_trampoline[target].add(trampoline)
        for type_name in function.indirect:
            for target in kept_by_sig[program.types[type_name]]:
                add(target, caller, True)
    reason = {}
    cost = {i: 0 for i in range(first) if program.names.get(i) in waits}
    todo = [(0, i) for i in cost]
    while todo:
        known_cost, callee = heapq.heappop(todo)
        if known_cost > cost[callee]:
            continue
        for caller, through_pointer in sorted(callers[callee].items()):
            caller_cost = known_cost + (1000 if through_pointer else 1)
            if caller_cost < cost.get(caller, math.inf):
                cost[caller] = caller_cost
                reason[caller] = (callee, through_pointer)
                heapq.heappush(todo, (caller_cost, caller))
    trampolines = {name: i for i, name in program.names.items() if name.startswith("dynCall_")}
    for callee in sorted(cost):
        for trampoline in sorted(under_trampoline[callee]):
            index = trampolines.get(trampoline)
            if index is not None and index not in reason:
                reason[index] = (callee, True)
    return reason


def pattern_matches(pattern, name):
    return re.fullmatch(".*".join(re.escape(part) for part in pattern.split("*")), name) is not None


def read_list(path):
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.lstrip().startswith("#")]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--disassembler", default="wasm-dis")
    parser.add_argument("--symbols", required=True)
    parser.add_argument("--sources", required=True)
    parser.add_argument("wasm")
    parser.add_argument("lists", nargs="+")
    args = parser.parse_args()
    wasm, lists = args.wasm, args.lists
    names = read_symbols(args.symbols)
    program = Program(args.disassembler, wasm, names)
    waits = waiting_names(args.sources)
    reason = waiting_chain(program, waits)
    if not any(names.get(i) in waits for i in range(len(program.imports))):
        sys.exit(f"check-asyncify: {wasm} calls no function that waits: nothing to check, "
                 "which is not this program")
    state = program.state_global()
    instrumented = {len(program.imports) + i for i, f in enumerate(program.functions)
                    if state in f.globals_read}
    entries = [(path, entry) for path in lists for entry in read_list(path)]
    errors = []

    def chain(index):
        steps = [names[index]]
        while index in reason:
            index, through_pointer = reason[index]
            steps.append(("(through a pointer) " if through_pointer else "") + names[index])
        return "\n      ".join(steps)

    for path, entry in entries:
        if any(c in entry for c in ".#?"):
            errors.append(f"{path}: {entry}: em++ reads '.', '#' and '?' in these names as ' ', '&' "
                          "and ',': write * in their place")
        if sum(entry.count(c) for c in "([{<") != sum(entry.count(c) for c in ")]}>"):
            errors.append(f"{path}: {entry}: Binaryen takes a name's brackets, (), [], {{}} and <>, "
                          "to pair up: keep them paired around a *")
    listed = {i for i in reason if any(pattern_matches(e, names[i]) for _, e in entries)}
    for index in sorted(set(reason) - listed, key=lambda i: names[i]):
        errors.append(f"missing from the lists: {names[index]} may be on the stack while the page "
                      f"is awaited, as it calls\n      {chain(index)}\n"
                      f"    add this line to the list of the program or, if every program has it, "
                      f"the platform's:\n      {re.sub(r'[.#?]', '*', names[index])}")
    for index in sorted((set(reason) & listed) - instrumented, key=lambda i: names[i]):
        errors.append(f"{names[index]} is listed but Asyncify did not instrument it: "
                      "is the program linked with these lists?")
    functions = set(range(len(program.imports), len(program.imports) + len(program.functions)))
    for path, entry in entries:
        matched = {i for i in functions if pattern_matches(entry, names[i])}
        if not matched:
            errors.append(f"{path}: {entry}: no such function in {os.path.basename(wasm)}: remove it")
        elif not matched & set(reason):
            errors.append(f"{path}: {entry}: never on the stack while the page is awaited: remove it")
        elif matched - set(reason):
            extra = sorted(names[i] for i in matched - set(reason))
            errors.append(f"{path}: {entry}: also stands for {extra[0]}"
                          f"{f' and {len(extra) - 1} more' if len(extra) > 1 else ''}, which never waits: "
                          "narrow it")
    if errors:
        print(f"check-asyncify: {os.path.basename(wasm)}: Asyncify must instrument exactly the "
              "functions that may wait for the page (-sASYNCIFY_ONLY):", file=sys.stderr)
        for error in errors:
            print(f"  {error}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()

"""asyncify-guard.py CHECK DISASSEMBLER SYMBOLS SOURCES WASM LIST...: the
check of the Asyncify lists passes the program's lists as it was built with
them, and fails, naming what to mend, when one of the functions that wait
is left out, when one that does not wait is listed, or when a line would be
read otherwise by em++ or Binaryen.
"""

import os
import subprocess
import sys
import tempfile

check, disassembler, symbols, sources, wasm, *lists = sys.argv[1:]
lines = []
for path in lists:
    with open(path, encoding="utf-8") as f:
        lines += [line.rstrip("\n") for line in f if line.strip() and not line.startswith("#")]


def without(line):
    assert line in lines, f"{line} is not in the lists"
    return [other for other in lines if other != line]


# What the lists hold, and what the check must then say (None: it passes).
CASES = [
    ("the lists as built", lines, None),
    ("the event loop left out", without("TWebBackend::Run(TForm&)"),
     "missing from the lists: TWebBackend::Run(TForm&)"),
    ("the application's loop left out, which waits through a virtual call",
     without("TApplication::Run()"), "missing from the lists: TApplication::Run()"),
    ("the reading of the data file left out", without("ScheduleSourceData()"),
     "missing from the lists: ScheduleSourceData()"),
    ("the trampoline of a call that catches left out", without("dynCall_vii"),
     "missing from the lists: dynCall_vii"),
    ("a function that never waits", lines + ["PaintChart(TImage&)"],
     "PaintChart(TImage&): never on the stack"),
    ("a pattern that stands for one that never waits too", lines + ["TWebBackend::*"],
     "TWebBackend::*: also stands for"),
    ("a function the program lacks", lines + ["NoSuchFunction()"], "NoSuchFunction(): no such function"),
    ("a name with a dot", lines + ["TApplication::~TApplication().1"], "em++ reads '.'"),
    ("a bracket left unpaired", [line.replace("MessageBox(*)", "MessageBox(*") for line in lines],
     "MessageBox(*: Binaryen takes a name's brackets"),
]

failures = []
with tempfile.TemporaryDirectory() as work:
    for what, case_lines, expected in CASES:
        listed = os.path.join(work, "waits.txt")
        with open(listed, "w", encoding="utf-8") as f:
            f.write("\n".join(case_lines) + "\n")
        result = subprocess.run([sys.executable, check, "--disassembler", disassembler, "--symbols", symbols,
                                 "--sources", sources, wasm, listed], capture_output=True, text=True)
        if expected is None and result.returncode != 0:
            failures.append(f"{what}: the check failed:\n{result.stderr}")
        elif expected is not None and (result.returncode == 0 or expected not in result.stderr):
            failures.append(f"{what}: the check exited {result.returncode}, not saying "
                            f"\"{expected}\":\n{result.stderr}")
        else:
            print(f"{what}: {'passes' if expected is None else 'fails, saying ' + expected}")
if failures:
    print("FAIL:", *failures, sep="\n", file=sys.stderr)
    sys.exit(1)

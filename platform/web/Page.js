// The page of a program of the web build: it readies the program, whose
// script (id "program") runs next, runs its main, and is its window. The
// canvas shows the program's frames at device pixels; the dialog is its
// boxes; resizes and data dropped or pasted wait in a queue that the
// program takes from one at a time. The state is shown on <html> for tests: data-state,
// data-paints, data-chart.
'use strict';

(() => {
  const root = document.documentElement;
  const canvas = document.getElementById('chart');
  const context = canvas.getContext('2d');
  const box = document.getElementById('box');
  const boxButton = box.querySelector('button');
  const scheduleRows = document.querySelector('#schedule tbody');

  // The program's box flags (MB_ICONSTOP, MB_ICONWARNING) and events.
  const IconStop = 0x10;
  const IconWarning = 0x30;
  const EventResize = 1;
  const EventData = 2;
  // The reader's words for data the browser will not let the page read.
  const NoAccess = 'Нет доступа к файлу с исходными данными';
  const DataErrorCaption = 'Ошибка в исходных данных';

  // The program's script, which runs once this one has.
  const program = document.getElementById('program');
  const programUrl = new URL(program.src);
  programUrl.search = '';
  programUrl.hash = '';
  // A file the program reads as it starts: asked for while it loads.
  const earlyFile = document.querySelector('meta[name="early-file"]');

  // Events, oldest first; a resize replaces one still waiting.
  const events = [];
  let takeEvent = null;  // the program waits for the next one
  let paints = 0;
  let scheduleText = '';
  // Only the program's start and data given to it change the schedule: a
  // resize's paint leaves the table as it is.
  let scheduleMayChange = true;

  // Enter and Space press the focused OK; Escape cancels, which closes too.
  boxButton.addEventListener('click', () => box.close());

  function post(event) {
    if (event.kind === EventResize) {
      const waiting = events.findIndex(e => e.kind === EventResize);
      if (waiting >= 0)
        events.splice(waiting, 1);
    }
    events.push(event);
    if (takeEvent) {
      const take = takeEvent;
      takeEvent = null;
      take();
    }
  }

  // A file's length and bytes, asked for past any cache, so that a file
  // just edited shows: length -1 for a file that is not there (404, 410),
  // -2 for one that may not be read (any other failure, a refused request).
  async function request(url) {
    try {
      const response = await fetch(url, {cache: 'no-cache', credentials: 'same-origin'});
      if (response.status === 404 || response.status === 410)
        return {length: -1};
      if (!response.ok)
        return {length: -2};
      const body = new Uint8Array(await response.arrayBuffer());
      return {length: body.length, body};
    } catch {
      return {length: -2};
    }
  }
  const requests = new Map();  // url: the answer asked for early, not yet read

  // The program's side: what Module.page gives WebBackend.cpp and SysUtils.cpp.
  const page = {
    programUrl: programUrl.href,
    event: null,
    fileBody: null,

    // The file at url, its body kept in fileBody; an answer asked for
    // early serves one read.
    async readFile(url) {
      const answer = await (requests.get(url) ?? request(url));
      requests.delete(url);
      page.fileBody = answer.body ?? null;
      return answer.length;
    },

    async nextEvent() {
      if (events.length === 0)
        await new Promise(resolve => { takeEvent = resolve; });
      page.event = events.shift();
      scheduleMayChange ||= page.event.kind === EventData;
      return page.event.kind;
    },

    async showBox(text, caption, icon) {
      const previous = root.dataset.state;
      box.querySelector('.caption').textContent = caption;
      box.querySelector('.text').textContent = text;
      box.querySelector('.icon').className =
          'icon' + (icon === IconStop ? ' stop' : icon === IconWarning ? ' warning' : '');
      const closed = new Promise(resolve => box.addEventListener('close', resolve, {once: true}));
      box.showModal();
      boxButton.focus();
      root.dataset.state = 'box';
      await closed;
      if (previous)
        root.dataset.state = previous;
      else
        delete root.dataset.state;
    },

    // The program's picture: rows x pitch pixels, four bytes each, in
    // WebAssembly's memory, of which those width x height from left, top
    // are the canvas's. Its size changes only when it must, as each change
    // makes its store anew.
    putFrame(bytes, pitch, rows, left, top, width, height) {
      if (canvas.width !== width)
        canvas.width = width;
      if (canvas.height !== height)
        canvas.height = height;
      const pixels = new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length);
      context.putImageData(new ImageData(pixels, pitch, rows), -left, -top, left, top, width, height);
    },

    painted(chart) {
      if (scheduleMayChange)
        showSchedule();
      scheduleMayChange = false;
      root.dataset.chart = chart;
      root.dataset.state = 'running';
      root.dataset.paints = String(++paints);
      if (paints === 1)
        requestAnimationFrame(() => setTimeout(registerWorker));
    },
  };

  // The service worker, once the first chart is on the screen: its install
  // fetches the whole program again, which would compete with the start.
  function registerWorker() {
    const worker = document.querySelector('meta[name="service-worker"]');
    if (worker && navigator.serviceWorker)
      navigator.serviceWorker.register(worker.content).catch(() => {});
  }

  // The chart's operations as the hidden table, when they changed.
  function showSchedule() {
    if (!Module._QuorindelScheduleRows)
      return;
    const rows = Module._QuorindelScheduleRows();
    const text = Module.UTF8ToString(rows);
    Module._free(rows);
    if (text === scheduleText)
      return;
    scheduleText = text;
    const body = document.createDocumentFragment();
    for (const line of text.split('\n').filter(Boolean)) {
      const row = document.createElement('tr');
      for (const cell of line.split('\t'))
        row.appendChild(document.createElement('td')).textContent = cell;
      body.appendChild(row);
    }
    scheduleRows.replaceChildren(body);
  }

  function end() {
    root.dataset.state = 'ended';
    canvas.hidden = true;
  }

  // The canvas's size in device pixels: exact where the engine tells it,
  // otherwise its CSS size times the density, rounded as engines round it.
  let exactSize = true;
  function postSize(width, height) {
    post({kind: EventResize, width, height, dpi: devicePixelRatio * 96});
  }
  function postRoundedSize() {
    const rect = canvas.getBoundingClientRect();
    postSize(Math.round(rect.width * devicePixelRatio), Math.round(rect.height * devicePixelRatio));
  }
  const observer = new ResizeObserver(entries => {
    const entry = entries[entries.length - 1];
    if (entry.devicePixelContentBoxSize) {
      const size = entry.devicePixelContentBoxSize[0];
      postSize(size.inlineSize, size.blockSize);
    } else {
      exactSize = false;
      postRoundedSize();
    }
  });
  try {
    observer.observe(canvas, {box: 'device-pixel-content-box'});
  } catch {
    observer.observe(canvas);
  }
  // A new density without a new CSS size (another screen, the zoom) tells
  // only the exact observer.
  function watchDensity() {
    matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener('change', () => {
      if (!exactSize)
        postRoundedSize();
      watchDensity();
    }, {once: true});
  }
  watchDensity();

  // Data given to the page goes to the program, which reads it as its file.
  function postData(bytes) {
    if (root.dataset.state === 'running')
      post({kind: EventData, bytes});
  }
  document.addEventListener('dragover', event => {
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
  });
  document.addEventListener('drop', async event => {
    event.preventDefault();
    const file = event.dataTransfer.files[0];
    if (file)
      postData(new Uint8Array(await file.arrayBuffer()));
    else
      postData(new TextEncoder().encode(event.dataTransfer.getData('text/plain')));
  });
  document.addEventListener('paste', event => {
    event.preventDefault();
    postData(new TextEncoder().encode(event.clipboardData.getData('text/plain')));
  });

  // A page opened as a file may not read the program or its data: the
  // program, which loads all the same, is held before it starts.
  let refused = false;
  function refuse() {
    if (refused)
      return;
    refused = true;
    page.showBox(NoAccess, DataErrorCaption, IconWarning).then(end);
  }
  program.addEventListener('error', refuse);
  if (location.protocol === 'file:') {
    window.Module = {instantiateWasm: () => ({})};
    refuse();
    return;
  }

  if (earlyFile) {
    const url = new URL(earlyFile.content, programUrl).href;
    requests.set(url, request(url));
  }
  window.Module = {
    page,
    onRuntimeInitialized() {
      Promise.resolve(Module.ccall('main', 'number', [], [], {async: true})).then(end);
    },
    onAbort: refuse,
  };
})();

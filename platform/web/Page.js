// The page of a program of the web build: it loads the program named in
// its <meta name="program">, runs its main, and is its window. The canvas
// shows the program's frames at device pixels; the dialog is its boxes;
// resizes and data dropped or pasted wait in a queue that the program takes
// from one at a time. The state is shown on <html> for tests: data-state,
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

  const programName = document.querySelector('meta[name="program"]').content;
  const programUrl = new URL(programName, document.baseURI);
  programUrl.search = '';
  programUrl.hash = '';

  // Events, oldest first; a resize replaces one still waiting.
  const events = [];
  let takeEvent = null;  // the program waits for the next one
  let paints = 0;
  let scheduleText = '';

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

  // The program's side: what Module.page gives WebBackend.cpp and SysUtils.cpp.
  const page = {
    programUrl: programUrl.href,
    event: null,
    fileBody: null,

    async nextEvent() {
      if (events.length === 0)
        await new Promise(resolve => { takeEvent = resolve; });
      page.event = events.shift();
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
      showSchedule();
      root.dataset.chart = chart;
      root.dataset.state = 'running';
      root.dataset.paints = String(++paints);
      if (paints === 1)
        registerWorker();
    },
  };

  // The service worker, once the first chart shows: its install fetches the
  // whole program again, which would compete with the first start.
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

  // A page opened as a file may not read the program or its data.
  function refuse() {
    page.showBox(NoAccess, DataErrorCaption, IconWarning).then(end);
  }
  if (location.protocol === 'file:') {
    refuse();
    return;
  }


  window.Module = {
    page,
    onRuntimeInitialized() {
      Promise.resolve(Module.ccall('main', 'number', [], [], {async: true})).then(end);
    },
    onAbort: refuse,
  };
  const script = document.createElement('script');
  script.src = programUrl.href;
  script.onerror = refuse;
  document.head.appendChild(script);
})();

// The page of a program of the web build: it makes the program of the
// script (id "program") that runs next, runs its main, and is its window. The
// canvas shows the program's frames at device pixels; the dialog is its
// boxes; resizes and data given to the page (dropped, pasted, opened with
// it) wait in a queue that the program takes from one at a time. The state
// is shown on <html>: data-state, and for tests data-paints, data-chart.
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
  // A CSS pixel's dots per inch, and so a picture's at k = 1.
  const CssDpi = 96;
  const MetresPerInch = 0.0254;

  // The program's script, which runs once this one has: it defines the
  // function that makes an instance of the program.
  const program = document.getElementById('program');
  const programUrl = new URL(program.src);
  programUrl.search = '';
  programUrl.hash = '';
  // A file the program reads as it starts: asked for while it loads. Data
  // given to the page stands in for it when the program starts again.
  const earlyFile = document.querySelector('meta[name="early-file"]');
  const startFileUrl = earlyFile ? new URL(earlyFile.content, programUrl).href : null;

  // Events, oldest first; a resize replaces one still waiting.
  const events = [];
  let takeEvent = null;  // the program waits for the next one
  let lastResize = null;
  let paints = 0;
  let scale = 1;  // the program's k at its last paint
  let scheduleText = '';
  // Only the program's start and data given to it change the schedule: a
  // resize's paint leaves the table as it is.
  let scheduleMayChange = true;
  // This run of the program has painted; data given before it did waits.
  let started = false;
  let held = null;
  let refused = false;  // the program cannot run on this page
  let instance = null;  // the program running, or the last that ran
  const stateWatchers = [];

  // Enter and Space press the focused OK; Escape cancels, which closes too.
  boxButton.addEventListener('click', () => box.close());

  function setState(state) {
    if (state)
      root.dataset.state = state;
    else
      delete root.dataset.state;
    for (const watcher of stateWatchers)
      watcher();
  }

  function post(event) {
    if (event.kind === EventResize) {
      lastResize = event;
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
  let opening = null;  // a file opened with the page, while it is read

  // The program's side: what Module.page gives WebBackend.cpp and SysUtils.cpp;
  // the page's other scripts have it as ProgramPage.
  const page = {
    programUrl: programUrl.href,
    applicationTitle: document.title,
    event: null,
    fileBody: null,

    // The file at url, its body kept in fileBody; an answer asked for
    // early serves one read, and data given while it comes waits.
    async readFile(url) {
      if (!started)
        await opening;
      const early = requests.get(url);
      requests.delete(url);
      const answer = await (early ?? request(url));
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
      setState('box');
      await closed;
      setState(previous);
    },

    warn(text, caption) {
      return page.showBox(text, caption, IconWarning);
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

    // A paint of the form's logicalWidth x logicalHeight at k. The table is
    // made just after the frame that shows the chart, which would otherwise
    // wait for it.
    painted(logicalWidth, logicalHeight, k) {
      if (scheduleMayChange)
        requestAnimationFrame(() => setTimeout(showSchedule));
      scheduleMayChange = false;
      scale = k;
      canvas.hidden = false;
      root.dataset.chart = `${logicalWidth}x${logicalHeight}@${k}`;
      root.dataset.paints = String(++paints);
      const first = !started;
      started = true;
      setState('running');
      if (paints === 1)
        requestAnimationFrame(() => setTimeout(registerWorker));
      if (first && held) {
        post({kind: EventData, bytes: held});
        held = null;
      }
    },

    // Data the user gives the page: to the program while it runs, or to
    // its start; after a start that ended without a chart, the program
    // starts again and reads it as its file. None while a box is open.
    give(bytes) {
      const state = root.dataset.state;
      if (refused || (started && state === 'box'))
        return;
      if (state === 'ended')
        restart(bytes);
      else if (started)
        post({kind: EventData, bytes});
      else if (requests.has(startFileUrl))
        requests.set(startFileUrl, Promise.resolve({length: bytes.length, body: bytes}));
      else
        held = bytes;
    },

    // A file's bytes given; one that cannot be read (or null, a file the
    // system could not hand over) says so as the program's reader does.
    async giveFile(file) {
      let bytes;
      try {
        bytes = new Uint8Array(await file.arrayBuffer());
      } catch {
        if (!document.querySelector('dialog[open]'))
          await page.warn(NoAccess, DataErrorCaption);
        return;
      }
      page.give(bytes);
    },

    // A text the program makes, by the name of its function, which the page
    // frees; null where the program has none.
    programText(name) {
      if (!instance?.[name])
        return null;
      const text = instance[name]();
      try {
        return instance.UTF8ToString(text);
      } finally {
        instance._free(text);
      }
    },

    // Whether data given can reach the program, and whether its chart shows.
    takesData: () => !refused,
    showsChart: () => started && root.dataset.state !== 'ended',
    watchState(watcher) {
      stateWatchers.push(watcher);
      watcher();
    },

    // The canvas as a PNG, its pixels as they are, with its density: 96 x k
    // dots per inch, so that a document shows it at the size seen here.
    async picture() {
      const png = await new Promise((resolve, reject) => canvas.toBlob(
          blob => (blob ? resolve(blob) : reject(new Error('the canvas gives no PNG'))), 'image/png'));
      return withDensity(new Uint8Array(await png.arrayBuffer()), Math.round(CssDpi * scale / MetresPerInch));
    },
  };

  window.ProgramPage = page;

  // The service worker, once the first chart is on the screen: its install
  // fetches the whole program again, which would compete with the start.
  function registerWorker() {
    const worker = document.querySelector('meta[name="service-worker"]');
    if (worker && navigator.serviceWorker)
      navigator.serviceWorker.register(worker.content).catch(() => {});
  }

  // The chart's operations as the hidden table, when they changed.
  function showSchedule() {
    const text = page.programText('_QuorindelScheduleRows');
    if (text === null || text === scheduleText)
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

  // PNG's CRC-32 of bytes.
  let crcTable = null;
  function crc32(bytes) {
    if (!crcTable) {
      crcTable = new Uint32Array(256);
      for (let n = 0; n < 256; n++) {
        let c = n;
        for (let bit = 0; bit < 8; bit++)
          c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        crcTable[n] = c;
      }
    }
    let crc = 0xffffffff;
    for (const byte of bytes)
      crc = crcTable[(crc ^ byte) & 0xff] ^ (crc >>> 8);
    return (crc ^ 0xffffffff) >>> 0;
  }

  // The PNG with a pHYs chunk of perMetre pixels per metre both ways right
  // after its header, in place of any it had.
  function withDensity(png, perMetre) {
    const density = new Uint8Array(21);
    const view = new DataView(density.buffer);
    view.setUint32(0, 9);
    density.set([0x70, 0x48, 0x59, 0x73], 4);  // "pHYs"
    view.setUint32(8, perMetre);
    view.setUint32(12, perMetre);
    density[16] = 1;  // the unit is the metre
    view.setUint32(17, crc32(density.subarray(4, 17)));
    const pngView = new DataView(png.buffer, png.byteOffset, png.byteLength);
    const parts = [png.subarray(0, 8)];
    for (let at = 8; at + 12 <= png.length;) {
      const end = at + 12 + pngView.getUint32(at);
      const type = String.fromCharCode(...png.subarray(at + 4, at + 8));
      if (type !== 'pHYs')
        parts.push(png.subarray(at, end));
      if (type === 'IHDR')
        parts.push(density);
      at = end;
    }
    return new Blob(parts, {type: 'image/png'});
  }

  function end() {
    canvas.hidden = true;
    setState('ended');
    if (held && !refused) {
      const bytes = held;
      held = null;
      restart(bytes);
    }
  }

  // The canvas's size in device pixels: exact where the engine tells it,
  // otherwise its CSS size times the density, rounded as engines round it.
  // A size is posted once, however often it is told.
  let exactSize = true;
  let postedSize = '';
  function postSize(width, height) {
    const size = `${width}x${height}@${devicePixelRatio}`;
    if (size === postedSize)
      return;
    postedSize = size;
    post({kind: EventResize, width, height, dpi: devicePixelRatio * CssDpi});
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
  // The first size at once where its CSS pixels make whole device pixels,
  // as they then do for the observer: the first chart need not wait for
  // the first frame, which the observer waits for.
  const first = canvas.getBoundingClientRect();
  const [firstWidth, firstHeight] = [first.width * devicePixelRatio, first.height * devicePixelRatio];
  if (Number.isInteger(firstWidth) && Number.isInteger(firstHeight) && firstWidth > 0 && firstHeight > 0)
    postSize(firstWidth, firstHeight);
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

  // Dropped or pasted data goes to the program, which reads it as its file;
  // a text field takes text dropped or pasted into it itself.
  const isTextField = target => target instanceof Element && target.closest('input, textarea') !== null;
  document.addEventListener('dragover', event => {
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
  });
  document.addEventListener('drop', event => {
    const file = event.dataTransfer.files[0];
    if (!file && isTextField(event.target))
      return;
    event.preventDefault();
    if (document.querySelector('dialog[open]'))
      return;
    if (file)
      page.giveFile(file);
    else
      page.give(new TextEncoder().encode(event.dataTransfer.getData('text/plain')));
  });
  document.addEventListener('paste', event => {
    if (isTextField(event.target))
      return;
    event.preventDefault();
    page.give(new TextEncoder().encode(event.clipboardData.getData('text/plain')));
  });
  // Files the system opens with the page: the installed app's "Open with".
  // The program's start waits for the file being opened, whose reading it
  // would otherwise race.
  if ('launchQueue' in window) {
    launchQueue.setConsumer(params => {
      const handle = params.files?.[0];
      if (handle)
        opening = (async () => page.giveFile(await handle.getFile().catch(() => null)))();
      return opening;
    });
  }

  // A page opened as a file may not read the program or its data: it never
  // starts.
  function refuse() {
    if (refused)
      return;
    refused = true;
    page.warn(NoAccess, DataErrorCaption).then(end);
  }

  async function start() {
    try {
      instance = await WebProgram({page, onAbort: refuse});
    } catch {
      refuse();
      return;
    }
    await instance.ccall('main', 'number', [], [], {async: true});
    end();
  }

  // The program anew, its memory fresh, reading the bytes as its file, at
  // the canvas's present size.
  function restart(bytes) {
    if (!startFileUrl)
      return;
    requests.set(startFileUrl, Promise.resolve({length: bytes.length, body: bytes}));
    events.length = 0;
    if (lastResize)
      events.push(lastResize);
    started = false;
    scheduleMayChange = true;
    setState(null);
    start();
  }

  if (location.protocol === 'file:') {
    refuse();
    return;
  }
  if (startFileUrl)
    requests.set(startFileUrl, request(startFileUrl));
  program.addEventListener('error', refuse);
  program.addEventListener('load', start);
})();

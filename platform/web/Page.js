// The page of a program of the web build: it makes the program of the
// script (id "program") that runs next, runs its main, and is its window. The
// canvas shows the program's frames at device pixels; the dialog is its
// boxes; resizes and data given to the page (dropped, pasted, opened with
// it) wait in a queue that the program takes from one at a time, the last
// data given in place of any still waiting. The program reads its files,
// the server's and the data given, slice by slice through the page. The
// state is shown on <html>: data-state, and for tests data-paints,
// data-chart.
'use strict';

(() => {
  const root = document.documentElement;
  const canvas = document.getElementById('chart');
  const context = canvas.getContext('2d');
  const box = document.getElementById('box');
  const boxButton = box.querySelector('button');
  const loading = document.querySelector('#loading p');
  const keptCopy = document.getElementById('kept-copy');
  const update = document.getElementById('update');
  const chartChanged = document.querySelector('#chart-changed p');

  // The program's box flags, its events, what became of opening a file and
  // its design's dots per inch, a CSS pixel's (IconStop, IconWarning,
  // EventResize, EventData, FileNotFound, FileNoAccess, DesignDpi) come
  // before this script, from the C++ side, as do the program's words for
  // data the browser will not let the page read (NoAccess,
  // DataErrorCaption). A program whose files are missing, broken or of
  // another build:
  const CannotStart = 'Не удалось запустить программу';
  // A file given is read this many bytes at a time.
  const SliceBytes = 4 << 20;
  // The loading indicator shows once the program has been busy this long.
  const LoadingDelay = 500;
  // A picture's dots per inch at k = 1 are DesignDpi.
  const MetresPerInch = 0.0254;

  // The program's script, which runs once this one has: it defines the
  // function that makes an instance of the program, WebProgram.
  const program = document.getElementById('program');
  const programUrl = new URL(program.src);
  programUrl.search = '';
  programUrl.hash = '';
  // A file the program reads as it starts: asked for while it loads. Data
  // given to the page stands in for it when the program starts again.
  const earlyFile = document.querySelector('meta[name="early-file"]');
  const startFileUrl = earlyFile ? new URL(earlyFile.content, programUrl).href : null;

  // Events, oldest first; a resize replaces one still waiting, and data
  // given the data still waiting.
  const events = [];
  let takeEvent = null;  // the program waits for the next one
  let lastResize = null;  // the last size posted, which a new start takes first
  let paints = 0;
  let scale = 1;  // the program's k at its last paint
  // Only the program's start and data given to it change what it shows: a
  // resize's paint leaves it as it is.
  let contentMayChange = true;
  const contentWatchers = [];
  // This run of the program has painted; data given before it did waits.
  let started = false;
  let held = null;
  let refused = false;  // the program cannot run on this page
  let instance = null;  // the program running, or the last that ran
  let takingData = false;  // the program is at work on data given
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
    watchLoading();
  }

  // The loading indicator, while the program starts or reads data given and
  // no box is open, a moment after it began: a quick start shows none.
  let loadingTimer = null;
  function watchLoading() {
    const state = root.dataset.state;
    const busy = !refused && state !== 'box' && state !== 'ended' && (!started || takingData);
    if (!busy) {
      clearTimeout(loadingTimer);
      loadingTimer = null;
      loading.hidden = true;
    } else if (loading.hidden && loadingTimer === null) {
      loadingTimer = setTimeout(() => {
        loadingTimer = null;
        loading.hidden = false;
      }, LoadingDelay);
    }
  }

  // Screen readers hear it as they hear the page's other news, without
  // being cut short: the same words again are news again.
  function announce(element) {
    element.hidden = true;
    setTimeout(() => { element.hidden = false; }, 100);
  }

  function post(event) {
    if (event.kind === EventResize)
      lastResize = event;
    const waiting = events.findIndex(e => e.kind === event.kind);
    if (waiting >= 0)
      dropEvent(waiting);
    events.push(event);
    if (takeEvent) {
      const take = takeEvent;
      takeEvent = null;
      take();
    }
  }

  function dropEvent(index) {
    const [event] = events.splice(index, 1);
    if (event.kind === EventData)
      sources.delete(event.name);
  }

  // Files the program may open by name, each once: data given (given, and
  // whether it is a folder) and the server's answers asked for early. Each
  // opens (open()) as its slices, {read, cancel}, or what became of it,
  // FileNotFound or FileNoAccess; read() gives the next slice's bytes, null
  // at the end, and fails where the file cannot be read on.
  const sources = new Map();
  let givenFiles = 0;
  let opening = null;  // a file opened with the page, while it is read

  // A file given, read slice by slice as the program takes it, so that
  // none is ever held whole, the next slice read while the program reads
  // one; null for a file the system could not hand over.
  function givenFile(file, folder) {
    return {
      given: true,
      folder,
      async open() {
        if (!file)
          return FileNoAccess;
        let at = 0;
        let next = null;
        const readNext = () => {
          if (at >= file.size)
            return null;
          const slice = file.slice(at, at + SliceBytes);
          at += SliceBytes;
          const bytes = slice.arrayBuffer();
          bytes.catch(() => {});  // its failure shows when it is awaited
          return bytes;
        };
        return {
          async read() {
            const bytes = next ?? readNext();
            next = null;
            if (bytes === null)
              return null;
            const slice = new Uint8Array(await bytes);
            next = readNext();
            return slice;
          },
          cancel() {
            next = null;
          },
        };
      },
    };
  }

  // The server's answer for a file, asked for past any cache, so that a
  // file just edited shows: FileNotFound for a file that is not there (404,
  // 410, a web page in its place), FileNoAccess for one that may not be
  // read (any other failure, a refused request). The worker's kept copy of
  // it is shown as such.
  async function serverFile(url) {
    let response;
    try {
      response = await fetch(url, {cache: 'no-cache', credentials: 'same-origin'});
    } catch {
      return FileNoAccess;
    }
    if (response.status === 404 || response.status === 410)
      return FileNotFound;
    if (!response.ok)
      return FileNoAccess;
    const reader = response.body?.getReader();
    let first = new Uint8Array(0);
    let ended = !reader;
    try {
      const start = [];
      for (let length = 0; !ended && length < WebPageStartBytes;) {
        const {value, done} = await reader.read();
        ended = done;
        if (value) {
          start.push(value);
          length += value.length;
        }
      }
      first = start.length === 1 ? start[0] : new Uint8Array(await new Blob(start).arrayBuffer());
    } catch {
      return FileNoAccess;
    }
    if (isWebPage(response.headers.get('Content-Type'), first)) {
      reader?.cancel().catch(() => {});
      return FileNotFound;
    }
    keptCopy.hidden = !response.headers.has(KeptCopyHeader);
    return {
      async read() {
        if (first) {
          const bytes = first;
          first = null;
          return bytes;
        }
        if (ended)
          return null;
        const {value, done} = await reader.read();
        ended = done;
        return done ? null : value;
      },
      cancel() {
        reader?.cancel().catch(() => {});
      },
    };
  }

  function serverSource(url) {
    const opened = serverFile(url);
    return {given: false, folder: false, open: () => opened};
  }

  // Files the program has open, by their numbers: their slices, and the
  // bytes of the last slice it has not taken yet.
  const openFiles = new Map();
  let fileNumbers = 0;

  // The program's side: what Module.page gives WebBackend.cpp and SysUtils.cpp;
  // the page's other scripts have it as ProgramPage.
  const page = {
    programUrl: programUrl.href,
    // The program's until it runs: the box of a program that cannot start
    // has it as its caption.
    applicationTitle: document.querySelector('meta[name="application-name"]')?.content ?? document.title,
    event: null,

    // The file of that name (a URL, or a name of data given) opened: its
    // number, or FileNotFound or FileNoAccess. The start waits for a file
    // being opened with the page, which takes the data file's place.
    async openFile(name) {
      if (!started)
        await opening;
      const source = sources.get(name) ?? serverSource(name);
      sources.delete(name);
      const slices = await source.open();
      if (typeof slices === 'number')
        return slices;
      openFiles.set(++fileNumbers, {slices, bytes: null, at: 0});
      return fileNumbers;
    },

    isGiven: name => sources.get(name)?.given === true,
    isFolder: name => sources.get(name)?.folder === true,

    // Up to to.length of the bytes of the file's slice not taken yet, into
    // to; each slice is let go of once taken.
    takeBytes(number, to) {
      const file = openFiles.get(number);
      if (!file?.bytes)
        return 0;
      const count = Math.min(to.length, file.bytes.length - file.at);
      to.set(file.bytes.subarray(file.at, file.at + count));
      file.at += count;
      if (file.at === file.bytes.length)
        file.bytes = null;
      return count;
    },

    // The file's next slice: 1 once it is there, 0 at the end, -1 where the
    // file cannot be read on.
    async readSlice(number) {
      const file = openFiles.get(number);
      try {
        for (;;) {
          const bytes = await file.slices.read();
          if (bytes === null)
            return 0;
          if (bytes.length > 0) {
            file.bytes = bytes;
            file.at = 0;
            return 1;
          }
        }
      } catch {
        return -1;
      }
    },

    closeFile(number) {
      openFiles.get(number)?.slices.cancel();
      openFiles.delete(number);
    },

    async nextEvent() {
      if (page.event?.kind === EventData)
        sources.delete(page.event.name);
      takingData = false;
      watchLoading();
      if (events.length === 0)
        await new Promise(resolve => { takeEvent = resolve; });
      page.event = events.shift();
      takingData = page.event.kind === EventData;
      contentMayChange ||= takingData;
      watchLoading();
      return page.event.kind;
    },

    // The chart now shows data given: no longer the kept copy, if it was.
    dataTaken() {
      keptCopy.hidden = true;
      announce(chartChanged);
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

    // A paint of the form's logicalWidth x logicalHeight at k. What shows
    // the program's content otherwise is told just after the frame that
    // shows the chart, which would otherwise wait for it.
    painted(logicalWidth, logicalHeight, k) {
      if (contentMayChange)
        requestAnimationFrame(() => setTimeout(() => contentWatchers.forEach(watcher => watcher())));
      contentMayChange = false;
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
        giveProgram(held);
        held = null;
      }
    },

    // Text the user gives the page (a table pasted), read as a file given,
    // in UTF-8.
    give(text) {
      page.giveFile(new Blob([text]));
    },

    // A file the user gives the page, or null, one the system could not
    // hand over; folder where it is a folder. To the program while it runs
    // (after the box, if one is open), or to its start; after a start that
    // ended without a chart, the program starts again and reads it as its
    // file. The last given wins.
    giveFile(file, folder = false) {
      const source = givenFile(file, folder);
      if (refused)
        return;
      if (root.dataset.state === 'ended')
        restart(source);
      else if (started)
        giveProgram(source);
      else if (sources.get(startFileUrl)?.given === false)
        sources.set(startFileUrl, source);
      else
        held = source;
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
    // watcher() after each paint that may show new content: the program's
    // start, data given.
    watchContent(watcher) {
      contentWatchers.push(watcher);
    },

    // The canvas as a PNG, its pixels as they are, with its density: 96 x k
    // dots per inch, so that a document shows it at the size seen here.
    async picture() {
      const png = await new Promise((resolve, reject) => canvas.toBlob(
          blob => (blob ? resolve(blob) : reject(new Error('the canvas gives no PNG'))), 'image/png'));
      return withDensity(new Uint8Array(await png.arrayBuffer()), Math.round(DesignDpi * scale / MetresPerInch));
    },
  };

  window.ProgramPage = page;

  function giveProgram(source) {
    const name = `given:${++givenFiles}`;
    sources.set(name, source);
    post({kind: EventData, name});
  }

  // The service worker, once the first chart is on the screen: its install
  // fetches the whole program again, which would compete with the start.
  function registerWorker() {
    const worker = document.querySelector('meta[name="service-worker"]');
    if (worker && navigator.serviceWorker)
      navigator.serviceWorker.register(worker.content).then(registration => {
        offerUpdates(registration);
        return registration.update();
      }).catch(() => {});
  }

  // A new version, looked for at each start and installed whole, waits for
  // the next start of the app; the notice offers it now.
  function offerUpdates(registration) {
    const offer = () => {
      if (registration.waiting && navigator.serviceWorker.controller)
        update.hidden = false;
    };
    offer();
    registration.addEventListener('updatefound', () => registration.installing?.addEventListener('statechange', offer));
    // Another page of the site may have taken it already.
    update.querySelector('button').addEventListener('click', () => {
      if (!registration.waiting) {
        location.reload();
        return;
      }
      navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), {once: true});
      registration.waiting.postMessage(TakeOverMessage);
    });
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
      const source = held;
      held = null;
      restart(source);
    }
  }

  // The canvas's size in device pixels: exact where the engine tells it,
  // otherwise its CSS size times the density, rounded as engines round it.
  // A size is posted once, however often it is told.
  let exactSize = true;
  function postSize(width, height) {
    const dpi = devicePixelRatio * DesignDpi;
    if (lastResize?.width === width && lastResize.height === height && lastResize.dpi === dpi)
      return;
    post({kind: EventResize, width, height, dpi});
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
  // Of several files, the first is taken. Dropped while another script's
  // dialog is open (the bar's paste box), nothing is.
  document.addEventListener('drop', event => {
    const file = event.dataTransfer.files[0];
    if (!file && isTextField(event.target))
      return;
    event.preventDefault();
    if (document.querySelector('dialog[open]:not(#box)'))
      return;
    if (file) {
      const item = [...event.dataTransfer.items].find(i => i.kind === 'file');
      page.giveFile(file, item?.webkitGetAsEntry?.()?.isDirectory === true);
    } else {
      page.give(event.dataTransfer.getData('text/plain'));
    }
  });
  document.addEventListener('paste', event => {
    if (isTextField(event.target))
      return;
    event.preventDefault();
    page.give(event.clipboardData.getData('text/plain'));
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

  // A page opened as a file may not read the program or its data, and a
  // program that cannot start (its script or its .wasm missing, cut short or
  // of another build) says so in the standard error box: it never starts.
  function refuse(text, caption, icon) {
    if (refused)
      return;
    refused = true;
    page.showBox(text, caption, icon).then(end);
  }
  const cannotStart = () => refuse(CannotStart, page.applicationTitle, IconStop);

  async function start() {
    try {
      instance = await WebProgram({page, onAbort: cannotStart});
      await instance.ccall('main', 'number', [], [], {async: true});
    } catch {
      cannotStart();
      return;
    }
    end();
  }

  // The program anew, its memory fresh, reading the file given as its
  // file, at the canvas's present size.
  function restart(source) {
    if (!startFileUrl)
      return;
    sources.set(startFileUrl, source);
    while (events.length > 0)
      dropEvent(0);
    if (lastResize)
      events.push(lastResize);
    started = false;
    contentMayChange = true;
    keptCopy.hidden = true;
    setState(null);
    start();
  }

  if (location.protocol === 'file:') {
    refuse(NoAccess, DataErrorCaption, IconWarning);
    return;
  }
  if (startFileUrl)
    sources.set(startFileUrl, serverSource(startFileUrl));
  watchLoading();
  // By then the program's script has run, or failed to: an error event of
  // its own may come before this script runs (Firefox).
  document.addEventListener('DOMContentLoaded', () => (typeof WebProgram === 'function' ? start() : cannotStart()));
})();

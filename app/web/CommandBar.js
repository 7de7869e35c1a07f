// The bar of commands above the chart: open a data file, paste a table,
// save the chart as a picture, copy the schedule as a table. Each works by
// touch, mouse and keyboard alike; its key, if any, is the button's
// aria-keyshortcuts. Where the page is narrow the style folds them into
// one menu button. Everything goes through the page (ProgramPage).
'use strict';

(() => {
  const page = ProgramPage;
  const bar = document.getElementById('bar');
  const menuButton = document.getElementById('menu-button');
  const commands = document.getElementById('commands');
  const openFile = document.getElementById('open-file');
  const pasteBox = document.getElementById('paste');
  const pasteField = pasteBox.querySelector('textarea');
  const button = name => commands.querySelector(`[data-command="${name}"]`);
  const CopyFailed = 'Не удалось скопировать таблицу';
  const SaveFailed = 'Не удалось сохранить рисунок';

  // The system's file chooser; the chosen file goes where a dropped one does.
  openFile.addEventListener('change', () => {
    const file = openFile.files[0];
    openFile.value = '';  // the same file chosen again is a change too
    if (file)
      page.giveFile(file);
  });

  // The paste box: what its field holds goes where a paste does.
  pasteBox.querySelector('.ok').addEventListener('click', () => {
    const text = pasteField.value;
    pasteBox.close();
    if (text.trim())
      page.give(text);
  });
  pasteBox.querySelector('.cancel').addEventListener('click', () => pasteBox.close());
  pasteBox.addEventListener('close', () => { pasteField.value = ''; });

  // The last picture saved, kept for its download until the next.
  let pictureUrl = null;
  function download(blob, name) {
    if (pictureUrl)
      URL.revokeObjectURL(pictureUrl);
    pictureUrl = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = pictureUrl;
    link.download = name;
    link.click();
  }

  // Through the copy event, where the clipboard's own interface is missing
  // (a page served over plain HTTP) or refuses.
  function copyByCommand(text, html) {
    let copied = false;
    const copy = event => {
      event.clipboardData.setData('text/plain', text);
      event.clipboardData.setData('text/html', html);
      event.preventDefault();
      copied = true;
    };
    document.addEventListener('copy', copy);
    try {
      copied = document.execCommand('copy') && copied;
    } catch {
      copied = false;
    }
    document.removeEventListener('copy', copy);
    return copied;
  }

  async function copyToClipboard(text, html) {
    if (navigator.clipboard?.write && window.ClipboardItem) {
      try {
        await navigator.clipboard.write([new ClipboardItem({
          'text/plain': new Blob([text], {type: 'text/plain'}),
          'text/html': new Blob([html], {type: 'text/html'}),
        })]);
        return true;
      } catch {
        // tried again below
      }
    }
    return copyByCommand(text, html);
  }

  const actions = {
    open() {
      openFile.click();
    },

    // The clipboard's text where the browser lets the page read it now;
    // otherwise the paste box.
    async paste() {
      let text = '';
      try {
        text = await navigator.clipboard.readText();
      } catch {
        // not allowed, or no such interface: the box
      }
      if (text) {
        page.give(text);
        return;
      }
      pasteBox.showModal();
      pasteField.focus();
    },

    // On a touch screen that can share files, the share sheet (Save Image,
    // Files, mail, messengers); elsewhere a download, as a user who asks
    // to save expects a file.
    async save() {
      const name = `${page.applicationTitle}.png`;
      let picture;
      try {
        picture = await page.picture();
      } catch {
        await page.warn(SaveFailed, page.applicationTitle);
        return;
      }
      const file = new File([picture], name, {type: 'image/png'});
      if (matchMedia('(pointer: coarse)').matches && navigator.canShare?.({files: [file]})) {
        try {
          await navigator.share({files: [file]});
          return;
        } catch (error) {
          if (error.name === 'AbortError')
            return;  // the user closed the sheet
        }
      }
      download(picture, name);
    },

    // As text, which a spreadsheet pastes as cells, and as HTML, which a
    // word processor pastes as a table.
    async copy() {
      if (!await copyToClipboard(page.programText('_QuorindelScheduleText'),
                                 page.programText('_QuorindelScheduleHtml')))
        await page.warn(CopyFailed, page.applicationTitle);
    },
  };

  function run(name) {
    const command = button(name);
    if (!command.disabled && !document.querySelector('dialog[open]'))
      actions[name]();
  }

  // Saving and copying need a chart; nothing takes data on a page where
  // the program cannot run.
  page.watchState(() => {
    button('save').disabled = button('copy').disabled = !page.showsChart();
    button('open').disabled = button('paste').disabled = !page.takesData();
  });

  const folded = () => getComputedStyle(menuButton).display !== 'none';
  function showMenu(open) {
    bar.classList.toggle('open', open);
    menuButton.setAttribute('aria-expanded', String(open));
  }
  menuButton.addEventListener('click', () => showMenu(!bar.classList.contains('open')));
  commands.addEventListener('click', event => {
    const command = event.target.closest('button[data-command]');
    if (!command)
      return;
    if (folded()) {
      showMenu(false);
      menuButton.focus();
    }
    run(command.dataset.command);
  });
  document.addEventListener('pointerdown', event => {
    if (!bar.contains(event.target))
      showMenu(false);
  });
  bar.addEventListener('focusout', event => {
    if (!bar.contains(event.relatedTarget))
      showMenu(false);
  });
  bar.addEventListener('keydown', event => {
    if (event.key === 'Escape' && bar.classList.contains('open')) {
      showMenu(false);
      menuButton.focus();
    }
  });
  addEventListener('resize', () => showMenu(false));

  // A command's keys, on any keyboard layout: the letter where the key
  // gives a Latin one, else the key's place (Ctrl+O on a Russian layout).
  // The browser's own open and save have no use on this page.
  document.addEventListener('keydown', event => {
    if (event.altKey || event.shiftKey || !(event.ctrlKey || event.metaKey))
      return;
    const letter = /^[a-z]$/i.test(event.key) ? event.key.toUpperCase() : /^Key[A-Z]$/.exec(event.code)?.[0].slice(3);
    const keys = [event.ctrlKey && 'Control', event.metaKey && 'Meta', letter].filter(Boolean).join('+');
    const command = [...commands.querySelectorAll('[aria-keyshortcuts]')]
      .find(b => b.getAttribute('aria-keyshortcuts').split(' ').includes(keys));
    if (!command)
      return;
    event.preventDefault();
    run(command.dataset.command);
  });
})();

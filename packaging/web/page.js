// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the program in the page and gives it the page's parts it talks to (centroidPage): the
// live region where screen readers hear its announcements, and the notice that it has ended.
'use strict';

(() => {
  const screen = document.getElementById('screen');
  const loading = document.getElementById('loading');
  const ended = document.getElementById('ended');
  const endedText = document.getElementById('ended-text');
  const announcements = document.getElementById('announcements');

  const showEnded = (text) => {
    endedText.textContent = text;
    screen.hidden = true;
    loading.hidden = true;
    ended.hidden = false;
    document.getElementById('restart').focus();
  };

  globalThis.centroidPage = {
    // A new element each time, so that a message said twice is said again; a live region itself,
    // as Orca drops the text of anything else that changes again within a tenth of a second
    // (the crosshair's places as an arrow key repeats, the last one too).
    announce(text) {
      const message = document.createElement('div');
      message.setAttribute('aria-live', 'polite');
      message.textContent = text;
      announcements.replaceChildren(message);
    },
    ended() {
      showEnded('Программа завершена.');
    },
    // The page holds every window shown at its place; where the screen is smaller, it scrolls.
    makeRoom(right, bottom) {
      screen.style.minWidth = `${Math.max(right, parseInt(screen.style.minWidth || '0', 10))}px`;
      screen.style.minHeight = `${Math.max(bottom, parseInt(screen.style.minHeight || '0', 10))}px`;
    },
  };
  document.getElementById('restart').addEventListener('click', () => location.reload());
  // The program's own shortcuts are not the browser's too (Alt+F opens Chromium's menu): when one
  // opens a box, the program's handling of the key waits in the box until it is closed, too late
  // to refuse the key to the browser. The program still gets every key.
  const shortcuts = ['KeyS', 'KeyF', 'KeyC', 'KeyA'];
  window.addEventListener('keydown', (event) => {
    if (event.altKey && !event.ctrlKey && !event.metaKey && shortcuts.includes(event.code) &&
        ended.hidden)
      event.preventDefault();
  }, true);

  // Qt 6.8's accessible mirror gives a line edit's <input> its name only as a `name` attribute,
  // which browsers do not read as its accessible name, and its text as the element's content,
  // not as its value: each mirrored text input gets both where screen readers read them.
  const mendMirroredInputs = (root) => {
    const mend = () => {
      for (const input of root.querySelectorAll('input[type="text"][name]')) {
        const name = input.getAttribute('name');
        if (input.getAttribute('aria-label') !== name)
          input.setAttribute('aria-label', name);
        if (input.value !== input.textContent)
          input.value = input.textContent;
      }
    };
    new MutationObserver(mend).observe(root, {
      subtree: true, childList: true, characterData: true, attributes: true,
      attributeFilter: ['name'],
    });
    mend();
  };
  // Qt's container and its shadow root, where the windows and the mirror are, come with the
  // program's start.
  new MutationObserver((changes, observer) => {
    const root = document.getElementById('qt-shadow-container')?.shadowRoot;
    if (root) {
      observer.disconnect();
      mendMirroredInputs(root);
    }
  }).observe(screen, { subtree: true, childList: true });

  const loadScript = (src) => new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = resolve;
    script.onerror = () => reject(new Error(`${src} did not load`));
    document.body.append(script);
  });

  // Opened from disk the browser fetches nothing, but it runs scripts: there the program's code
  // comes as a script of its own.
  const compiledFromScript = async () => {
    await loadScript('centroid.wasm.js');
    const response = await fetch(`data:application/wasm;base64,${globalThis.centroidWasm}`);
    delete globalThis.centroidWasm;
    return WebAssembly.compile(await response.arrayBuffer());
  };

  const start = async () => {
    await loadScript('centroid.js');
    await loadScript('qtloader.js');
    const qt = {
      containerElements: [screen],
      entryFunction: globalThis.centroid_entry,
      onLoaded: () => { loading.hidden = true; },
      onExit: (exit) => {
        if (exit.crashed)
          showEnded(`Программа остановилась из-за ошибки: ${exit.text ?? ''}`);
        else
          showEnded('Программа завершена.');
      },
    };
    if (location.protocol === 'file:')
      qt.module = compiledFromScript();
    await qtLoad({ qt });
  };

  // Served over https or from this computer, the files are kept for visits without a network.
  // The service worker comes once the program runs: its copies are then the files the page has
  // just fetched, which the server need not send again.
  const keepsFiles = location.protocol === 'https:' ||
    ['localhost', '127.0.0.1', '[::1]'].includes(location.hostname);
  const keepFiles = () => {
    if (keepsFiles && 'serviceWorker' in navigator)
      navigator.serviceWorker.register('sw.js').catch((error) => console.warn(error));
  };

  start().then(keepFiles, (error) => showEnded(`Программа не запустилась: ${error.message}`));
})();

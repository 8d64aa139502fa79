// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's core asks the browser's navigator for the user's languages as it starts; Node.js before
// version 21 has no navigator. The tests' locale is then the C one, as on the desktop's test runs.
if (typeof globalThis.navigator === 'undefined')
  globalThis.navigator = { languages: [], language: '' };

// The player's files, the best score and its holder's name, kept in the
// browser's IndexedDB; nothing else of the page is kept there. Every tab
// loads them when its game starts and, when the game has changed them,
// writes them back in one short transaction that takes the better of what
// is stored and what it writes, so that no tab's record is lost to
// another's. The merge is pure, so that node can test it.
var kestrovanePlayerFiles = (function () {
  'use strict';

  const SCORE_FILE = 'score.dat', NAME_FILE = 'name.dat';
  // Where the page of earlier versions kept its whole game directory: a
  // record saved then is still the player's.
  const DATABASE = '/game', DATABASE_VERSION = 21, STORE = 'FILE_DATA';
  // A regular file that its owner writes and everyone reads.
  const FILE_MODE = 33188;

  // The score as the game reads it: blanks, a sign, digits; 0 without a
  // number, and a number beyond the signed 32-bit range at its limit.
  function scoreOf(bytes) {
    const text = String.fromCharCode.apply(null, Array.from(bytes));
    const number = /^[ \t\n\v\f\r]*([+-]?[0-9]+)/.exec(text);
    if (!number) return 0;
    return Math.max(-2147483648, Math.min(2147483647, Number(number[1])));
  }

  // Which pair to keep, 'stored' or 'written': a pair is its two files'
  // contents, null for a missing file. The higher score wins with its name;
  // a tie keeps the stored one.
  function better(stored, written) {
    if (written.score === null) return 'stored';
    if (stored.score === null) return 'written';
    return scoreOf(written.score) > scoreOf(stored.score) ? 'written' : 'stored';
  }

  function sameBytes(a, b) {
    if (a === null || b === null) return a === b;
    return a.length === b.length && a.every((byte, i) => byte === b[i]);
  }

  function samePair(a, b) {
    return sameBytes(a.score, b.score) && sameBytes(a.name, b.name);
  }

  // --- the browser's side

  function key(directory, name) {
    return directory + '/' + name;
  }

  function open(indexedDB) {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open(DATABASE, DATABASE_VERSION);
      request.onupgradeneeded = () => {
        const store = request.result.objectStoreNames.contains(STORE)
          ? request.transaction.objectStore(STORE) : request.result.createObjectStore(STORE);
        if (!store.indexNames.contains('timestamp')) {
          store.createIndex('timestamp', 'timestamp', {unique: false});
        }
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  // The stored pair, read in `store` (of a transaction still open), to `done`.
  function readStored(store, directory, done) {
    const pair = {score: null, name: null};
    // A transaction's requests are answered in the order they were made.
    store.get(key(directory, SCORE_FILE)).onsuccess = (event) => {
      pair.score = event.target.result ? event.target.result.contents : null;
    };
    store.get(key(directory, NAME_FILE)).onsuccess = (event) => {
      pair.name = event.target.result ? event.target.result.contents : null;
      done(pair);
    };
  }

  function finished(transaction) {
    return new Promise((resolve, reject) => {
      transaction.oncomplete = () => resolve();
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error);
    });
  }

  // The player's files of `FS`'s `directory` as they stand.
  function pairIn(FS, directory) {
    const read = (name) => {
      try {
        return FS.readFile(key(directory, name));
      } catch (missing) {
        return null;
      }
    };
    return {score: read(SCORE_FILE), name: read(NAME_FILE)};
  }

  // Each file of a pair with its contents. (No destructuring: this
  // emscripten's minifier breaks it.)
  function filesOf(pair) {
    return [{name: SCORE_FILE, contents: pair.score}, {name: NAME_FILE, contents: pair.name}];
  }

  // The game directory holds the pair as stored, and no file that is not.
  function putPair(FS, directory, pair) {
    for (const file of filesOf(pair)) {
      const path = key(directory, file.name);
      if (file.contents !== null) {
        FS.writeFile(path, file.contents);
      } else if (FS.analyzePath(path).exists) {
        FS.unlink(path);
      }
    }
  }

  // The saved files of one game directory: `load` puts the stored pair into
  // it (and drops what earlier versions kept beside it), `save` writes back
  // what the game changed since.
  function keeper(indexedDB, FS, directory) {
    let loaded = {score: null, name: null};
    let saving = Promise.resolve();

    function load() {
      return open(indexedDB).then((db) => {
        const transaction = db.transaction([STORE], 'readwrite');
        const store = transaction.objectStore(STORE);
        readStored(store, directory, (pair) => {
          loaded = pair;
          putPair(FS, directory, pair);
        });
        const kept = [directory, key(directory, SCORE_FILE), key(directory, NAME_FILE)];
        store.getAllKeys().onsuccess = (event) => {
          for (const stale of event.target.result) {
            if (kept.indexOf(stale) < 0) store.delete(stale);
          }
        };
        return finished(transaction).finally(() => db.close());
      });
    }

    function saveNow() {
      const written = pairIn(FS, directory);
      if (samePair(written, loaded)) return Promise.resolve();
      return open(indexedDB).then((db) => {
        const transaction = db.transaction([STORE], 'readwrite');
        const store = transaction.objectStore(STORE);
        readStored(store, directory, (stored) => {
          if (better(stored, written) !== 'written') return;
          for (const file of filesOf(written)) {
            if (file.contents === null) {
              store.delete(key(directory, file.name));
            } else {
              store.put({timestamp: new Date(), mode: FILE_MODE, contents: file.contents},
                        key(directory, file.name));
            }
          }
        });
        return finished(transaction).then(() => { loaded = written; }).finally(() => db.close());
      });
    }

    // One save after another, so that each reads what the last one left.
    function save() {
      saving = saving.then(saveNow, saveNow);
      return saving;
    }

    return {load: load, save: save};
  }

  return {scoreOf: scoreOf, better: better, samePair: samePair, keeper: keeper};
})();

if (typeof module !== 'undefined') module.exports = kestrovanePlayerFiles;

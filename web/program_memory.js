// Each game the page plays starts from the program's memory as it stood
// before the first one: every variable of the game at its first value, as
// in a new process. Kept and put back only while no game runs.
var kestrovaneProgramMemory = (function () {
  'use strict';

  let first = null;

  // Before the first game; after that, back to what it held then.
  function freshForGame() {
    if (first === null) {
      first = HEAPU8.slice();
    } else {
      HEAPU8.set(first);
      HEAPU8.fill(0, first.length);
    }
  }

  return {freshForGame: freshForGame};
})();

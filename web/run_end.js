// What the page offers once a run is over: the files the run wrote, to
// download (they are the visitor's, and gone with the page), and for a
// game the player played, another one (Enter, Space or the button).
var kestrovaneRunEnd = (function () {
  'use strict';

  let offered = [];

  // Every file under `directory`, by its path below it.
  function filesUnder(FS, directory, below) {
    let found = [];
    for (const name of FS.readdir(directory)) {
      if (name === '.' || name === '..') continue;
      const path = directory + '/' + name;
      const shown = below ? below + '/' + name : name;
      if (FS.isDir(FS.stat(path).mode)) {
        found = found.concat(filesUnder(FS, path, shown));
      } else {
        found.push({path: path, name: shown});
      }
    }
    return found;
  }

  function element(tag, id, text) {
    const made = document.createElement(tag);
    if (id) made.id = id;
    made.textContent = text;
    offered.push(made);
    return made;
  }

  function offerFiles(FS, directory) {
    const files = filesUnder(FS, directory, '');
    if (files.length === 0) return;
    const list = element('p', 'run-files', 'The files of this run: ');
    for (const file of files) {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([FS.readFile(file.path)]));
      link.download = file.name.replace(/\//g, '-');
      link.textContent = file.name;
      list.append(link);
    }
    document.getElementById('controls').append(list);
  }

  function offerAnotherGame(playAgain) {
    const button = element('button', 'play-again', 'Play again');
    button.type = 'button';
    const again = () => {
      window.removeEventListener('keydown', onKey, true);
      withdraw();
      playAgain();
    };
    const onKey = (event) => {
      if (event.repeat || (event.code !== 'Enter' && event.code !== 'Space' &&
                           event.code !== 'NumpadEnter')) return;
      event.preventDefault();
      event.stopPropagation();
      again();
    };
    button.addEventListener('click', again);
    window.addEventListener('keydown', onKey, true);
    document.querySelector('#controls .control-row').prepend(button);
  }

  // `playAgain`: how to start another game, or null where there is none.
  function offer(FS, directory, playAgain) {
    offerFiles(FS, directory);
    if (playAgain) offerAnotherGame(playAgain);
  }

  function withdraw() {
    for (const made of offered) {
      for (const link of made.querySelectorAll('a')) URL.revokeObjectURL(link.href);
      made.remove();
    }
    offered = [];
  }

  return {offer: offer, withdraw: withdraw};
})();

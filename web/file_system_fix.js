// This emscripten's file system keeps a file that a rename replaced in its
// table of names: once the new file is deleted, the next file made under
// that name is the old node again, one that no listing shows. Renaming
// drops the replaced node from the table, as deleting it would.
(Module.preRun = [].concat(Module.preRun || [])).push(function () {
  const rename = FS.rename;
  FS.rename = function (oldPath, newPath) {
    let replaced = null;
    try {
      replaced = FS.lookupPath(newPath).node;
    } catch (missing) {
      // nothing to replace
    }
    rename(oldPath, newPath);
    if (replaced !== null && replaced !== FS.lookupPath(newPath).node) FS.destroyNode(replaced);
  };
});

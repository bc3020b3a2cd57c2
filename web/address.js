// The page's command line from its address: each '&'-separated item of the
// query is one argument, in order. Pure, so that node can test it.
var kestrovaneAddress = (function () {
  'use strict';

  // Options whose file may be fetched from the site.
  const SITE_FILE_OPTIONS = ['--script', '--replay'];

  // The arguments the query of the page at `page` (its address) gives, or
  // an error line for the page. An item of the form name=value is a
  // parameter that a site or a newsletter added to the link, not an argument.
  function commandLine(search, page) {
    const query = search.replace(/^\?/, '');
    const args = [];
    for (const item of query === '' ? [] : query.split('&')) {
      if (item === '' || /^[^=]+=/.test(item)) continue;
      try {
        args.push(decodeURIComponent(item.replace(/\+/g, ' ')));
      } catch (badEscape) {
        return {error: "the address has a bad escape in '" + item + "': write % as %25"};
      }
    }
    for (const index of siteFileArguments(args)) {
      if (!isSiteFile(args[index], page)) {
        return {error: args[index - 1] + " names a file of the game or of this site, a plain " +
                       "relative path, not '" + args[index] + "'"};
      }
    }
    return {args: args};
  }

  // A plain relative path that stays on the page's site, beside the page or
  // below it: no scheme, no way up, nothing from the root. `base` is the
  // page's own address.
  function isSiteFile(name, base) {
    if (name === '' || /^[\/\\]/.test(name) || /^[a-z][a-z0-9+.-]*:/i.test(name) ||
        /[\\?#%]/.test(name) || name.split('/').indexOf('..') >= 0) {
      return false;
    }
    try {
      const page = new URL(base);
      const url = new URL(name, page);
      const directory = page.pathname.replace(/[^\/]*$/, '');
      return url.origin === page.origin && url.pathname.startsWith(directory);
    } catch (notAnAddress) {
      return false;
    }
  }

  // The arguments' indices that name a file to look for on the site.
  function siteFileArguments(args) {
    const found = [];
    for (let i = 0; i + 1 < args.length; ++i) {
      if (SITE_FILE_OPTIONS.indexOf(args[i]) >= 0) found.push(i + 1);
    }
    return found;
  }

  return {commandLine: commandLine, isSiteFile: isSiteFile, siteFileArguments: siteFileArguments};
})();

if (typeof module !== 'undefined') module.exports = kestrovaneAddress;

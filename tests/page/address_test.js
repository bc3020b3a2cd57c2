// The page's command line from its address, under node.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const address = require('../../web/address.js');

const PAGE = 'https://example.org/games/kestrovane/index.html';

test('each item of the query is one argument; a name=value item is not', () => {
  const cases = [
    ['', []],
    ['?', []],
    ['?--autopilot', ['--autopilot']],
    ['?fbclid=IwAR0abc', []],
    ['?fbclid=x&utm_source=y', []],
    ['?--no-sound&utm_source=x&--trace&play.jsonl&', ['--no-sound', '--trace', 'play.jsonl']],
    // An = of an argument's own is written %3D.
    ['?--trace&a%3Db.jsonl', ['--trace', 'a=b.jsonl']],
    ['?--trace&=b', ['--trace', '=b']],
    ['?--start-time&12%3A00%3A00.00&a+b', ['--start-time', '12:00:00.00', 'a b']],
  ];
  for (const [search, args] of cases) {
    assert.deepStrictEqual(address.commandLine(search, PAGE), {args: args}, search);
  }
});

test('a bad escape is an error line, not an exception', () => {
  for (const search of ['?%ZZ', '?--trace&%E0%A4%A', '?%']) {
    const line = address.commandLine(search, PAGE);
    assert.strictEqual(line.args, undefined, search);
    assert.match(line.error, /bad escape/, search);
  }
});

test('--script and --replay take a plain relative path of the site only', () => {
  const refused = ['https://evil.example/x.script', '//evil.example/x.script', '/x.script',
                   '../x.script', 'a/../../x.script', 'javascript:alert(1)',
                   'data:text/plain,name%20X', '\\\\evil\\x', '%2e%2e/x.script'];
  for (const name of refused) {
    for (const option of ['--script', '--replay']) {
      const search = '?--headless&' + option + '&' + encodeURIComponent(name);
      const line = address.commandLine(search, PAGE);
      assert.strictEqual(line.args, undefined, search);
      assert.ok(line.error.startsWith(option + ' names a file of the game or of this site'), search);
    }
  }
  for (const name of ['game.script', 'scripts/game.script', 'a..b.script']) {
    const search = '?--no-sound&--replay&' + encodeURIComponent(name);
    assert.deepStrictEqual(address.commandLine(search, PAGE),
                           {args: ['--no-sound', '--replay', name]}, search);
  }
});

test('the arguments to look for on the site are the values of --script and --replay', () => {
  assert.deepStrictEqual(address.siteFileArguments(
    ['--headless', '--script', 'a.script', '--trace', 't', '--replay']), [2]);
});

// The merge of the player's files that every tab's save makes, under node.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const files = require('../../web/player_files.js');

const bytes = (text) => (text === null ? null : new Uint8Array(Buffer.from(text, 'latin1')));
const pair = (score, name) => ({score: bytes(score), name: bytes(name)});

test('a score reads as the game reads it', () => {
  const cases = [['4375', 4375], ['  -12', -12], ['+7', 7], ['\n10450', 10450], ['12abc', 12],
                 ['abc', 0], ['', 0], ['99999999999', 2147483647], ['-99999999999', -2147483648]];
  for (const [text, score] of cases) assert.strictEqual(files.scoreOf(bytes(text)), score, text);
});

test('the better record is kept whole, and a tie keeps the stored one', () => {
  const cases = [
    ['a higher score written', pair('200', 'Ann'), pair('450', 'Bob'), 'written'],
    ['a lower score written', pair('450', 'Bob'), pair('200', 'Ann'), 'stored'],
    ['the same score', pair('450', 'Bob'), pair('450', 'Ann'), 'stored'],
    ['nothing stored yet', pair(null, null), pair('0', 'xxxxxxxxx'), 'written'],
    ['a stored score without its name', pair('75', null), pair('50', 'Ann'), 'stored'],
    ['a stored score that is no number', pair('junk', 'Wren'), pair('25', 'Ann'), 'written'],
    ['a negative stored score', pair('-5', 'Wren'), pair('0', 'Ann'), 'written'],
    ['no score written', pair('75', 'Wren'), pair(null, 'Ann'), 'stored'],
  ];
  for (const [what, stored, written, kept] of cases) {
    assert.strictEqual(files.better(stored, written), kept, what);
  }
});

test('a pair counts as changed by either file', () => {
  assert.ok(files.samePair(pair('75', 'Wren'), pair('75', 'Wren')));
  assert.ok(!files.samePair(pair('75', 'Wren'), pair('75', 'Wren ')));
  assert.ok(!files.samePair(pair('75', 'Wren'), pair('76', 'Wren')));
  assert.ok(!files.samePair(pair(null, 'Wren'), pair('', 'Wren')));
});

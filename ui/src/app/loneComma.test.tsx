// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { click, edit, labelled, mountCalculator, unmountCalculator } from '../test/driver';

beforeEach(mountCalculator);
afterEach(unmountCalculator);

// A comma begins no number the fields read, so a field holding only one reads
// as text without digits: its fallback, or the value in force where the field
// ignores such text.
describe('a lone comma in a numeric field', () => {
  it.each([
    ['Traditional', 'Number of players', '2'],
    ['Traditional', 'Penalty per player (BB)', '0'],
    ['Progressive', 'Number of players', '2'],
    ['Progressive', 'Total squids', '1'],
    ['Progressive', 'Squid value (BB)', '0'],
    ['Progressive', 'First hand squids', '1'],
    ['Progressive', 'Max squids per player', '25'], // ignored: the cap stays
    ['Bounty', 'Number of players', '2'],
    ['Bounty', '3-in-a-row bounty (BB/player)', '0'],
    ['Bounty', '4-in-a-row bounty (BB/player)', '0'],
  ])('%s %s reads as %s', (mode, field, shown) => {
    click(mode);
    for (const text of [',', ', ']) {
      edit(field, '25');
      edit(field, text);
      expect(labelled<HTMLInputElement>(field).value, text).toBe(shown);
    }
  });
});

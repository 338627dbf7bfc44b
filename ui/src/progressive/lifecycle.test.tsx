// @vitest-environment happy-dom
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as engine from '../engine';
import { engine as loaded } from '../engine/load';
import {
  choosePreset,
  click,
  ctrlZ,
  edit,
  labelled,
  leave,
  mountCalculator,
  section,
  unmountCalculator,
} from '../test/driver';
import { formatMaxSquidsPerPlayer, formatMultipliers } from './fieldRules';

// The real engine, with every memo clearing and every progressive computation
// written to one log in the order they happen.
const log = vi.hoisted(() => [] as string[]);
vi.mock('../engine', async (importOriginal) => {
  const real = await importOriginal<typeof import('../engine')>();
  const logged =
    <A extends unknown[], R>(name: string, f: (...args: A) => R) =>
    (...args: A) => {
      log.push(name);
      return f(...args);
    };
  return {
    ...real,
    clearProgressiveCaches: vi.fn(logged('clear', real.clearProgressiveCaches)),
    progressiveFigures: vi.fn(logged('figures', real.progressiveFigures)),
  };
});

/** The log entries written while `step` runs. */
function logDuring(step: () => void): string[] {
  const from = log.length;
  step();
  return log.slice(from);
}

/** The configuration the shown figures were last computed from: the one in force. */
const configInForce = () => vi.mocked(engine.progressiveFigures).mock.lastCall![1];

const chooseFormat = (format: string) =>
  act(() => {
    const select = labelled<HTMLSelectElement>('Penalty format');
    select.value = format;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });

// One engine call computes results, matrix and expected payers, in that order.
const recompute = ['figures'];
const clearThenRecompute = ['clear', ...recompute];

let root: HTMLElement;

beforeEach(() => {
  log.length = 0;
  root = mountCalculator();
});

afterEach(unmountCalculator);

describe('progressive memo tables and kept values', () => {
  it('computes the progressive values once at start, in the order that fills the memos', () => {
    expect(log).toEqual(recompute);
  });

  describe('in progressive mode', () => {
    beforeEach(() => click('Progressive'));

    it.each<[string, () => void, string[]]>([
      ['number of players', () => edit('Number of players', '6'), clearThenRecompute],
      [
        'the same number of players as 08',
        () => edit('Number of players', '08'),
        clearThenRecompute,
      ],
      ['total squids', () => edit('Total squids', '12'), clearThenRecompute],
      // The memo holds figures in squid values: a new value finds them all.
      ['squid value', () => edit('Squid value (BB)', '2.5'), recompute],
      [
        'the squid value undone',
        () => (edit('Squid value (BB)', '2.5'), ctrlZ()),
        [...recompute, ...recompute],
      ],
      [
        'the total squids undone',
        () => (edit('Total squids', '12'), ctrlZ()),
        [...clearThenRecompute, ...clearThenRecompute],
      ],
      ['max squids per player', () => edit('Max squids per player', '3'), clearThenRecompute],
      ['first hand squids', () => edit('First hand squids', '2'), clearThenRecompute],
      ['penalty format', () => chooseFormat('multiplier'), clearThenRecompute],
      ['a preset', () => choosePreset('7+9 Low (3bb, 1,1,2)'), clearThenRecompute],
      ['the panel RESET', () => click(/^Reset /, section('Configuration')), clearThenRecompute],
      ['the Results RESET', () => click(/^Reset /, section('Results')), clearThenRecompute],
      ['a click on a tile', () => click('P2, 0 squids'), recompute],
      ['"+"', () => click('One squid more for P2'), recompute],
      ['an ignored cap', () => edit('Max squids per player', '0'), []],
      ['the mode already shown', () => click('Progressive'), ['clear']],
      ['a switch away and back', () => (click('Bounty'), click('Progressive')), ['clear', 'clear']],
    ])('%s', (_, step, expected) => {
      expect(logDuring(step)).toEqual(expected);
    });

    it('empties the memos for the multipliers too', () => {
      chooseFormat('multiplier');
      expect(logDuring(() => edit('Multipliers', '1,2'))).toEqual(clearThenRecompute);
      expect(logDuring(() => edit('Multipliers', 'x'))).toEqual([]);
    });

    it('keeps the memos across squid-count changes and recomputes nothing when full', () => {
      edit('Total squids', '2');
      expect(loaded.progressiveCacheSizes().states).toBeGreaterThan(0);
      const steps = logDuring(() => {
        click('P1, 0 squids');
        click('One squid more for P1');
        click('One squid fewer for P1');
        click('One squid more for P3');
      });
      expect(steps).toEqual([...recompute, ...recompute, ...recompute, ...recompute]);
      // Both squids are out: neither a tile nor a disabled "+" adds one.
      expect(logDuring(() => click('P2, 0 squids'))).toEqual([]);
      expect(labelled<HTMLInputElement>('Total squids').value).toBe('2');
      expect(root.querySelector('.assigned-line')!.textContent).toBe('Assigned: 2 / 2');
    });

    it('shows the same figures after the memos are emptied by a mode switch', () => {
      edit('Number of players', '3');
      edit('Total squids', '3');
      edit('Squid value (BB)', '1');
      click('P1, 0 squids');
      const shown = () => root.querySelector('.results-column')!.textContent;
      const before = shown();
      click('Traditional');
      click('Progressive');
      expect(shown()).toBe(before);
      expect(loaded.progressiveCacheSizes()).toEqual({ states: 0 });
      // Recomputing from empty memos, and back to a state met before, gives the same figures.
      click('One squid more for P2');
      click('One squid fewer for P2');
      expect(shown()).toBe(before);
    });
  });

  it("recomputes nothing on mode switches or another mode's actions", () => {
    const steps = logDuring(() => {
      click(/^P3/);
      edit('Number of players', '9');
      click(/^Reset /, section('Results'));
      click('Bounty');
      edit('Number of players', '6');
      click(/^Reset /, section('Results'));
      click('Traditional');
    });
    expect(steps).toEqual(['clear', 'clear']);
  });
});

describe('every progressive field shows the value in force after hostile text', () => {
  beforeEach(() => {
    click('Progressive');
    chooseFormat('multiplier');
  });

  const texts = ['', '-', '.', '1e400', '-5', '0x10', '12abc', '9'.repeat(40), '9'.repeat(400)];
  const fields: [string, (c: engine.ProgressiveConfig) => string][] = [
    ['Number of players', (c) => String(c.numPlayers)],
    ['Total squids', (c) => String(c.totalSquids)],
    ['Max squids per player', (c) => formatMaxSquidsPerPlayer(c.maxSquidsPerPlayer)],
    ['Squid value (BB)', (c) => String(c.squidValue)],
    ['First hand squids', (c) => String(c.firstHandSquids)],
    ['Multipliers', (c) => formatMultipliers(c.multipliers)],
  ];

  it.each(fields)('%s', (label, shown) => {
    for (const text of texts) {
      edit(label, text);
      leave(label);
      const field = labelled<HTMLInputElement>(label);
      expect(field.value, `after ${JSON.stringify(text)}`).toBe(shown(configInForce()));
      expect(root.textContent).not.toMatch(/NaN|Infinity/);
      // "inf" stands only where an unlimited cap is meant.
      const values = [...root.querySelectorAll('input')].map((i) => i.value);
      expect(values.filter((v) => /inf/i.test(v))).toEqual(
        configInForce().maxSquidsPerPlayer === Infinity ? ['inf'] : [],
      );
    }
  });
});

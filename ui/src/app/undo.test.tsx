// @vitest-environment happy-dom
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  choosePreset,
  click,
  ctrlZ,
  edit,
  labelled,
  mountCalculator,
  section,
  unmountCalculator,
} from '../test/driver';
import { UNDO_OFFER_MS } from './UndoNotice';

let root: HTMLElement;
beforeEach(() => (root = mountCalculator()));
afterEach(unmountCalculator);

/** Everything the table shows: each field's and slider's value, each tile, the figures. */
const shown = () =>
  [...root.querySelectorAll('input, .player-tile, .streak-slider-value, dd, tbody')]
    .map((el) => (el instanceof HTMLInputElement ? el.value : el.textContent))
    .join('|');

const notice = () => document.querySelector('.notice-bar p')?.textContent ?? null;
const undoButton = () => click('Undo', document.body);
const results = () => section('Results');

type Case = [mode: string, entered: () => void, clearing: () => void, says: RegExp];
const cases: Case[] = [
  ['Traditional', () => click(/^P2(?!\d)/), () => edit('Number of players', '9'), /set to 9/],
  ['Traditional', () => click(/^P2(?!\d)/), () => choosePreset('9-handed, 5bb'), /^Preset chosen/],
  [
    'Traditional',
    () => click(/^P2(?!\d)/),
    () => click('Reset player state', section('Configuration')),
    /reset/,
  ],
  ['Traditional', () => click(/^P2(?!\d)/), () => click('Reset player state', results()), /reset/],
  ['Progressive', () => click(/^P2, /), () => edit('Number of players', '12'), /set to 12/],
  ['Progressive', () => click(/^P2, /), () => edit('Total squids', '7'), /Total squids set to 7/],
  ['Progressive', () => click(/^P2, /), () => choosePreset('6+8 Low (3bb, 1,1,2)'), /^Preset/],
  ['Progressive', () => click(/^P2, /), () => click('Reset squid counts', results()), /reset/],
  ['Bounty', () => click(/^P2(?!\d)/), () => edit('Number of players', '6'), /set to 6/],
  ['Bounty', () => click(/^P2(?!\d)/), () => choosePreset('6-handed, 10/20'), /^Preset/],
  ['Bounty', () => click(/^P2(?!\d)/), () => click('Reset button state', results()), /reset/],
  [
    'Bounty',
    () => {
      click(/^P2(?!\d)/);
      edit('Streak 1 (going for 2)', '30');
      edit('Streak 2 (going for 3)', '40');
    },
    () => click('Reset win probabilities'),
    /Win probabilities reset/,
  ],
];

describe('Undo after a change that clears or replaces entries', () => {
  it.each(cases)('%s: %s', (mode, entered, clearing, says) => {
    click(mode);
    entered();
    const before = shown();
    clearing();
    expect(shown()).not.toBe(before);
    expect(notice()).toMatch(says);
    undoButton();
    expect(shown()).toBe(before);
    expect(notice()).toBeNull();
  });

  it('is offered for ten seconds, and for the latest change only', () => {
    vi.useFakeTimers();
    try {
      click(/^P2(?!\d)/);
      edit('Number of players', '9');
      act(() => {
        vi.advanceTimersByTime(UNDO_OFFER_MS - 100);
      });
      expect(notice()).toMatch(/set to 9/);
      act(() => {
        vi.advanceTimersByTime(200);
      });
      expect(notice()).toBeNull();
      edit('Number of players', '7');
      click(/^P3(?!\d)/);
      expect(notice()).toBeNull();
      // Another mode brought up: the offer spoke of the mode it was made in.
      edit('Number of players', '6');
      click('Bounty');
      expect(notice()).toBeNull();
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('Ctrl+Z', () => {
  it('steps back the last changes one by one, across the modes', () => {
    const states = [shown()];
    const modes = ['Traditional', 'Progressive', 'Bounty'];
    for (let i = 0; i < 24; i++) {
      click(modes[i % 3]);
      click(new RegExp(`^P${(i % 6) + 1}(?!\\d)`));
      states.push(shown());
    }
    for (let i = states.length - 1; i > 0; i--) {
      expect(shown()).toBe(states[i]);
      ctrlZ();
      // Each step brings back the mode its change was made in; the one before
      // was shown in the mode of the change before it.
      expect(root.querySelector('[aria-pressed="true"]')!.textContent).toBe(modes[(i - 1) % 3]);
      click(modes[Math.max(i - 2, 0) % 3]);
      expect(shown()).toBe(states[i - 1]);
    }
  });

  it('takes back a typed edit as one step, and leaves a text field its own undo', () => {
    click('Progressive');
    const before = shown();
    edit('Total squids', '2');
    edit('Total squids', '25');
    const field = labelled<HTMLInputElement>('Total squids');
    ctrlZ(field);
    expect(field.value).toBe('25');
    ctrlZ(root.querySelector('button')!);
    expect(shown()).toBe(before);
  });
});

// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as engine from '../engine';
import { CalculatorApp } from './CalculatorApp';

// The real engine, with every call counted.
vi.mock('../engine', async (importOriginal) => {
  const real = await importOriginal<typeof import('../engine')>();
  return {
    ...real,
    createTraditionalPlayers: vi.fn(real.createTraditionalPlayers),
    computeTraditionalResults: vi.fn(real.computeTraditionalResults),
    traditionalHeadsUpMatrix: vi.fn(real.traditionalHeadsUpMatrix),
    expectedHandsLeft: vi.fn(real.expectedHandsLeft),
  };
});

const counted = {
  create: vi.mocked(engine.createTraditionalPlayers),
  results: vi.mocked(engine.computeTraditionalResults),
  matrix: vi.mocked(engine.traditionalHeadsUpMatrix),
  handsLeft: vi.mocked(engine.expectedHandsLeft),
};

const calls = () => ({
  create: counted.create.mock.calls.length,
  results: counted.results.mock.calls.length,
  matrix: counted.matrix.mock.calls.length,
  handsLeft: counted.handsLeft.mock.calls.length,
});

let root: HTMLElement;

beforeEach(() => {
  vi.clearAllMocks();
  root = document.createElement('div');
  document.body.append(root);
  act(() => render(<CalculatorApp />, root));
});

afterEach(() => {
  act(() => render(null, root));
  root.remove();
});

const buttonsIn = (scope: ParentNode, text: string | RegExp) =>
  [...scope.querySelectorAll('button')].filter((b) =>
    typeof text === 'string' ? b.textContent === text : text.test(b.textContent ?? ''),
  );
const section = (heading: string) => {
  const found = [...root.querySelectorAll('h2')].find((h) => h.textContent === heading);
  return found!.closest('section')!;
};
const click = (text: string | RegExp, scope: ParentNode = root) =>
  act(() => {
    const found = buttonsIn(scope, text);
    expect(found).toHaveLength(1);
    found[0].click();
  });
const labelled = <T extends HTMLElement>(label: string) => {
  const target = [...root.querySelectorAll('label')].find((l) => l.textContent === label);
  return root.querySelector(`#${target!.htmlFor}`) as T;
};
const edit = (label: string, text: string) =>
  act(() => {
    const input = labelled<HTMLInputElement>(label);
    input.value = text;
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
const choosePreset = (name: string) =>
  act(() => {
    const select = labelled<HTMLSelectElement>('Preset');
    select.value = name;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });

type Counts = ReturnType<typeof calls>;

/** The engine calls made while `step` runs. */
function callsDuring(step: () => void): Counts {
  const before = calls();
  step();
  const after = calls();
  return {
    create: after.create - before.create,
    results: after.results - before.results,
    matrix: after.matrix - before.matrix,
    handsLeft: after.handsLeft - before.handsLeft,
  };
}

const all: Counts = { create: 0, results: 1, matrix: 1, handsLeft: 1 };
const freshList: Counts = { create: 1, results: 1, matrix: 1, handsLeft: 1 };
const none: Counts = { create: 0, results: 0, matrix: 0, handsLeft: 0 };

describe('CalculatorApp recomputes derived values only when their records are replaced', () => {
  it('computes each traditional value once at start', () => {
    expect(calls()).toEqual({ create: 1, results: 1, matrix: 1, handsLeft: 1 });
  });

  it.each<[string, () => void, Counts]>([
    ['toggling a squid', () => click(/^P3/), all],
    [
      'changing the penalty',
      () => edit('Penalty per player (BB)', '5'),
      { create: 0, results: 1, matrix: 1, handsLeft: 0 },
    ],
    ['changing the number of players', () => edit('Number of players', '9'), freshList],
    ['typing the same number of players as 08', () => edit('Number of players', '08'), freshList],
    ['emptying the number of players', () => edit('Number of players', ''), freshList],
    ['choosing a preset', () => choosePreset('9-handed, 5bb'), freshList],
    ['the panel RESET', () => click('RESET', section('Configuration')), freshList],
    ['the Results RESET', () => click('RESET', section('Results')), freshList],
    ['clicking the mode already shown', () => click('Traditional'), none],
  ])('%s', (_, step, expected) => {
    expect(callsDuring(step)).toEqual(expected);
  });

  it('pairs a new configuration only with its new player list', () => {
    click(/^P1/);
    edit('Number of players', '7');
    choosePreset('6-handed, 5bb');
    edit('Penalty per player (BB)', '2.5');
    for (const [players, config] of [...counted.results.mock.calls, ...counted.matrix.mock.calls]) {
      expect(players).toHaveLength(config.numPlayers);
    }
    expect(counted.results.mock.lastCall).toEqual([
      engine.createTraditionalPlayers(6),
      { numPlayers: 6, penaltyPerPlayer: 2.5 },
    ]);
  });

  it("recomputes nothing across mode switches and other modes' resets", () => {
    choosePreset('9-handed, 6bb');
    click(/^P2/);
    const shown = () => [
      root.querySelector('.results-column')!.textContent,
      root.querySelector('.player-tiles')!.textContent,
      labelled<HTMLInputElement>('Number of players').value,
      labelled<HTMLInputElement>('Penalty per player (BB)').value,
    ];
    const before = shown();
    expect(
      callsDuring(() => {
        click('Progressive');
        click('RESET', section('Results'));
        click('Bounty');
        click('RESET', section('Results'));
        click('Bounty');
        click('Traditional');
      }),
    ).toEqual(none);
    expect(shown()).toEqual(before);
    expect(before[1]).toContain('P2Has squid');
    // The panel is built anew, so its drop-down shows its first choice again.
    expect(labelled<HTMLSelectElement>('Preset').value).toBe('8-handed, 6bb');
  });
});

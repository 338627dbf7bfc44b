// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as engine from '../engine';
import {
  choosePreset,
  click,
  edit,
  labelled,
  mountCalculator,
  section,
  unmountCalculator,
} from '../test/driver';

// The real engine, with every call counted.
vi.mock('../engine', async (importOriginal) => {
  const real = await importOriginal<typeof import('../engine')>();
  return {
    ...real,
    createTraditionalPlayers: vi.fn(real.createTraditionalPlayers),
    computeTraditionalResults: vi.fn(real.computeTraditionalResults),
    traditionalHeadsUpMatrix: vi.fn(real.traditionalHeadsUpMatrix),
    expectedHandsLeft: vi.fn(real.expectedHandsLeft),
    createBountyPlayers: vi.fn(real.createBountyPlayers),
    computeBountyResults: vi.fn(real.computeBountyResults),
    bountyHeadsUpMatrix: vi.fn(real.bountyHeadsUpMatrix),
    maxPenaltyPool: vi.fn(real.maxPenaltyPool),
  };
});

const counted = {
  create: vi.mocked(engine.createTraditionalPlayers),
  results: vi.mocked(engine.computeTraditionalResults),
  matrix: vi.mocked(engine.traditionalHeadsUpMatrix),
  handsLeft: vi.mocked(engine.expectedHandsLeft),
};

type Counters = Record<string, { mock: { calls: unknown[] } }>;

/** How often each counted function has been called so far. */
const callCounts = <C extends Counters>(counters: C) =>
  Object.fromEntries(
    Object.entries(counters).map(([name, f]) => [name, f.mock.calls.length]),
  ) as Record<keyof C, number>;

/** The calls of each counted function made while `step` runs. */
function callsMadeDuring<C extends Counters>(counters: C, step: () => void) {
  const before = callCounts(counters);
  step();
  const after = callCounts(counters);
  return Object.fromEntries(
    Object.keys(counters).map((name) => [name, after[name] - before[name]]),
  ) as Record<keyof C, number>;
}

const calls = () => callCounts(counted);

let root: HTMLElement;

beforeEach(() => {
  vi.clearAllMocks();
  root = mountCalculator();
});

afterEach(unmountCalculator);

type Counts = ReturnType<typeof calls>;

/** The engine calls made while `step` runs. */
const callsDuring = (step: () => void): Counts => callsMadeDuring(counted, step);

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
    ['the panel RESET', () => click(/^Reset /, section('Configuration')), freshList],
    ['the Results RESET', () => click(/^Reset /, section('Results')), freshList],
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
        click(/^Reset /, section('Results'));
        click('Bounty');
        click(/^Reset /, section('Results'));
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

describe('CalculatorApp keeps the summary figures', () => {
  it('computes the progressive pool once at start and not again on mode switches', () => {
    const pool = vi.mocked(engine.maxPenaltyPool);
    expect(pool).toHaveBeenCalledTimes(1);
    click('Progressive');
    click('Bounty');
    click('Progressive');
    expect(pool).toHaveBeenCalledTimes(1);
    expect(section('Results').textContent).toContain('60 BB × E[losers]');
  });
});

describe('CalculatorApp recomputes the bounty values only when their records are replaced', () => {
  const bounty = {
    create: vi.mocked(engine.createBountyPlayers),
    results: vi.mocked(engine.computeBountyResults),
    matrix: vi.mocked(engine.bountyHeadsUpMatrix),
  };
  const bountyCalls = () => callCounts(bounty);
  type BountyCounts = ReturnType<typeof bountyCalls>;

  /** The bounty engine calls made while `step` runs. */
  const bountyCallsDuring = (step: () => void): BountyCounts => callsMadeDuring(bounty, step);

  const recomputed: BountyCounts = { create: 0, results: 1, matrix: 1 };
  const freshPlayers: BountyCounts = { create: 1, results: 1, matrix: 1 };
  const untouched: BountyCounts = { create: 0, results: 0, matrix: 0 };
  const moveSlider = (streak: number, percent: string) =>
    edit(`Streak ${streak} (going for ${streak + 1})`, percent);

  it('computes the bounty values once at start, whichever mode is shown', () => {
    expect(bountyCalls()).toEqual({ create: 1, results: 1, matrix: 1 });
    expect(bountyCallsDuring(() => click('Bounty'))).toEqual(untouched);
  });

  describe('in bounty mode', () => {
    beforeEach(() => click('Bounty'));

    it.each<[string, () => void, BountyCounts]>([
      ['clicking a tile', () => click(/^P3 /), recomputed],
      ['a payout edit', () => edit('3-in-a-row bounty (BB/player)', '15'), recomputed],
      [
        'a payout edit that leaves the list as it was',
        () => edit('4-in-a-row bounty (BB/player)', '20'),
        recomputed,
      ],
      ['removing a payout', () => edit('4-in-a-row bounty (BB/player)', '0'), recomputed],
      ['the number of players', () => edit('Number of players', '6'), freshPlayers],
      ['retyping the same number of players', () => edit('Number of players', '9'), freshPlayers],
      ['choosing a preset', () => choosePreset('6-handed, 10/20'), freshPlayers],
      ['the button-state RESET', () => click(/^Reset /, section('Configuration')), freshPlayers],
      ['the Results RESET', () => click(/^Reset /, section('Results')), freshPlayers],
      ['clicking the mode already shown', () => click('Bounty'), untouched],
    ])('%s', (_, step, expected) => {
      let counts = untouched;
      expect(callsDuring(() => (counts = bountyCallsDuring(step)))).toEqual(none);
      expect(counts).toEqual(expected);
    });

    it("recomputes once per streak step and slider move, and once for the sliders' RESET", () => {
      expect(bountyCallsDuring(() => click(/^P3 /))).toEqual(recomputed);
      expect(bountyCallsDuring(() => click("Raise P3's streak"))).toEqual(recomputed);
      expect(bountyCallsDuring(() => moveSlider(2, '20'))).toEqual(recomputed);
      // The RESET sets every slider back to the default together, in one redraw.
      const sliders = section('Streak holder win probability');
      expect(bountyCallsDuring(() => click(/^Reset /, sliders))).toEqual(recomputed);
      expect(sliders.querySelector('button')).toBeNull();
    });

    it('pairs a new configuration only with its new player list', () => {
      click(/^P2 /);
      edit('Number of players', '7');
      choosePreset('9-handed, 10 only');
      edit('Number of players', '2');
      for (const [players, config] of [...bounty.results.mock.calls, ...bounty.matrix.mock.calls]) {
        expect(players).toHaveLength(config.numPlayers);
      }
    });

    it("keeps the bounty state across mode switches and other modes' actions", () => {
      click(/^P4 /);
      click("Raise P4's streak");
      moveSlider(2, '20');
      const shown = () => root.querySelector('main')!.textContent;
      const before = shown();
      expect(
        bountyCallsDuring(() => {
          click('Traditional');
          click(/^P1/);
          click('Progressive');
          click(/^Reset /, section('Results'));
          click('Bounty');
        }),
      ).toEqual(untouched);
      expect(shown()).toEqual(before);
      expect(before).toContain('Button: P4 (2 consecutive wins)');
      expect(labelled<HTMLSelectElement>('Preset').value).toBe('');
    });
  });
});
